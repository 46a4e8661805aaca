// The short-code search: cashiers know many articles by the last four digits of their
// code. The matches go into the catalogue's search-result list; the line the cashier
// takes there is remembered for the same digits (section "CodeBrev").
#include <QLabel>

#include "catalogue/CatalogueList.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/ShortCode.h"
#include "core/ArticleFile.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/SettingsStore.h"
#include "sale/SaleEntry.h"

namespace {

const QString kFoundTitle = QStringLiteral("RESULTADOS DE LA BÚSQUEDA:");

void clearEntry(FrmMain& main) {
  main.SetCaption(main.LblIntro, QString());
  M1.EntryBuffer.clear();
}

}  // namespace

void FrmMain::SearchShortCode() {
  FrmBusq& busq = FrmBusq::Instance();
  busq.AddToNavigate();
  M1.ShownList = int16_t(M1.RubroCount + 2);
  CatalogueList* found = busq.Shown();
  found->clear();
  const std::optional<QString> key = ShortCode::KeyOf(LblIntro->text());
  if (!key) return;
  found->HoldSorting(true);
  for (QString code : ShortCode::CodesEndingIn(M1.CodeIndex, *key))
    if (MODULE1::Get_Plu(code, false)) found->AddItem(ItemListaPrec());
  found->HoldSorting(false);
  TimeAbandon = SaleEntry::Now();

  if (found->ListCount() == 1) {
    M1.PendingShortCode = 0;
    busq.ShowFoundList(kFoundTitle);
    found->SetListIndex(0);
    busq.List1_DblClick(M1.ShownList);
    return;
  }
  if (found->ListCount() == 0) {
    SaleEntry::ShowNotEnabled();
    clearEntry(*this);
    return;
  }
  M1.PendingShortCode = Vb::CInt(Vb::Val(*key));
  ResumeNext([&] {
    int line = Vb::CInt(Vb::Val(SettingsStore::Get(QStringLiteral("CodeBrev"), *key).value_or(QStringLiteral("0"))));
    if (line >= found->ListCount() || line < 0) line = 0;
    found->SetListIndex(line);
  });
  clearEntry(*this);
  busq.ShowFoundList(kFoundTitle);
  MODULE1::Play_Sound(13);
  M1.DialogResult = -1;
  busq.Show();
  found->setFocus();
}
