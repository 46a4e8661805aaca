// The suspend slots: a sale put aside in one of two slots while another customer is
// served, with a picture of the window as it was, and the sale the idle service parked.
#include <QAction>
#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <cstdio>
#include <functional>
#include <optional>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PictureClick.h"
#include "platform/PathMapper.h"
#include "sale/FrmScreen.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSwapFile = SalePlace::SwapFileName();
const QString kTimeOutFile = u"TimeOut.dbp"_s;
const QString kPlace = u"Suspender"_s;

QString dataFile(const QString& name) { return M1.DataPath + name; }
QString localFile(const QString& name) { return PathMapper::ToLocal(dataFile(name)); }
bool exists(const QString& name) { return QFile::exists(localFile(name)); }

// The error of reading a parked sale's file that is there; none when it reads, or when
// it is gone.
std::optional<VbError> readFailure(const QString& name) {
  if (!exists(name)) return std::nullopt;
  try {
    TextFile::ReadAll(dataFile(name));
  } catch (const VbError& e) {
    return e;
  }
  return std::nullopt;
}

void tell(const VbError& e) {
  MODULE1::WriteAppLog(e.number(), kPlace);
  SaleEntry::Refuse(e.message(u" en "_s + kPlace));
}

// The sale in progress written to a parked-sale file. A file that cannot be written is
// told, and the sale stays on the receipt.
bool saveSale(FrmMain& main, const QString& name) {
  try {
    main.Factura_Save(dataFile(name));
    return true;
  } catch (const VbError& e) {
    tell(e);
    return false;
  }
}

void archive(FrmMain& main, const QString& name) {
  main.SaveDocument(u"Doc. Suspendido"_s, M1.CliCodigo, Vb::Val(main.LblTotal->text()), name);
}

QPixmap thumbnailOf(FrmMain& main) {
  const QPixmap window = main.grab(QRect(0, 0, px(MODULE1::kSalesAreaWidth), px(MODULE1::kSalesAreaHeight)));
  QPixmap thumbnail = window.scaled(178, 134, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  thumbnail.setDevicePixelRatio(1);
  return thumbnail;
}

// The picture only announces the sale after a restart; the sale itself is in its file. The
// file is replaced whole, so that a start shows the slot's picture or the one before it.
void keepPicture(QLabel* picture, const QPixmap& thumbnail, const QString& name) {
  picture->setPixmap(thumbnail);
  QByteArray bytes;
  QBuffer image(&bytes);
  if (!image.open(QIODevice::WriteOnly) || !thumbnail.save(&image, "BMP")) {
    MODULE1::WriteAppLog(75, u"SnapSuspend"_s);
    return;
  }
  try {
    TextFile::WriteFileAtomically(dataFile(name), bytes);
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), u"SnapSuspend"_s);
  }
}

// One suspend slot: its file, its picture in its shadow and the picture's file, and how
// it is shown.
struct Slot {
  QString file;
  QLabel* picture;
  QLabel* shadow;
  QString pictureFile;
  std::function<void()> snap;
  std::function<void(bool held)> showState;  // what the slot shows besides its picture
};

void showPicture(const Slot& slot, bool shown) {
  slot.picture->setVisible(shown);
  slot.shadow->setVisible(shown);
}

// In table mode the sale parked leaves the account of its table, or the counter's, once its
// slot holds it: the account would bring it back at the next visit, beside the slot.
void leaveTheAccount(FrmMain& main) {
  if (!main.TableMode) return;
  const int table = SaleEntry::OpenTable(main);
  if (!SaleEntry::RemoveTableAccount(main, table))
    MODULE1::WriteAppLog(75, u"Suspender "_s + SaleEntry::TableAccountFile(table));
}

void park(FrmMain& main, const Slot& slot) {
  if (main.Linea < 2) return;
  main.SubTotal(0);
  main.LblTotal->repaint();
  // Nothing is reset before the sale is safe in its file.
  if (!saveSale(main, slot.file)) return;
  slot.snap();
  archive(main, slot.file);
  slot.showState(true);
  main.Anular(-1);
  leaveTheAccount(main);
  main.SetCaption(main.LblIntro, u"Suspendido"_s);
  FrmScreen::Instance().LblDesc->setText(u"Suspendido"_s);
  main.ImgSusp->show();
  showPicture(slot, true);
}

