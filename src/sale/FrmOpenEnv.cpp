/*
 * Lets the user open or delete one of the \"*.env\" files of the data folder. The list is read
 * from disk in the constructor and again after each deletion, and its row text is the file name
 * that both actions use. Opening and cancelling set M1.ParamStr and then hide the window; deleting
 * the last file does the same, as a cancel.
 */
#include "sale/FrmOpenEnv.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"
#include "sale/SaleEntry.h"

namespace {

constexpr int kListHeight = 2985;
constexpr int kNarrowList = 6495;
constexpr int kWideList = 6735;
constexpr int kFilesBeforeScrollBar = 12;

}  // namespace

FrmOpenEnv::FrmOpenEnv(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      File1(Twips::Place(new QListWidget(this), QStringLiteral("File1"), {120, 120, kNarrowList, kListHeight})) {
  setObjectName(QStringLiteral("FrmOpenEnv"));
  setWindowTitle(QStringLiteral("Envíos realizados a Domicilio"));
  setFixedSize(px(6975), px(3795));
  QFont fixed(QStringLiteral("Courier New"));
  // Where Courier New is not installed, the hint makes Qt pick another fixed-pitch font.
  fixed.setStyleHint(QFont::TypeWriter);
  File1->setFont(fixed);

  const std::array<const char*, 3> captions = {"Abrir", "&Eliminar", "Cancelar"};
  for (int i = 0; i < 3; ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[i]), this),
                               QStringLiteral("Command1_%1").arg(i), {2655 + i * 1425, 3225, 1335, 435});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[0]->setDefault(true);
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  refreshList();
  if (File1->count() > 0) File1->setCurrentRow(File1->count() - 1);
}

// Clearing drops the selection too, so the callers choose a row again afterwards.
void FrmOpenEnv::refreshList() {
  File1->clear();
  File1->addItems(QDir(PathMapper::ToLocal(M1.DataPath)).entryList({QStringLiteral("*.env")}, QDir::Files, QDir::Name));
}

void FrmOpenEnv::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void FrmOpenEnv::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// 11 files keep the narrow width, 12 take the wide one; run again after a deletion, since the
// count may fall back below the limit.
void FrmOpenEnv::Form_Activate() {
  File1->resize(px(File1->count() < kFilesBeforeScrollBar ? kNarrowList : kWideList), File1->height());
}

void FrmOpenEnv::Command1_Click(int Index) {
  switch (Index) {
    case 0: {
      const QListWidgetItem* selected = File1->currentItem();
      M1.ParamStr = selected ? selected->text() : QString();
      hide();
      return;
    }
    case 1: deleteSelected(); return;
    default:
      M1.ParamStr.clear();
      MODULE1::Play_Sound(0);
      hide();
      return;
  }
}

// Sent through the cancel branch so that M1.ParamStr is emptied on this way out as well.
void FrmOpenEnv::reject() { Command1_Click(2); }

// A file that stays on disk stays listed, and the icon stays while any is left.
void FrmOpenEnv::deleteSelected() {
  const QListWidgetItem* selected = File1->currentItem();
  if (!selected) return;
  // The path is built before refreshList, which destroys the item that selected points to.
  const QString path = PathMapper::ToLocal(M1.DataPath + selected->text());
  // A file already gone from the disk makes remove() fail but is no refusal: the list is simply
  // read again.
  if (!QFile::remove(path) && QFile::exists(path)) {
    SaleEntry::Refuse(StandardErrorText(75) + QStringLiteral(" en FrmOpenEnv"));
    return;
  }
  refreshList();
  Form_Activate();
  if (File1->count() > 0) {
    File1->setCurrentRow(0);
    return;
  }
  // Nothing is left to pick: the main window's icon goes, and the window leaves with an empty
  // answer.
  FrmMain::Instance().Image4->hide();
  M1.ParamStr.clear();
  MODULE1::Play_Sound(0);
  hide();
}
