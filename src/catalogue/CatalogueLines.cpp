#include "catalogue/CatalogueLines.h"

#include <QLabel>

#include "catalogue/CatalogueList.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "sale/SaleEntry.h"

namespace MODULE1 {
namespace {

constexpr int kCodeColumn = 49;
constexpr int kPriceWidth = 7;

QString groupFlag(const PluRecord& rec) {
  if (rec.Grupo.raw == 0) return QStringLiteral(" ");
  return rec.Grupo == rec.Codigo ? QStringLiteral("+") : QStringLiteral("-");
}

CatalogueList& newsList() { return *FrmBusq::Instance().ListAt(M1.RubroCount + 1); }

// `text` right-aligned in `width` characters: blanks before it, or its last `width`
// characters when it is longer.
void appendRight(QString& line, const QString& text, int width) {
  if (text.size() >= width) {
    line += QStringView(text).right(width);
    return;
  }
  line.resize(line.size() + width - text.size(), QLatin1Char(' '));
  line += text;
}

}  // namespace

// Made in one buffer: the catalogue load makes one line per article of the file.
QString Format_PluLine() {
  const PluRecord& rec = M1.PluRec;
  QString line;
  line.reserve(64 + M1.CodeColWidth);
  line += rec.Guia.str();
  line += QLatin1String(" | ");
  line += rec.DescLarga.str();
  line += QLatin1Char('|');
  line += rec.Formato == M1.OfferFormat ? QLatin1Char('!') : QLatin1Char(' ');
  appendRight(line, Vb::Format(SaleEntry::FromSingle(rec.Precio), M1.MoneyFormat), kPriceWidth);
  line += rec.PrecioModif ? QLatin1Char('*') : QLatin1Char(' ');
  line += QLatin1Char('|');
  line += groupFlag(rec);
  appendRight(line, CodeText(rec.Codigo), M1.CodeColWidth);
  return line;
}

double CodeOfLine(const QString& line) { return Vb::Val(Vb::Mid(line, kCodeColumn)); }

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
  file.Print(Vb::Str(found.ListCount()) + QLatin1Char(' '));
  for (int i = 0; i < found.ListCount(); ++i) file.Print(Vb::Str(CodeOfLine(found.List(i))) + QLatin1Char(' '));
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
