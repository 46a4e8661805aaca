/*
 * Builds and takes apart the delimited texts of a category choice, and maps a print purpose to its
 * setting key. SavedText and SavedNames are a pair: names saved by the first come back in the same
 * order from the second. A name must not hold "|", which would split it in two.
 */
#include "catalogue/CategorySelection.h"

#include "core/VbFormat.h"

namespace CategorySelection {

QString SettingKey(const QString& purpose) {
  static const QList<std::pair<QString, QString>> kKeys{
      {QStringLiteral("Lista de Precios"), QStringLiteral("RubrosSeleccionados")},
      {QStringLiteral("Planilla de Costos y Stock"), QStringLiteral("RubrosSeleccionadosA")},
      {QStringLiteral("Nota de Pedido"), QStringLiteral("RubrosSeleccionadosB")},
      {QStringLiteral("Planilla de Faltantes"), QStringLiteral("PlanillaFaltantes")},
      {QStringLiteral("Exportar a Casio"), QStringLiteral("ExportToCasio")},
      {QStringLiteral("Exportar a Palm DeskTop"), QStringLiteral("ExportToPalm")},
  };
  const QString trimmed = Vb::Trim(purpose);
  for (const auto& [name, key] : kKeys)
    if (trimmed == name) return key;
  return {};
}

QString SelectionString(const QList<int>& numbers) {
  QString text = QString::number(numbers.size()) + QLatin1Char(',');
  for (int n : numbers) text += QString::number(n) + QLatin1Char(',');
  return text;
}

QString SavedText(const QStringList& names) {
  QString text = QString::number(names.size()) + QLatin1Char('|');
  for (const QString& name : names) text += name + QLatin1Char('|');
  return text;
}

// "2|A|B|" splits into "2", "A", "B" and an empty last field; fields 1 and 2 are kept. "0|" gives
// no names.
QStringList SavedNames(const QString& saved) {
  const QStringList fields = saved.split(QLatin1Char('|'));
  return fields.size() < 2 ? QStringList() : fields.mid(1, fields.size() - 2);
}

}  // namespace CategorySelection
