/*
 * Holds the fixed tree of option groups and a text index from caption to grid line. CaptionIndex
 * builds the index as one string and LineOfCaption searches it, so both must agree on the bars and
 * the four-digit number. The index is a snapshot: rows that change later need a new one.
 */
#include "options/OptionGroups.h"

namespace OptionGroups {

const std::vector<GroupNode>& Nodes() {
  // Parents stand before their children, so the tree can be filled in one pass. The parent field
  // decides the place, not the key: "G6C" hangs under "G3".
  static const std::vector<GroupNode> nodes = {
      {"T", "Vendal", "", "a"},
      {"G7", "Hardware", "T", "i"},
      {"G3", "Facturación", "T", "f"},
      {"G6", "General", "T", "s"},
      {"G5", "Seguridad", "T", "c"},
      {"G4", "Sonidos", "T", "m"},
      {"G8", "Red", "T", "b"},
      {"G1", "Teclado", "T", "n"},
      {"G9", "Acceso Directo", "T", "t"},
      {"G5A", "Acceso Restringido", "G5", "r"},
      {"G3A", "Impresión", "G3", "o"},
      {"G6C", "Cajeros", "G3", "e"},
      {"G3D", "Nombre de Fantasía", "G3", "g"},
      {"G3B", "Encabezado", "G3", "j"},
      {"G3C", "Al Pie", "G3", "h"},
      {"G3E", "Modo Restaurant", "G3", "w"},
      {"G6A", "Asistente de Pago", "G6", "d"},
      {"G6B", "Informes", "G6", "k"},
      {"G8B", "Funciones Centralizadas", "G8", "u"},
      {"G8A", "Funciones Automatizadas", "G8", "v"},
      {"G8C", "Registro de Máquinas", "G8", "p"},
      {"G8D", "Internet", "G8", "l"},
      {"G9A", "Menú de Acceso Directo", "G9", "l"},
      {"G9B", "Iniciar programas", "G9", "l"},
      {"G7A", "Balanzas", "G7", "i"},
      {"G7B", "Imp. de Etq.", "G7", "i"},
  };
  return nodes;
}

bool IsPrinterLineNode(const QString& key) {
  return key == QLatin1String("G3D") || key == QLatin1String("G3B") || key == QLatin1String("G3C");
}

QString CaptionIndex(const std::vector<OptionRow>& rows) {
  QString index = QStringLiteral("|");
  // Rows "IVA" and "Puerto" give "|IVA|0001|Puerto|0002|".
  for (size_t i = 0; i < rows.size(); ++i)
    index += rows[i].OptionName + QLatin1Char('|') + QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')) +
             QLatin1Char('|');
  return index;
}

int LineOfCaption(const QString& index, const QString& caption) {
  // The bars make whole captions match, so "IVA" does not find "IVA 1".
  const QString sought = QLatin1Char('|') + caption + QLatin1Char('|');
  const qsizetype at = index.indexOf(sought, 0, Qt::CaseInsensitive);
  // In the index "|IVA|0001|Puerto|0002|", "|Puerto|" is found at 9, and 9 + 8 = 17 is where
  // "0002" starts, which gives 2.
  return at < 0 ? 0 : index.mid(at + sought.size(), 4).toInt();
}

}  // namespace OptionGroups
