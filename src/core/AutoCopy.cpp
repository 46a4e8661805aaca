#include "core/AutoCopy.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "platform/Clock.h"
#include "platform/FolderBrowser.h"

namespace {

// Position i + 1 of the selection text chooses file i.
const std::array<QString, 18> kCopiedFiles = {
    QStringLiteral("To_Do.dbe"),       QStringLiteral("Cajeros.dbe"),
    QStringLiteral("Cli.mdb"),         QStringLiteral("Clientes Identificados.dbe"),
    QStringLiteral("Libro de Deudas.mdb"), QStringLiteral("Dpt.dbe"),
    QStringLiteral("Faltantes.mdb"),   QStringLiteral("Cuentas.mdb"),
    QStringLiteral("Notas.mdb"),       QStringLiteral("Organizador Telefónico.mdb"),
    QStringLiteral("Pagos.mdb"),       QStringLiteral("Plu.dbe"),
    QStringLiteral("Proveedores.mdb"), QStringLiteral("Recordatorios.mdb"),
    QStringLiteral("Actividades.mdb"), QStringLiteral("Rubr.dbe"),
    QStringLiteral("Diario.dbe"),      QStringLiteral("PluSales.mdb")};

}  // namespace

namespace MODULE1 {

void AutoCopyToDisk(bool pumpMessages) {
  const QString destination = GetSett(QStringLiteral("CopyToDiskSelectedDest"), QStringLiteral("c:\\"));
  const QString selection = GetSett(QStringLiteral("CopyToDiskSelected"), QString(19, QLatin1Char('0')));
  QStringList note = {QStringLiteral("[Modo: AUTOM.]  ") + DayDateTimeText(Clock::Now())};
  for (int i = 0; i < int(kCopiedFiles.size()); ++i) {
    if (selection.mid(i, 1) != QLatin1String("1")) continue;
    const QString& file = kCopiedFiles[i];
    bool copied = false;
    ResumeNext([&] { copied = CopyFileTo(M1.DataPath + file, destination + file); });
    // The note is what the shop trusts to be on the disk: a file left behind says so.
    note << (copied ? file : file + QStringLiteral(" - NO COPIADO"));
    if (pumpMessages) QCoreApplication::processEvents();
  }
  TextFile::WriteTextAtomically(destination + QStringLiteral("Archivos Guardados.txt"),
                                note.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString BrowseFolder(QWidget* owner) {
  return FolderBrowser::Browse(owner, QStringLiteral("Seleccione la ubicación de las imágenes."));
}

}  // namespace MODULE1
