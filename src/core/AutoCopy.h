#pragma once
#include <QString>
#include <array>

class QWidget;

// The copy of a chosen set of data files to an outside folder (a removable disk, as a
// rule), besides the till's own backups.
namespace MODULE1 {

// The data files the copy may take, each with its name in the backup dialog: file i is
// chosen by character i + 1 of setting CopyToDiskSelected.
struct CopyToDiskFile {
  const char* caption;
  const char* file;
};
inline constexpr std::array<CopyToDiskFile, 18> kCopyToDiskFiles = {{
    {"Actividades Pendientes", "To_Do.dbe"},
    {"Cajeros", "Cajeros.dbe"},
    {"Clientes", "Cli.mdb"},
    {"Clientes Identificados", "Clientes Identificados.dbe"},
    {"Cuenta Corriente", "Libro de Deudas.mdb"},
    {"Departamentos", "Dpt.dbe"},
    {"Faltantes", "Faltantes.mdb"},
    {"Libro de Cuentas", "Cuentas.mdb"},
    {"Notas", "Notas.mdb"},
    {"Organizador Telefónico", "Organizador Telefónico.mdb"},
    {"Pagos", "Pagos.mdb"},
    {"Precios", "Plu.dbe"},
    {"Proveedores", "Proveedores.mdb"},
    {"Recordatorios", "Recordatorios.mdb"},
    {"Registro de Actividades", "Actividades.mdb"},
    {"Rubros", "Rubr.dbe"},
    {"Ventas Diarias", "Diario.dbe"},
    {"Ventas por PLU", "PluSales.mdb"},
}};

// Copies each file chosen in setting CopyToDiskSelected (character i "1" for file i of
// the fixed list of 18) from the data folder into setting CopyToDiskSelectedDest, and
// writes the note "Archivos Guardados.txt" there: a header line with the moment, then
// one line per chosen file, marked " - NO COPIADO" when its copy failed. A file that
// cannot be copied is passed over; a note that cannot be written is a VbError for the
// caller. With `pumpMessages` the window stays responsive between files.
void AutoCopyToDisk(bool pumpMessages);

// The folder picker with which the copy's options choose the destination: the chosen
// folder's full path, or the empty text when the user cancels.
QString BrowseFolder(QWidget* owner);

}  // namespace MODULE1
