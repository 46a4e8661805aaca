/*
 * Builds the run-time errors the program throws, each with a number and a description. A
 * description given by the caller wins; otherwise the text comes from a fixed table keyed by
 * number. Handlers then join the description to the place of the failure.
 */
#include "platform/VbError.h"

#include <QFileInfo>
#include <QHash>

namespace {

const QHash<int, QString>& standardTexts() {
  static const QHash<int, QString> texts = {
      {3, "Return sin GoSub"},
      {5, "Llamada a procedimiento o argumento no válidos"},
      {6, "Desbordamiento"},
      {7, "Memoria insuficiente"},
      {9, "Subíndice fuera del intervalo"},
      {11, "División por cero"},
      {13, "No coinciden los tipos"},
      {28, "Espacio de pila insuficiente"},
      {35, "No se ha definido Sub o Function"},
      {48, "Error al cargar la DLL"},
      {52, "Nombre o número de archivo incorrecto"},
      {53, "No se ha encontrado el archivo"},
      {54, "Modo de archivo incorrecto"},
      {55, "El archivo ya está abierto"},
      {57, "Error de E/S de dispositivo"},
      {58, "El archivo ya existe"},
      {59, "Longitud de registro incorrecta"},
      {61, "Disco lleno"},
      {62, "La entrada se ha pasado del final del archivo"},
      {63, "Número de registro incorrecto"},
      {67, "Demasiados archivos"},
      {68, "Dispositivo no disponible"},
      {70, "Permiso denegado"},
      {71, "El disco no está listo"},
      {74, "No se puede cambiar el nombre con una unidad de disco diferente"},
      {75, "Error de acceso a la ruta o el archivo"},
      {76, "No se ha encontrado la ruta de acceso"},
      {91, "Variable de objeto o bloque With no establecido"},
      {94, "Uso no válido de Null"},
      {380, "Valor de propiedad no válido"},
      {3021, "No hay ningún registro activo"},
      {3024, "No se pudo encontrar el archivo de base de datos"},
      {3049, "No se puede abrir la base de datos. Puede que no sea una base de datos que reconozca la aplicación o que el archivo esté dañado"},
      {3343, "Formato de base de datos no reconocido"},
  };
  return texts;
}

}  // namespace

// Zero gives an empty text, 53 its entry in the table, and a number without an entry, such as
// 1000, the general application-defined text.
QString StandardErrorText(int number) {
  if (number == 0) return {};
  const auto it = standardTexts().constFind(number);
  if (it != standardTexts().constEnd()) return *it;
  return QStringLiteral("Error definido por la aplicación o por el objeto");
}

// The base class is initialised before the members, so the description is worked out separately
// for each. The what() text is the same description in UTF-8.
VbError::VbError(int number, const QString& description)
    : std::runtime_error(
          (description.isEmpty() ? StandardErrorText(number) : description).toStdString()),
      number_(number),
      description_(description.isEmpty() ? StandardErrorText(number) : description) {}

void RaiseError(int number) { throw VbError(number); }

// Leading blanks of the place are dropped and one is put back: "Disco lleno" with "  en
// frmmain.form_load" gives "Disco lleno en frmmain.form_load". Blanks at its end stay.
QString VbError::message(const QString& place) const {
  qsizetype start = 0;
  while (start < place.size() && place[start] == u' ') ++start;
  const QString where = place.mid(start);
  // With either part empty the other is returned alone, without a stray blank.
  if (description_.isEmpty() || where.isEmpty()) return description_ + where;
  return description_ + u' ' + where;
}

// Returns the error for the caller to throw. Only the file name is shown, so a path ending in
// "/datos/Diario.dbe" is told as "Diario.dbe".
VbError DiskFull(const QString& localPath) {
  return VbError(61, StandardErrorText(61) + QStringLiteral(": no se pudo escribir ") + QFileInfo(localPath).fileName());
}