// A file that is there but cannot be read is all there is of the parked sale: the load
// has told the cashier, and the slot keeps it.
void takeBack(FrmMain& main, const Slot& slot) {
  main.Anular(0);
  SalePlace::MovedOntoReceipt(SalePlace::SaleIn(dataFile(slot.file)));
  main.Factura_Load(dataFile(slot.file), false);
  if (readFailure(slot.file)) return;
  slot.showState(false);
  main.ImgSusp->hide();
  showPicture(slot, false);
  QFile::remove(localFile(slot.file));
}

// The sale in progress goes into the slot and the parked one comes onto the receipt.
// Each is always in a place of its own: the sale in progress is written to the swap file
// before the receipt is cleared for the parked one, and that file takes the slot file's
// place only once the parked sale is on the receipt (a start gives back a sale an
// exchange cut short left in it alone). The slot's picture follows its sale.
void exchange(FrmMain& main, const Slot& slot) {
  // The parked sale is replaced at the end: one that cannot be read is not given up.
  if (const auto failure = readFailure(slot.file)) {
    tell(*failure);
    return;
  }
  if (!saveSale(main, kSwapFile)) return;
  showPicture(slot, false);  // the new picture must not show the old one
  const QPixmap picture = thumbnailOf(main);
  showPicture(slot, true);
  archive(main, kSwapFile);
  main.Anular(-1);
  SalePlace::MovedOntoReceipt(SalePlace::SaleIn(dataFile(slot.file)));
  main.Factura_Load(dataFile(slot.file), false);
  if (std::rename(QFile::encodeName(localFile(kSwapFile)).constData(),
                  QFile::encodeName(localFile(slot.file)).constData()) != 0) {
    tell(VbError(75, StandardErrorText(75)));
    return;
  }
  keepPicture(slot.picture, picture, slot.pictureFile);
}

void suspend(FrmMain& main, const Slot& slot) {
  if (SaleEntry::ClosePending(main)) return;
  if (!exists(slot.file)) park(main, slot);
  else if (main.Linea < 2) takeBack(main, slot);
  else exchange(main, slot);
}

void snapInto(FrmMain& main, QLabel* picture, const QString& name) {
  picture->clear();
  keepPicture(picture, thumbnailOf(main), name);
}

}  // namespace

void FrmMain::Suspender() {
  suspend(*this, {u"Suspend.dbp"_s, PctTh, PctTh2, u"Suspend.bmp"_s, [this] { SnapSuspend(); },
                  [this](bool held) { ShowSuspendSlot1(held); }});
}

void FrmMain::Suspender2() {
  suspend(*this, {u"Suspend2.dbp"_s, PctThB, PctThB2, u"Suspend2.bmp"_s, [this] { SnapSuspend2(); }, [](bool) {}});
}

void FrmMain::ShowSuspendSlot1(bool held) {
  const QString caption = held ? u"&Retomar"_s : u"&Suspender"_s;
  for (const QString& name : {u"MnuFunc_18"_s, u"mnuFact_0"_s})
    if (auto* item = findChild<QAction*>(name)) item->setText(caption);
  SaleEntry::EnableMenuItem(*this, "MnuFunc", 20, held);
  SaleEntry::EnableMenuItem(*this, "mnuFact", 2, held);
}

void FrmMain::SnapSuspend() { snapInto(*this, PctTh, u"Suspend.bmp"_s); }
void FrmMain::SnapSuspend2() { snapInto(*this, PctThB, u"Suspend2.bmp"_s); }

// Every step goes on after a failure; but a file that is there and cannot be read stays,
// and stays on offer, rather than be deleted unread.
void FrmMain::PctThC_Click() {
  if (Linea > 1) return;
  if (exists(kTimeOutFile))
    ResumeNext([this] {
      SalePlace::MovedOntoReceipt(SalePlace::SaleIn(dataFile(kTimeOutFile)));
      Factura_Load(dataFile(kTimeOutFile), false);
    });
  if (readFailure(kTimeOutFile)) return;
  QFile::remove(localFile(kTimeOutFile));
  PctThC->hide();
  PctThC2->hide();
}

void FrmMain::prepareParkedSalePictures() {
  ImgSusp->hide();
  PictureClick::OnClick(ImgSusp, [this] { Suspender(); });
  PictureClick::OnClick(PctTh, [this] { Suspender(); });
  PictureClick::OnClick(PctThB, [this] { Suspender2(); });
  PictureClick::OnClick(PctThC, [this] { PctThC_Click(); });
  PictureClick::OnClick(LblTimeOut, [this] { PctThC_Click(); });
}
