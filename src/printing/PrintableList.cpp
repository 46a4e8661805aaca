/*
 * Turns the user's choices for a price table into file bytes and back, and works out the table's
 * shape and cell texts. Read undoes FileBytes line by line, so both must keep the same order of
 * seven lines. Shape::Of gets its row count from the codes text through CodesOf, which splits the
 * comma-joined text that CaptureText builds. Cells and column widths come from the same article
 * record, WidthText adding slack to what CellText shows.
 */
#include "printing/PrintableList.h"

#include "articles/WholeRecordFields.h"
#include "catalogue/CatalogueLines.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace PrintableList {

namespace {

QString numberLine(int value) { return Vb::Str(value) + QLatin1Char(' '); }

// The range is tested on the unrounded number, before Vb::CInt, so a huge number in a damaged file
// gives nothing instead of reaching the 16-bit conversion.
std::optional<int16_t> entry(const QString& line, int low, int high) {
  if (!Vb::IsNumeric(line)) return std::nullopt;
  const double value = Vb::Val(line);
  if (value < low - 0.5 || value > high + 0.5) return std::nullopt;
  return Vb::CInt(value);
}

QString money(float value) { return Vb::Format(WholeRecordFields::SingleValue(value), M1.MoneyFormat); }

}  // namespace

QByteArray FileBytes(const Choices& choices) {
  QStringList lines = {numberLine(choices.columns)};
  for (int16_t field : choices.fields) lines << numberLine(field);
  lines << choices.title << choices.codes;
  return Ansi::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

std::optional<Choices> Read(const QByteArray& bytes) {
  const QStringList lines = TextFile::LinesOf(bytes);
  if (lines.size() < 7) return std::nullopt;
  Choices choices;
  const auto columns = entry(lines[0], -1, 3);
  if (!columns) return std::nullopt;
  choices.columns = *columns;
  for (int i = 0; i < 4; ++i) {
    const auto field = entry(lines[1 + i], None, Price2);
    if (!field) return std::nullopt;
    choices.fields[i] = *field;
  }
  choices.title = lines[5];
  choices.codes = lines[6];
  return choices;
}

Shape Shape::Of(const Choices& choices) {
  Shape shape;
  while (shape.fields < 4 && choices.fields[shape.fields] != None) ++shape.fields;
  // With no columns chosen (-1) this is 0, which the next division must be kept from.
  shape.groups = choices.columns + 1;
  shape.codes = int(CodesOf(choices.codes).size());
  // Rounds up: 10 codes in 3 groups give (10 + 2) / 3 = 4 rows, the last group holding only 2
  // codes.
  shape.rows = shape.groups > 0 ? (shape.codes + shape.groups - 1) / shape.groups : 0;
  return shape;
}

// Splitting an empty text would give one empty string, which Shape::Of would count as a code.
QStringList CodesOf(const QString& text) { return text.isEmpty() ? QStringList() : text.split(QLatin1Char(',')); }

QString CaptureText(const QStringList& lines) {
  QStringList codes;
  for (const QString& line : lines) codes << Vb::CStr(MODULE1::CodeOfLine(line));
  return codes.join(QLatin1Char(','));
}

QString CellText(int16_t field, const PluRecord& rec) {
  switch (field) {
    case Code: return QLatin1Char(' ') + Vb::CStr(rec.Codigo.toDouble()) + QLatin1Char(' ');
    case LongDesc: return QLatin1Char(' ') + Vb::Trim(rec.DescLarga);
    case Price: return money(rec.Precio) + QLatin1Char(' ');
    case Price2: return money(rec.Precio2) + QLatin1Char(' ');
    default: return {};
  }
}

// The bars take the place of blanks or add to them, so a column measured on this text leaves some
// room around the cell's own text. A long description is measured exactly as it is shown.
QString WidthText(int16_t field, const PluRecord& rec) {
  switch (field) {
    case Code: return QLatin1Char('|') + Vb::CStr(rec.Codigo.toDouble()) + QLatin1Char('|');
    case LongDesc: return CellText(field, rec);
    case Price: return money(rec.Precio) + QStringLiteral(" |");
    case Price2: return money(rec.Precio2) + QStringLiteral(" |");
    default: return {};
  }
}

}  // namespace PrintableList
