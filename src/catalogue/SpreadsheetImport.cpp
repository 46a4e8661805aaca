#include "catalogue/SpreadsheetImport.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluImage.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace SpreadsheetImport {
namespace {

// The cells of a row the import reads (description, price, cost, cost without VAT, alias),
// and those read as figures, by their place.
constexpr int kCells = 5;
constexpr int kDescription = 0;
// Each figure is read by the field its article keeps it in: prices and cost a Single, the
// alias a Currency, as a code. The price is kept as the price mode rounds it, so only that
// figure is judged by its Single, and named as the rounding gives it.
struct FigureColumn {
  int cell;
  const char16_t* heading;
  double Row::*figure;
  TypedNumber::Store store;
  bool rounded;
};
constexpr FigureColumn kFigures[] = {{1, u"Precio al Público", &Row::price, TypedNumber::Store::Single, true},
                                     {2, u"Costo Final", &Row::cost, TypedNumber::Store::Single, false},
                                     {4, u"Nro. de Alias", &Row::alias, TypedNumber::Store::Currency, false}};

// What every article of an import shares: the answers, its print format and pack, the
// mark that lists it as news, and the date.
PluRecord sharedFields(float margin, int16_t department, const QDateTime& now) {
  PluRecord article;
  article.Margen = margin;
  article.Dpto = department;
  article.Formato = 1;
  article.PrecioModif = true;
  article.FechaPrecio = Vb::ToOADate(now);
  article.UnidPack = 1;
  return article;
}

// The upper case of a character of the code page's Latin letters, or none for one whose
// upper case is no single such character ("ß", "ÿ", "µ"), or that the fiscal printer's
// safe text changes ("´"): those go through the texts' own upper case, which knows every
// letter.
std::optional<char16_t> latinUpper(char16_t c) {
  if (c >= u'a' && c <= u'z') return char16_t(c - 32);
  if (c < 0x80 || (c <= 0xDE && c != 0xB4 && c != 0xB5)) return c;
  if (c >= 0xE0 && c <= 0xFE) return c == 0xF7 ? c : char16_t(c - 32);
  return std::nullopt;
}

// The receipt text of an article whose long description is `longText` (its 30 characters):
// the first the receipt prints, safe for the fiscal printer ("TOTAL" is a word of its
// own), in upper case. Made in place for plain and Latin letters; `other` keeps any other.
QStringView receiptText(QStringView longText, std::array<char16_t, 30>& made, QString& other) {
  const QStringView window = longText.first(std::clamp<qsizetype>(M1.ReceiptWidth, 0, longText.size()));
  for (qsizetype i = 0; i < window.size(); ++i) {
    const std::optional<char16_t> upper = latinUpper(window[i].unicode());
    if (!upper) {
      other = MODULE1::FiscalSafeText(window.toString()).toUpper();
      return other;
    }
    made[size_t(i)] = *upper;
  }
  constexpr std::u16string_view kTotal = u"TOTAL";
  const auto end = made.begin() + window.size();
  const auto total = std::search(made.begin(), end, kTotal.begin(), kTotal.end());
  if (total != end) total[1] = u'*';
  return QStringView(made.data(), window.size());
}

// The guide's letters and the first letter of the long description `longText`, in upper case.
QStringView guideText(const QString& letters, QStringView longText, std::array<char16_t, 3>& made, QString& other) {
  const qsizetype kept = std::min<qsizetype>(letters.size(), 3);
  std::copy_n(letters.utf16(), kept, made.begin());
  if (kept == 3) return QStringView(made.data(), kept);
  const QChar first = longText.front();
  if (const std::optional<char16_t> upper = latinUpper(first.unicode())) {
    made[size_t(kept)] = *upper;
    return QStringView(made.data(), kept + 1);
  }
  other = letters + QString(first).toUpper();
  return other;
}

// The record of a row's article at `record`, which holds what the import's articles share.
void writeArticle(char* record, const Row& row, const QString& letters, Vb::Currency code) {
  std::array<char16_t, 30> padded;
  const QStringView description = QStringView(row.description).first(std::min<qsizetype>(row.description.size(), 30));
  std::fill(std::copy_n(description.utf16(), description.size(), padded.begin()), padded.end(), u' ');
  const QStringView longText(padded.data(), padded.size());
  PluImage::SetCode(record, code);
  PluImage::SetLongDescription(record, longText);
  std::array<char16_t, 3> guide;
  std::array<char16_t, 30> receipt;
  QString otherGuide, otherReceipt;
  PluImage::SetGuide(record, guideText(letters, longText, guide, otherGuide));
  PluImage::SetShortDescription(record, receiptText(longText, receipt, otherReceipt));
  const float price = float(row.price);
  PluImage::SetPrices(record, price, price, float(row.cost));
  PluImage::SetAlias(record, Vb::Currency::fromDouble(row.alias));
}

// A cell of digits with one "," or "." at most and blanks around them, as nearly every
// cell of a sheet is, read in place: the figure TypedNumber::Read gives it, with nothing
// made. None for any other cell, which Read reads.
std::optional<double> plainFigure(QStringView cell) {
  while (!cell.isEmpty() && cell.front() == u' ') cell = cell.sliced(1);
  while (!cell.isEmpty() && cell.back() == u' ') cell.chop(1);
  if (cell.isEmpty()) return 0.0;
  constexpr qsizetype kLongest = 24;
  if (cell.size() > kLongest) return std::nullopt;
  char bytes[kLongest];
  bool point = false;
  int digits = 0, decimals = 0;
  uint64_t whole = 0;  // the digits as one whole number
  for (qsizetype i = 0; i < cell.size(); ++i) {
    const char16_t c = cell[i].unicode();
    if (c >= u'0' && c <= u'9') {
      ++digits;
      decimals += point;
      whole = whole * 10 + (c - u'0');
      bytes[i] = char(c);
    } else if ((c == u'.' || c == u',') && !point) {
      point = true;
      bytes[i] = '.';
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  // Up to 15 digits the whole number and the power of ten are exact doubles, and their
  // quotient, rounded once, is the double nearest the decimal, as the text's reading gives.
  constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (digits <= 15) return double(whole) / kPowers[size_t(decimals)];
  double figure = 0;
  std::from_chars(bytes, bytes + cell.size(), figure);
  return figure;
}

}  // namespace

std::optional<QStringList> Rows(const QString& clipboard) {
  static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
  QStringList rows = clipboard.split(lineBreak);
  if (rows.size() < 4) return std::nullopt;
  rows.removeLast();  // after the last line break
  return rows;
}

QString BadCellMessage(const BadCell& bad) {
  if (!bad.refusal.isEmpty())
    return u"La fila %1 no se puede importar: en la columna %2, %3\nNo se importó ningún artículo."_s.arg(bad.row).arg(
        bad.column, bad.refusal);
  return u"La fila %1 no se puede importar: \"%2\" no es un número (%3).\n\nLas columnas deben estar en este orden: "
         u"Descripción, Precio al Público, Costo Final, Costo sin Iva y Nro. de Alias.\nNo se importó ningún artículo."_s
      .arg(bad.row)
      .arg(bad.text, bad.column);
}

Sheet ReadSheet(const QStringList& rows) {
  Sheet sheet;
  sheet.rows.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    // The cells are read where the row holds them; a cell the row lacks is empty.
    std::array<QStringView, kCells> cells{};
    const QChar* at = rows[i].cbegin();
    const QChar* const end = rows[i].cend();
    for (size_t count = 0; count < kCells; ++count) {
      const QChar* const tab = std::find(at, end, QChar(u'\t'));
      cells[count] = QStringView(at, tab);
      if (tab == end) break;
      at = tab + 1;
    }
    QStringView description = cells[kDescription];
    while (!description.isEmpty() && description.front() == u' ') description = description.sliced(1);
    while (!description.isEmpty() && description.back() == u' ') description.chop(1);
    Row row{description.toString()};
    if (row.description.isEmpty()) break;
    for (const FigureColumn& column : kFigures) {
      const QStringView cell = cells[column.cell];
      const QString text = QString::fromRawData(cell.data(), cell.size());
      std::optional<double> figure = plainFigure(cell);
      if (!figure) figure = TypedNumber::Read(text);
      const auto bad = [&](const QString& refusal) {
        return Sheet{{}, BadCell{int(i + 1), QString::fromUtf16(column.heading), cell.toString(), refusal}};
      };
      if (!figure) return bad({});
      // A rounded price is judged by its range as typed, and by its store as rounded.
      const TypedNumber::Field field{.name = {}, .store = column.store};
      const TypedNumber::Field typed = column.rounded ? TypedNumber::Field{} : field;
      if (const std::optional<QString> refusal = TypedNumber::Refusal(*figure, text, typed)) return bad(*refusal);
      if (column.rounded) {
        figure = MODULE1::RoundPriceValue(*figure);  // the price the article keeps
        if (const auto refusal = TypedNumber::WorkedOutRefusal(*figure, field)) return bad(*refusal);
      }
      row.*column.figure = *figure;
    }
    sheet.rows.append(row);
  }
  return sheet;
}

QString GuideLetters(const QString& answer) { return Vb::Left(answer + u"aa"_s, 2).toUpper(); }

double FirstCode(double code) { return code < 1 ? 1 : code; }

float Margin(double margin) { return margin < 1 ? 1.2f : float(margin); }

int16_t Department(double department) { return Vb::CInt(department < 1 || department > 24 ? 1 : department); }

Imported AddArticles(const QList<Row>& rows, const QString& letters, double code, float margin, int16_t department,
                     const QDateTime& now, const std::function<void(int)>& progress) {
  BulkWrite bulk(u"la importación de artículos desde Excel"_s);
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // The header is read once and written once, with every new article counted; the new
  // articles follow one another from its next free record, made in one block.
  PluRecord header = PluRecord::FromBytes(plu.Get(1));
  const QByteArray shared = sharedFields(margin, department, now).ToBytes();
  QByteArray records(qsizetype(rows.size()) * PluRecord::kLength, Qt::Uninitialized);
  char* record = records.data();
  int first = 0;
  Imported imported;
  const double progressStep = double(rows.size()) / 10;
  double nextProgress = 0;
  for (int i = 0; i < rows.size(); ++i) {
    if (i >= nextProgress) {
      progress(i);
      nextProgress += progressStep;
    }
    const Vb::Currency codigo = Vb::Currency::fromDouble(code);
    imported.taken = MODULE1::FindCodeEntry(codigo) >= 0;
    if (imported.taken) break;
    const int number = PluHeader::NextFree(header);  // raises past the last record a header counts
    if (first == 0) first = number;
    std::memcpy(record, shared.constData(), PluRecord::kLength);
    writeArticle(record, rows[i], letters, codigo);
    record += PluRecord::kLength;
    code += 1;
    header.Stock += 1;
    ++imported.rows;
  }
  records.truncate(record - records.constData());
  if (imported.rows > 0) {
    bulk.AppendsArticles(first, std::move(records));
    plu.Put(1, header.ToBytes());
  }
  bulk.Commit();
  return imported;
}

}  // namespace SpreadsheetImport
