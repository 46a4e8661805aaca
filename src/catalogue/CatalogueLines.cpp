#include "catalogue/CatalogueLines.h"

#include <QLabel>
#include <algorithm>
#include <array>
#include <charconv>

#include "catalogue/CatalogueList.h"
#include "catalogue/FrmBusq.h"
#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluListFields.h"
#include "core/PluRecord.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/VbError.h"

namespace MODULE1 {
namespace {

constexpr int kCodeColumn = 49;
constexpr int kPriceWidth = 7;
constexpr int kFixedColumns = 41;  // the columns of a line but the price and the code

char16_t groupFlag(const PluListFields& article) {
  if (article.Grupo.raw == 0) return u' ';
  return article.Grupo == article.Codigo ? u'+' : u'-';
}

CatalogueList& newsList() { return *FrmBusq::Instance().ListAt(M1.RubroCount + 1); }

// `text` right-aligned in `width` characters: blanks before it, or its last `width`
// characters when it is longer (all of it for a negative width). A code is never longer
// than its column but in a window set narrower than the codes.
char16_t* putRight(char16_t* to, QStringView text, int width) {
  if (text.size() >= width) text = text.right(width);
  else to = std::fill_n(to, width - text.size(), u' ');
  return std::copy(text.utf16(), text.utf16() + text.size(), to);
}

// The price column: the code is read from a fixed column after it, so the price fits its
// seven characters as a shown figure (whole, without its zero decimals, rounded to units,
// or the mark), never as its last digits.
QString priceInColumn(float price) { return Amounts::ShownInWidth(Amounts::FromSingle(price), kPriceWidth); }

char16_t* put(char16_t* to, QStringView text) { return std::copy(text.utf16(), text.utf16() + text.size(), to); }

template <size_t N>
char16_t* put(char16_t* to, const std::array<char16_t, N>& text) {
  return std::copy(text.begin(), text.end(), to);
}

}  // namespace

QString Format_PluLine() { return Format_PluLine(PluListFields::Of(M1.PluRec)); }

// Written in place in one text: a catalogue load makes one line per article of the file.
QString Format_PluLine(const PluListFields& article) {
  const QString price = priceInColumn(article.Precio);
  // The code as CodeText writes it; a whole code (every one in practice) with no text made.
  std::array<char16_t, 24> digits{};
  QString fractionalCode;
  QStringView code;
  if (article.Codigo.raw % 10000 == 0) {
    std::array<char, 24> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), article.Codigo.raw / 10000).ptr;
    std::copy(static_cast<const char*>(text.data()), end, digits.begin());
    code = QStringView(digits.data(), end - text.data());
  } else {
    fractionalCode = CodeText(article.Codigo);
    code = fractionalCode;
  }
  const int codeWidth = M1.CodeColWidth;
  QString line(kFixedColumns + kPriceWidth + std::max(code.size(), qsizetype(codeWidth)), Qt::Uninitialized);
  char16_t* const start = reinterpret_cast<char16_t*>(line.data());
  char16_t* to = put(start, article.Guia);
  to = put(to, u" | ");
  to = put(to, article.DescLarga);
  *to++ = u'|';
  *to++ = article.Formato == M1.OfferFormat ? u'!' : u' ';
  to = putRight(to, price, kPriceWidth);
  *to++ = article.PrecioModif ? u'*' : u' ';
  *to++ = u'|';
  *to++ = groupFlag(article);
  to = putRight(to, code, codeWidth);
  line.truncate(to - start);
  return line;
}

double CodeOfLine(const QString& line) { return Vb::Val(Vb::Mid(line, kCodeColumn)); }

