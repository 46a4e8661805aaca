// The selection: articles whose record carries the selection flag, shown in the selection
// list, picked one by one or a list at a time, and saved to or opened from selection files
// in the data folder, where the price-table windows look for them.

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/SelectionFile.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "platform/Prompt.h"
#include "printing/FrmTablaPrec2.h"

namespace {

const QString kSelecting = QStringLiteral("el cambio de la selección de artículos");

// Reads the article of line `line` of the list on show into M1.PluRec; its record
// number, or 0 when the line names no article the code index knows.
int16_t readLine(int line) {
  QString code = Vb::CStr(MODULE1::LineCode(int16_t(line)));
  int16_t record = 0;
  return MODULE1::Get_Plu(code, false, &record) ? record : int16_t(0);
}

void writeSelected(int16_t record, bool selected) {
  M1.PluRec.Seleccion = selected ? int16_t(-1) : int16_t(0);
  MODULE1::RewritePlu(record);
}

}  // namespace

void FrmBusq::mnuSel_Click(int16_t Index) {
  switch (Index) {
    case 0: takeOutSelected(); break;
    case 1: takeOutAll(); break;
    case 2: addSelected(int16_t(Shown()->ListIndex())); break;
    case 3: {
      setCursor(Qt::WaitCursor);
      BulkWrite bulk(kSelecting);
      for (int i = 0; i < Shown()->ListCount(); ++i) addSelected(int16_t(i));
      bulk.Commit();
      unsetCursor();
      break;
    }
    case 5:
      if (!openSelection()) return;  // cancelled: not a sound
      break;
    case 6:
      if (!saveSelection()) return;
      break;
    case 8: FrmTablaPrec2::ShowModal(this); break;
    default: return;
  }
  MODULE1::Play_Sound(0);
}

void FrmBusq::takeOutSelected() {
  CatalogueList* shown = Shown();
  const int selected = shown->ListIndex();
  if (selected < 0) return;
  const int16_t record = readLine(selected);
  if (record == 0) return;
  writeSelected(record, false);
  shown->RemoveItem(selected);
  shown->SetListIndex(qMin(selected, shown->ListCount() - 1));
  ShowQty(M1.ShownList);
}

void FrmBusq::takeOutAll() {
  setCursor(Qt::WaitCursor);
  CatalogueList* shown = Shown();
  BulkWrite bulk(kSelecting);
  for (int i = 0; i < shown->ListCount(); ++i)
    if (const int16_t record = readLine(i)) writeSelected(record, false);
  bulk.Commit();
  shown->clear();
  unsetCursor();
  ShowQty(M1.ShownList);
}

// An article already selected keeps its one line in the selection list.
void FrmBusq::addSelected(int16_t line) {
  if (line < 0) return;
  const int16_t record = readLine(line);
  if (record == 0 || M1.PluRec.Seleccion != 0) return;
  writeSelected(record, true);
  ListAt(M1.RubroCount + 3)->AddItem(MODULE1::Format_PluLine());
}

// The file's codes become the selection, in place of the one before; codes the code index
// does not know are passed over, and a slave code selects its master.
bool FrmBusq::openSelection() {
  const QString path = Prompt::FileName(Prompt::FileDialog::Open, SelectionFile::kFilter, M1.DataPath);
  if (path.isEmpty()) return false;
  setCursor(Qt::WaitCursor);
  BulkWrite bulk(kSelecting);  // the selection before and the file's go together
  mnuSel_Click(1);
  CatalogueList* selection = ListAt(M1.RubroCount + 3);
  selection->HoldSorting(true);
  for (QString code : SelectionFile::ReadCodes(path)) {
    int16_t record = 0;
    if (!MODULE1::Get_Plu(code, false, &record)) continue;
    selection->AddItem(MODULE1::Format_PluLine());
    writeSelected(record, true);
  }
  bulk.Commit();
  selection->HoldSorting(false);
  if (selection->ListCount() > 0) selection->SetListIndex(0);
  ShowQty(M1.ShownList);
  List1_MouseUp(int16_t(M1.RubroCount + 3));
  unsetCursor();
  return true;
}

bool FrmBusq::saveSelection() {
  const QString path = Prompt::FileName(Prompt::FileDialog::Save, SelectionFile::kFilter, M1.DataPath);
  if (path.isEmpty()) return false;
  setCursor(Qt::WaitCursor);
  const CatalogueList* shown = Shown();
  QList<double> codes;
  for (int i = 0; i < shown->ListCount(); ++i) codes << MODULE1::LineCode(int16_t(i));
  SelectionFile::Write(path, codes);
  unsetCursor();
  return true;
}
