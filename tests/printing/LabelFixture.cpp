/*
 * Writes the input of the label tests and reads back what a run left. `FormatFile` builds a format
 * as lines of text, `WriteFormat` stores it under its number, and `Labelled` makes the articles
 * that use it. The `LabelTest` methods then look at the recorded boxes, the marks in an article
 * file and the list of cleared codes.
 */
#include "printing/LabelFixture.h"

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "support/TestEnvironment.h"

namespace LabelFixture {
namespace {

// The value starts after 12 characters in the heading lines and after 15 in the element lines.
QString head(const QString& value) { return QStringLiteral("Valor:").leftJustified(12) + value; }
QString item(const QString& value) { return QStringLiteral("Elemento:").leftJustified(15) + value; }
QString num(double value) { return QString::number(value, 'g', 15); }

}  // namespace

// Eight heading lines, 18 lines for each element, then the closing: one element with "FIN" makes 8
// + 18 + 1 = 27 lines.
QByteArray FormatFile(double width, double height, const QList<Element>& elements, const QString& first,
                      const QStringList& closing) {
  QStringList lines = {first, head(num(width)), head(num(height))};
  for (int i = 0; i < 4; ++i) lines << head(QStringLiteral("editor"));
  lines << head(num(elements.size()));
  for (const Element& e : elements) {
    lines << item(QStringLiteral("Texto"));
    lines << item(num(e.x)) << item(num(e.y)) << item(e.text) << item(e.font) << item(num(e.size))
          << item(num(e.color)) << item(num(e.bold)) << item(QStringLiteral("0")) << item(QStringLiteral("0"))
          << item(num(e.align)) << item(num(e.kind)) << item(QStringLiteral("7"));
    for (int i = 0; i < 5; ++i) lines << item(QStringLiteral("editor"));
  }
  lines << closing;
  // `join` puts line ends only between lines, so the last needs its own.
  return Ansi::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void WriteFormat(int number, const QByteArray& file) {
  TestEnvironment::writeDataFile(QStringLiteral("formato%1.egf").arg(number), file);
}

PluRecord Labelled(int64_t code, int16_t format, float price, float price2) {
  PluRecord rec = CatalogueFixture::Marked(
      CatalogueFixture::Article(code, QStringLiteral("ALM"), QStringLiteral("ARTICULO %1").arg(code), price));
  rec.Formato = format;
  rec.Precio2 = price2;
  return rec;
}

}  // namespace LabelFixture

QList<PrintedLine> LabelTest::outlines() const {
  QList<PrintedLine> boxes;
  for (const PrintedLine& line : paper.lines)
    if (line.kind == LineKind::Box) boxes << line;
  return boxes;
}

// Reading starts one record in, past the header: a file of four records gives three marks. An
// incomplete record at the end is left out.
QList<bool> LabelTest::marks(const QString& file) const {
  const QByteArray bytes = TestEnvironment::readFile(file.contains(u'/') ? file : TestEnvironment::localDataFile(file));
  QList<bool> out;
  for (qsizetype at = PluRecord::kLength; at + PluRecord::kLength <= bytes.size(); at += PluRecord::kLength)
    out << PluRecord::FromBytes(bytes.mid(at, PluRecord::kLength)).PrecioModif;
  return out;
}

QStringList LabelTest::clearedList() const {
  return TextFile::LinesOf(TestEnvironment::readDataFile(QStringLiteral("PrintClearedPlus.dbp")));
}
