// The price-modified marks set and cleared by hand from the catalogue: the article file,
// the lists on this station, and the word to the other stations.

#include <QApplication>

#include "catalogue/ArticleBulk.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"

namespace {

const QString kNewsTitle = QStringLiteral("LISTA DE NOVEDADES");

bool articleFileShared() { return M1.CentralFiles[0] == QLatin1String("Si"); }

}  // namespace

void FrmBusq::swap_mark() {
  CatalogueList* shown = Shown();
  if (shown->ListIndex() < 0) return;
  if (articleFileShared()) MODULE1::WarnNetDown();
  const QString oldLine = shown->List(shown->ListIndex());
  QString code = Vb::CStr(MODULE1::LineCode());
  int16_t record = 0;
  // A line older than the code index names no record: nothing is written for it.
  if (!MODULE1::Get_Plu(code, false, &record)) return;
  M1.PluRec.PrecioModif = !M1.PluRec.PrecioModif;
  MODULE1::RewritePlu(record);
  ShowQty(M1.ShownList);
  markChanged(M1.PluRec.PrecioModif, oldLine);

  FrmMain& main = FrmMain::Instance();
  main.CommandToNet(QStringLiteral("ReloadCB"));
  main.CommandToNet(QStringLiteral("ModLista"), QStringLiteral("SwapMark;") + MODULE1::CodeText(M1.PluRec.Codigo));
  if (M1.PluRec.Grupo.raw > 0) {
    main.CommandToNet(QStringLiteral("BlinkLed"));
    setCursor(Qt::WaitCursor);
    const Vb::Currency group = M1.PluRec.Grupo;
    const bool marked = M1.PluRec.PrecioModif;
    CatalogueList* news = ListAt(M1.RubroCount + 1);
    const bool onNews = shown->Tag.compare(kNewsTitle, Qt::CaseInsensitive) == 0;
    ArticleBulk::MarkGroup(group, marked, [&] {
      if (onNews) {
        removeGroupNewsLine(group);
        return;
      }
      const int at = MODULE1::FindCodeLine(*shown, M1.PluRec.Codigo.toDouble());
      if (at < 0) return;  // members listed elsewhere show their mark at the next reload
      const QString line = MODULE1::Format_PluLine();
      shown->SetList(at, line);
      if (marked) news->AddItem(line);
    });
    unsetCursor();
  }
  MODULE1::Play_Sound(0);
}

// The lists after the selected article's mark turned over; `oldLine` is its line before.
// A grouped article that gained its mark reaches the news list with its group.
void FrmBusq::markChanged(bool marked, const QString& oldLine) {
  CatalogueList* shown = Shown();
  const int16_t newsIndex = M1.RubroCount + 1;
  const QString line = MODULE1::Format_PluLine();
  if (marked) {
    shown->SetList(shown->ListIndex(), line);
    if (M1.PluRec.Grupo.raw == 0) ListAt(newsIndex)->AddItem(line);
  } else if (M1.ShownList == newsIndex) {
    const int selected = shown->ListIndex();
    shown->RemoveItem(selected);
    shown->SetListIndex(qMin(selected, shown->ListCount() - 1));
    MODULE1::Update_RubroLine(line);
  } else {
    CatalogueList* news = ListAt(newsIndex);
    for (int i = 0; i < news->ListCount(); ++i) {
      if (news->List(i).compare(oldLine, Qt::CaseInsensitive) != 0) continue;
      news->RemoveItem(i);
      break;
    }
    shown->SetList(shown->ListIndex(), line);
  }
}

// One line of the group leaves the news list on show: the first whose article is of `group`.
void FrmBusq::removeGroupNewsLine(Vb::Currency group) {
  CatalogueList* news = Shown();
  for (int i = 0; i < news->ListCount(); ++i) {
    QString code = Vb::Mid(news->List(i), 49);
    if (!MODULE1::Get_Plu(code, false) || M1.PluRec.Grupo != group) continue;
    news->RemoveItem(i);
    if (news->ListCount() > 0) news->SetListIndex(0);
    return;
  }
}

void FrmBusq::clear_mark(bool Marked) {
  if (articleFileShared()) MODULE1::WarnNetDown();
  setCursor(Qt::WaitCursor);
  CatalogueList* shown = Shown();
  const int count = shown->ListCount();
  shown->HoldSorting(true);  // rewritten lines keep their places until all are done
  BulkWrite bulk(Marked ? QStringLiteral("el marcado de los precios de los artículos de la lista")
                        : QStringLiteral("el desmarcado de los precios de los artículos de la lista"));
  for (int i = 0; i < count; ++i) {
    QString code = Vb::CStr(MODULE1::LineCode(int16_t(i)));
    int16_t record = 0;
    if (!MODULE1::Get_Plu(code, false, &record)) continue;  // never onto the record read before
    M1.PluRec.PrecioModif = Marked;
    shown->SetList(i, MODULE1::Format_PluLine());
    MODULE1::RewritePlu(record);
    // A group leader's line carries its whole group.
    if (M1.PluRec.Grupo.raw > 0 && M1.PluRec.Grupo == M1.PluRec.Codigo) ArticleBulk::MarkGroup(M1.PluRec.Grupo, Marked);
  }
  bulk.Commit();
  shown->HoldSorting(false);
  unsetCursor();
  FrmMain& main = FrmMain::Instance();
  for (int i = 0; i < 2; ++i) {
    main.CommandToNet(QStringLiteral("ReloadCB"));
    main.CommandToNet(QStringLiteral("BlinkLed"));
  }
  QCoreApplication::processEvents();
  // The news, search-result and selection lists mix categories: all lists are rebuilt.
  if (M1.ShownList > M1.RubroCount) main.Load_List(2);
}

void FrmBusq::mnuMarca_Click(int16_t Index) { clear_mark(Index == 0); }
