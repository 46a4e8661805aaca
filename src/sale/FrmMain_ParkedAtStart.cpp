// The sales left parked or interrupted when the till last stopped: a close that printed
// its document is finished; the sale cut short by a crash (or, in table mode, the counter sale) is rebuilt in the receipt grid; the
// suspend slots and the sale parked by the idle time-out are only announced, for the
// user to resume.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScopeGuard>

#include "core/DamagedFiles.h"
#include "core/DataFiles.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "sale/CloseJournal.h"
#include "sale/HeldDocument.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"

using namespace Qt::StringLiterals;

namespace {

QString dataFile(const QString& name) { return M1.DataPath + name; }
bool exists(const QString& name) { return QFile::exists(PathMapper::ToLocal(dataFile(name))); }
void remove(const QString& name) { QFile::remove(PathMapper::ToLocal(dataFile(name))); }

// A cut or damaged recovery file: its bytes, which the working copy holds, are kept
// aside as every damaged file is, and the user is told under the name the shop knows.
// When it gave no line back it would be told again at every start: it goes, now that
// its bytes are kept.
void keepDamagedCrashFile(const QString& crash, const QString& copy, int linesSold, bool gridEmpty) {
  const QString aside =
      DamagedFiles::SetAside(PathMapper::ToLocal(dataFile(copy)), QFileInfo(crash).completeBaseName() + u" dañado"_s);
  if (!aside.isEmpty() && gridEmpty) remove(crash);
  const QString kept = aside.isEmpty() ? u" No se lo pudo guardar aparte."_s
                                       : u" Se lo guardó aparte como \""_s + aside + u"\"."_s;
  SaleEntry::Refuse(u"El archivo "_s + crash + u" ("_s + dataFile(crash) +
                    u"), la copia de la venta en curso, está dañado o incompleto. Se recuperaron "_s +
                    QString::number(linesSold) + u" líneas del comprobante."_s + kept);
}

// A thumbnail shows only with its picture.
void showThumbnail(QLabel* picture, QLabel* frame, const QString& file) {
  const QPixmap thumbnail(PathMapper::ToLocal(dataFile(file)));
  if (thumbnail.isNull()) return;
  picture->setPixmap(thumbnail);
  picture->setVisible(true);
  frame->setVisible(true);
}

}  // namespace

// The reload reads a working copy, never the file that the line procedures rewrite as
// each line is sold again.
void FrmMain::restoreParkedSales() {
  const QString crash = u"Break_Restore.tmp"_s;
  const QString crashCopy = u"Break_Restore2.tmp"_s;
  // A copy left by an earlier start, or cut short, is never reloaded.
  remove(crashCopy);
  remove(crashCopy + u".part"_s);
  // This run's receipt holds no sale yet. A sale whose document was printed is posted, or
  // waits in its journal, and comes back no more; nor does a sale its slot holds parked: a
  // recovery file that carries one of them is left over from before its move. The file of
  // a later sale is copied before the printed sale's posting clears the receipt, and that
  // sale comes back.
  SalePlace::ReceiptCleared();
  // What was added to a sale given back to the receipt, found printed since, stays there.
  const QString orderKept = SalePlace::KeepOrderAddedOnReceiptAtStart();
  const QString swapGivenBack = SalePlace::DropLeftoversAtStart();
  bool copied = false;
  if (exists(crash)) {
    copied = MODULE1::CopyFileTo(dataFile(crash), dataFile(crashCopy));
    // The sale stays in its recovery file for the user to recover by hand.
    if (!copied) ResumeNext([] { MODULE1::WriteAppLog(75, u"en frmmain.form_load (Break_Restore.tmp)"_s); });
  }
  finishInterruptedClose();
  HeldDocument::Finish();
  if (copied) {
    RestoringCrash = true;
    const auto done = qScopeGuard([this] { RestoringCrash = false; });
    SalePlace::MovedOntoReceipt(SalePlace::SaleIn(dataFile(crashCopy)));
    const std::optional<StoredSale> loaded = sellStoredSale(dataFile(crashCopy), true);
    if (loaded && !loaded->whole) keepDamagedCrashFile(crash, crashCopy, loaded->linesSold, Linea == 1);
    if (loaded && loaded->whole && SaleEntry::ResumePartPayment(*this, dataFile(crashCopy)))
      SaleEntry::SaveRecovery(*this);
  }
  remove(crashCopy);
  if (!orderKept.isEmpty()) SaleEntry::Refuse(orderKept);
  if (!swapGivenBack.isEmpty()) SaleEntry::Refuse(swapGivenBack);
  // The sale parked while an order note printed, when the program stopped before it
  // came back.
  const QString orderNoteParking = u"Pedido.tmp"_s;
  if (exists(orderNoteParking) && Linea == 1) {
    Factura_Load(dataFile(orderNoteParking), true);
    remove(orderNoteParking);
  }
  // The counter sale of table mode: a sale closed left the counter's account as its close
  // began, so what it holds is the next sale, or one its close gave back.
  const QString counter = u"Cuenta_Mesa_000000.vdl"_s;
  const QString counterCopy = u"GetMesaTkt.tmp"_s;
  if (TableMode && exists(counter) && MODULE1::CopyFileTo(dataFile(counter), dataFile(counterCopy))) {
    Factura_Load(dataFile(counterCopy), true);
    if (Linea > 1) SalePlace::TableOpened(0);
    if (SaleEntry::ResumePartPayment(*this, dataFile(counterCopy))) SaleEntry::SaveRecovery(*this);
    remove(counterCopy);
  }
  announceParkedSales();
}

void FrmMain::announceParkedSales() {
  prepareParkedSalePictures();
  if (exists(u"Suspend.dbp"_s)) {
    ShowSuspendSlot1(true);
    SaleEntry::EnableMenuItem(*this, "MnuFunc", 18, true);
    SaleEntry::EnableMenuItem(*this, "mnuFact", 0, true);
    ResumeNext([this] { showThumbnail(PctTh, PctTh2, u"Suspend.bmp"_s); });
  }
  if (exists(u"Suspend2.dbp"_s)) ResumeNext([this] { showThumbnail(PctThB, PctThB2, u"Suspend2.bmp"_s); });
  if (!exists(u"TimeOut.dbp"_s)) return;
  PctThC->setVisible(true);
  PctThC2->setVisible(true);
  LblTimeOut->setText(MODULE1::GetSett(u"LastDocTotal"_s, M1.MoneyFormat));
  LblTimeOut->setProperty("Tag", u"0"_s);  // receipts cleared since the start
}
