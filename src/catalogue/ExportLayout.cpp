/*
 * Holds the field names of an export and writes and reads its layout as a format file, one value
 * per line. FormatFileBytes and ReadFormatFile share no description of the lines, only their
 * order, so a change to one needs the same change in the other. Reading goes through LineReader
 * from top to bottom, and a missing line or a number that fails its check refuses the whole file.
 */
#include "catalogue/ExportLayout.h"

#include "core/Ansi.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace ExportLayout {

namespace {

// A number line of the file: a blank (or the sign) before it and one blank after.
QString numberLine(double value) { return Vb::Str(value) + QLatin1Char(' '); }

// The lines of a file, read from the top; each number is checked against its range.
class LineReader {
 public:
  explicit LineReader(QStringList lines) : lines_(std::move(lines)) {}
  bool atEnd() const { return next_ >= lines_.size(); }
  // Past the end this gives an empty text, the same as a blank line; callers that must tell the
  // two apart ask atEnd() first.
  QString text() { return atEnd() ? QString() : lines_[next_++]; }
  // The whole number of the next line within [low, high]; nothing outside or past the end.
  std::optional<int16_t> number(int low, int high) {
    if (atEnd()) return std::nullopt;
    const QString line = text();
    if (!Vb::IsNumeric(line)) return std::nullopt;
    const double value = Vb::Val(line);
    // Checked before the conversion, so that a number such as 70000 gives nothing instead of
    // overflowing the 16 bits.
    if (value < low - 0.5 || value > high + 0.5) return std::nullopt;
    return Vb::CInt(value);
  }

 private:
  QStringList lines_;
  qsizetype next_ = 0;
};

}  // namespace

QList<Entry> Layout::DefaultEntries() {
  return {{QStringLiteral("Descripción Larga"), QStringLiteral("Descripción Larga")},
          {QStringLiteral("Precio al Público"), QStringLiteral("Precio al Público")}};
}

// These texts are the identity of a field: IsFactorSource compares them letter by letter, and
// format files store entry names as text. Changing a spelling here means changing it there too,
// and files already written keep the old one.
const QStringList& Fields() {
  static const QStringList fields = {
      QStringLiteral("Código alfabético"), QStringLiteral("Código Alias"), QStringLiteral("Código Máster"),
      QStringLiteral("Código numérico"), QStringLiteral("Departamento"), QStringLiteral("Descripción Corta"),
      QStringLiteral("Descripción Larga"), QStringLiteral("Descuento"), QStringLiteral("Fecha ult. modif. de precio"),
      QStringLiteral("Formato de Impresión"), QStringLiteral("Grupo"), QStringLiteral("Margen de Utilidad"),
      QStringLiteral("Precio al Público"), QStringLiteral("Precio de Costo Final"),
      QStringLiteral("Precio de Costo sin Iva"), QStringLiteral("Precio2"), QStringLiteral("Proveedor"),
      QStringLiteral("Rubro"), QStringLiteral("Señal de precio modificado"), QStringLiteral("Separador"),
      QStringLiteral("Stock en existencia"), QStringLiteral("Stock Mínimo"), QStringLiteral("Ult. 2 digitos de Cód."),
      QStringLiteral("Ult. 3 digitos de Cód."), QStringLiteral("Ult. 4 digitos de Cód."),
      QStringLiteral("Unid./Pack/Código"), QStringLiteral("Unid./Pack/Stock"), QStringLiteral("Unidades por Pack")};
  return fields;
}

bool IsFactorSource(const QString& field) {
  static const QStringList sources = {QStringLiteral("Precio al Público"),   QStringLiteral("Precio de Costo Final"),
                                      QStringLiteral("Precio de Costo sin Iva"), QStringLiteral("Precio2"),
                                      QStringLiteral("Stock en existencia"), QStringLiteral("Descuento"),
                                      QStringLiteral("Stock Mínimo")};
  return sources.contains(field);
}

// Normalises a typed factor through its number: text that does not begin with a number becomes
// "0", and whatever follows the number is dropped.
QString FactorText(const QString& text) { return Vb::CStr(Vb::Val(text)); }

// The entry count goes before the entries because it tells the reader how many name and title
// pairs follow. Two entries make 12 lines plus the kEditableFactors factor lines. Names, titles
// and factors go out as they are, so none may contain a line break, which would shift all lines
// after it.
QByteArray FormatFileBytes(const Layout& layout) {
  QStringList lines = {numberLine(layout.kind), numberLine(double(layout.entries.size()))};
  for (const Entry& entry : layout.entries) lines << entry.name << entry.title;
  lines << numberLine(layout.titles ? 1 : 0);
  // A missing factor is written as "1", so the number of lines stays the same and the settings
  // after it keep their place.
  for (int p = 0; p < kEditableFactors; ++p) lines << layout.factors.value(p, QStringLiteral("1"));
  lines << numberLine(layout.sourceFactor) << numberLine(layout.rounding) << numberLine(layout.widthIndex)
        << numberLine(layout.style) << numberLine(layout.dots ? 1 : 0);
  return Ansi::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

std::optional<Layout> ReadFormatFile(const QByteArray& bytes) {
  LineReader file(TextFile::LinesOf(bytes));
  Layout layout;
  // The bounds are the first and last values of the enumeration; a kind added outside them would
  // be refused here until the bound moves.
  const auto kind = file.number(Text, Database);
  const auto count = file.number(0, kMaxEntries);
  if (!kind || !count) return std::nullopt;
  layout.kind = *kind;
  // Entries a new Layout may start with must go, or those of the file would be added behind them.
  layout.entries.clear();
  for (int i = 0; i < *count; ++i) {
    // The end is checked before the name and again before the title, so a file cut short is
    // refused, while a blank line still counts as an empty text.
    if (file.atEnd()) return std::nullopt;
    Entry entry;
    entry.name = file.text();
    if (file.atEnd()) return std::nullopt;
    entry.title = file.text();
    layout.entries << entry;
  }
  const auto titles = file.number(0, 1);
  if (!titles) return std::nullopt;
  layout.titles = *titles != 0;
  for (int p = 0; p < kEditableFactors; ++p) {
    if (file.atEnd()) return std::nullopt;
    layout.factors[p] = FactorText(file.text());
  }
  // These five calls must stay in the order in which the lines were written, as each takes the
  // next line. They are tested together afterwards, and lines after the last one are ignored.
  const auto source = file.number(0, kFactorCount - 1);
  const auto rounding = file.number(NoRounding, FiveAndNine);
  const auto width = file.number(0, 7);
  const auto style = file.number(FixedWidth, Tab);
  const auto dots = file.number(0, 1);
  if (!source || !rounding || !width || !style || !dots) return std::nullopt;
  layout.sourceFactor = *source;
  layout.rounding = *rounding;
  layout.widthIndex = *width;
  layout.style = *style;
  layout.dots = *dots != 0;
  return layout;
}

}  // namespace ExportLayout
