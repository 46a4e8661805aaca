// Catalogue changes made at another station ("ModLista"), applied line by line to this
// station's catalogue lists without rebuilding them. The sending station has already
// changed the article file and its own lists.

#include <QScopeGuard>
#include <QStringList>

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/PluRecord.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"

namespace {

// A list index sent by another station, when it names one of the article lists here.
CatalogueList* articleList(const QString& field) {
  const double index = Vb::Val(field);
  if (index < 1 || index > M1.RubroCount + 3 || index != int(index)) return nullptr;
  return FrmBusq::Instance().ListAt(int16_t(index));
}

CatalogueList& newsList() { return *FrmBusq::Instance().ListAt(M1.RubroCount + 1); }

// The line replaces the article's line, or is added when the list has none: a change
// applied after a load that already read it leaves one line, not two.
void putLine(CatalogueList& list, const QString& line) {
  const int at = MODULE1::FindCodeLine(list, MODULE1::CodeOfLine(line));
  if (at >= 0) list.SetList(at, line);
  else list.AddItem(line);
}

void replaceLine(CatalogueList& list, double oldCode, const QString& line) {
  const int at = MODULE1::FindCodeLine(list, oldCode);
  if (at >= 0) list.SetList(at, line);
}

void killArticle(const QStringList& fields) {
  FrmBusq& busq = FrmBusq::Instance();
  const double code = Vb::Val(fields.value(1));
  if (CatalogueList* list = articleList(fields.value(2))) {
    const int at = MODULE1::FindCodeLine(*list, code);
    if (at >= 0) {
      if (list->ListCount() > 1 && list->ListIndex() == at) list->SetListIndex(at - 1);
      list->RemoveItem(at);
      busq.ShowQty(int16_t(busq.List1.indexOf(list)));
    }
  }
  CatalogueList& news = newsList();
  const int at = MODULE1::FindCodeLine(news, code);
  if (at < 0) return;
  news.RemoveItem(at);
  busq.ShowQty(M1.RubroCount + 1);
}

void changeCode(FrmMain& main, const QStringList& fields) {
  QString newCode = fields.value(2);
  if (!MODULE1::Get_Plu(newCode, false)) return;
  const QString line = main.ItemListaPrec();
  const double oldCode = Vb::Val(fields.value(1));
  if (CatalogueList* list = articleList(fields.value(3))) replaceLine(*list, oldCode, line);
  replaceLine(newsList(), oldCode, line);
}

}  // namespace

void FrmMain::ApplyListChange(const QString& param) {
  if (M1.PriceLookUpMode == QLatin1String("Si")) return;
  if (M1.ListsLoading) {
    heldListChanges_ << param;
    return;
  }
  if (!listsBuilt_) return;
  // The article of another station's change is read for its line alone: the article a
  // window here holds in M1.PluRec stays there.
  const PluRecord shown = M1.PluRec;
  const auto keepShown = qScopeGuard([&shown] { M1.PluRec = shown; });
  const QStringList fields = param.split(QLatin1Char(';'));
  const QString kind = fields.value(0);
  if (kind == QLatin1String("KillArt")) return killArticle(fields);
  if (kind == QLatin1String("ChangeCodeBar")) return changeCode(*this, fields);

  // The other kinds rebuild the article's line: an article no longer found changes nothing.
  QString code = fields.value(1);
  if (!MODULE1::Get_Plu(code, false)) return;
  const QString line = ItemListaPrec();
  const int16_t list = MODULE1::ListOfGuide(M1.PluRec.Guia.str().left(2), Qt::CaseSensitive);
  if (kind == QLatin1String("Precio") || kind == QLatin1String("LongName") || kind == QLatin1String("SwapMark")) {
    MODULE1::Update_RubroLine(line);
    MODULE1::Sync_MarkedLine(line);
    if (kind == QLatin1String("SwapMark") && M1.PluRec.Grupo.raw > 0 && list > 0) FrmBusq::Instance().RefreshList(list);
  } else if (kind == QLatin1String("Nuevo") && list > 0) {
    FrmBusq& busq = FrmBusq::Instance();
    putLine(*busq.ListAt(list), line);
    putLine(newsList(), line);
    busq.ShowQty(M1.RubroCount + 1);
  }
}
