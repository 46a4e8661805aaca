/*
 * Sets or clears the price-changed marks of articles. RestoreCleared marks again the articles
 * whose codes are in the label run's cleared list, while Reset_PrintMarks asks for a format,
 * clears its marks through ArticleBulk and then brings the main window up to date.
 */
#include "printing/PrintMarks.h"

#include <QFileInfo>
#include <QScopeGuard>

#include "catalogue/ArticleBulk.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Module1State.h"
#include "core/TypedNumber.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "printing/LabelRun.h"

using namespace Qt::StringLiterals;

namespace PrintMarks {

bool RestoreCleared() {
  const QString list = LabelRun::ClearedListPath();
  // Without a cleared list there is nothing to restore, and the caller is told by false.
  if (!QFileInfo::exists(PathMapper::ToLocal(list))) return false;
  BulkWrite bulk(u"la restauración de las marcas de precio"_s);
  for (QString code : TextFile::ReadLines(list)) {
    int16_t record = 0;
    // Codes no longer found are passed over; for the others the lookup fills M1.PluRec and gives
    // the record number that the rewrite needs.
    if (!MODULE1::Get_Plu(code, false, &record)) continue;
    M1.PluRec.PrecioModif = true;
    MODULE1::RewritePlu(record);
  }
  // Reached only when the whole list has been gone through; an error thrown in the loop leaves
  // without it.
  bulk.Commit();
  return true;
}

}  // namespace PrintMarks

namespace MODULE1 {

void Reset_PrintMarks() {
  constexpr int16_t kAllFormats = 10;
  const QString answer = Prompt::InputBox(
      u"Esta operación limpiará la señal de cada PLU recientemente modificado según su formato de Impresión.\n\n"
      u"1 - 9  Reset del formato indicado\n10.       Reset de todos los formatos.\n\n0.       Cancelar."_s,
      Prompt::kDefaultTitle, u"0"_s);
  if (Vb::Trim(answer).isEmpty()) return;
  const std::optional<double> typed = TypedNumber::Take(answer, {u"Formato"_s});
  // Any other number, 0 among them, changes nothing; halves go to the even format.
  if (!typed || *typed < 0 || *typed > kAllFormats + 0.5) return;
  // 10.5 passes the check above and rounds to 10, all formats; 0.5 rounds to 0 and is stopped
  // next.
  const int16_t format = Vb::CInt(*typed);
  if (format < 1) return;
  FrmBusq& busq = FrmBusq::Instance();
  {
    busq.setCursor(Qt::WaitCursor);
    // Gives the cursor back on the error return as well as on success.
    const auto arrow = qScopeGuard([&busq] { busq.unsetCursor(); });
    try {
      ArticleBulk::ClearPriceMarks(format == kAllFormats ? int16_t(-1) : format);
    } catch (const VbError& error) {
      Prompt::MsgBox(error.message(u" en Reset_PrintMarks"_s), vbCritical);
      return;
    }
    if (format == kAllFormats) busq.ListAt(int16_t(M1.RubroCount + 1))->clear();
  }
  FrmMain& main = FrmMain::Instance();
  // The error path has already returned, so these commands and the reload follow only a completed
  // clearing.
  main.CommandToNet(u"ReloadCB"_s);
  main.CommandToNet(u"BlinkLed"_s);
  main.Load_List(2);
}

}  // namespace MODULE1