std::optional<QString> RecordPriceOfLine(const QString& line) {
  // An article line has its bars where the price column begins and ends.
  if (line.size() < kCodeColumn || line[36] != u'|' || line[46] != u'|') return std::nullopt;
  const QString key = CodeIndexEntry(Vb::Right(Vb::Trim(Vb::Mid(line, kCodeColumn)), 13));
  const qsizetype at = FindCodeEntry(key);
  if (at < 0) return std::nullopt;
  try {
    const QByteArray record = OpenFiles::Get(kPluFile).Get(IndexRecord(at + 1, kCodeEntryWidth));
    if (record.size() != PluRecord::kLength) return std::nullopt;
    const PluListFields article = PluListFields::Read(record.constData());
    // An index behind the file leads to a record of another code: the line's column stands.
    if (CodeIndexEntry(article.Codigo) != key) return std::nullopt;
    return Amounts::MoneyText(Amounts::FromSingle(article.Precio));
  } catch (const VbError&) {
    return std::nullopt;  // an article file out of reach: the line's column stands
  }
}

QString PrintedLine(const QString& line) {
  const std::optional<QString> price = RecordPriceOfLine(line);
  if (!price) return line;
  constexpr int kPriceStart = 38;  // 0-based, after the offer flag
  return line.left(kPriceStart) + price->rightJustified(kPriceWidth) + line.mid(kPriceStart + kPriceWidth);
}

int FindCodeLine(const CatalogueList& list, double code) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (CodeOfLine(list.List(i)) == code) return i;
  return -1;
}

int16_t ListOfGuide(const QString& letters, Qt::CaseSensitivity sensitivity) {
  const qsizetype at = M1.RubroIndex.indexOf(QLatin1Char(',') + letters + QLatin1Char(','), 0, sensitivity);
  return at < 0 ? 0 : int16_t((at + 1) / 3);
}

double LineCode(std::optional<int16_t> n) {
  const CatalogueList* shown = FrmBusq::Instance().Shown();
  return CodeOfLine(shown->List(n.value_or(int16_t(shown->ListIndex()))));
}

void Update_RubroLine(const QString& line) {
  const int16_t list = ListOfGuide(M1.PluRec.Guia.str().left(2), Qt::CaseSensitive);
  if (list == 0) return;
  CatalogueList& category = *FrmBusq::Instance().ListAt(list);
  const int at = FindCodeLine(category, CodeOfLine(line));
  if (at >= 0) category.SetList(at, line);
}

void Sync_MarkedLine(const QString& line) {
  CatalogueList& news = newsList();
  const int at = FindCodeLine(news, M1.PluRec.Codigo.toDouble());
  if (M1.PluRec.PrecioModif) {
    if (at >= 0) {
      news.SetList(at, line);
      return;
    }
    news.AddItem(line);
  } else {
    if (at < 0) return;
    news.RemoveItem(at);
  }
  FrmBusq::Instance().ShowQty(M1.RubroCount + 1);
}

void Update_MarkedLine(const QString& line, bool add) {
  if (M1.ShownList == M1.RubroCount + 1 || !M1.PluRec.PrecioModif) return;
  CatalogueList& news = newsList();
  const int at = FindCodeLine(news, LineCode());
  if (at >= 0) {
    news.SetList(at, line);
    return;
  }
  if (!add) return;
  news.AddItem(Format_PluLine());
  FrmBusq::Instance().ShowQty(M1.RubroCount + 1);
}

void Save_SearchList() {
  ++M1.SearchFileNo;
  const CatalogueList& found = *FrmBusq::Instance().ListAt(M1.RubroCount + 2);
  TextFile::TextWriter file(M1.DataPath + QString::number(M1.SearchFileNo) + QStringLiteral(".search"),
                            TextFile::TextWriter::Output);
  // Written in one piece: a search can list every article of the file.
  QString text = Vb::Str(found.ListCount()) + QLatin1String(" \r\n");
  for (int i = 0; i < found.ListCount(); ++i) text += Vb::Str(CodeOfLine(found.List(i))) + QLatin1String(" \r\n");
  file.PrintNoNewline(text);
}

}  // namespace MODULE1

void FrmBusq::RefreshList(int16_t Lista) {
  CatalogueList& list = *ListAt(Lista);
  // Rewritten lines keep their places until every line is done, so that none is skipped.
  list.HoldSorting(true);
  for (int i = 0; i < list.ListCount(); ++i) {
    QString code = Vb::Mid(list.List(i), 49);
    if (MODULE1::Get_Plu(code, false)) list.SetList(i, MODULE1::Format_PluLine());
  }
  list.HoldSorting(false);
}
