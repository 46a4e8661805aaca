/*
 * Lists the deleted articles and lets the user restore them, look at one or empty the bin. Each
 * list item carries the bin record number of its article, and the commands reach RecycleBinList
 * through that number, never through the row. A right click or the menu key passes through
 * eventFilter to popupMenu, and the chosen action goes on to mnuOp_Click. Label3 holds the article
 * count as text and also decides whether the commands are enabled, so whatever changes the list
 * must refresh it.
 */
#include "articles/FrmRecycle.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>

#include "articles/FrmProperty.h"
#include "articles/RecycleBinList.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowBehaviour.h"
#include "windows/WindowLook.h"

FrmRecycle::FrmRecycle(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmRecycle"));
  setWindowTitle(QStringLiteral("Papelera de Reciclaje"));
  buildWindow();
  Form_Load();
}

void FrmRecycle::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(px(9285), px(5925));
  Image1 = Twips::Place(new QLabel(this), QStringLiteral("Image1"), {240, 180, 480, 480});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(px(480), px(480)));
  const QFont title = Fonts::Font(QStringLiteral("Arial"), 11.25, true);
  // The shadow is created before the title because later siblings are stacked on top: Label2[0]
  // has to cover Label2[1], which lies 15 twips further right and down.
  Label2[1] = Twips::Place(new QLabel(this), QStringLiteral("Label2_1"), {915, 255, 5000, 300});
  Label2[0] = Twips::Place(new QLabel(this), QStringLiteral("Label2_0"), {900, 240, 5000, 300});
  for (QLabel* label : Label2) {
    QFont italic = title;
    italic.setItalic(true);
    label->setFont(italic);
    label->setText(QStringLiteral("Papelera de Reciclaje"));
  }
  Label1 = Twips::Place(new QLabel(QStringLiteral("Eliminado el:"), this), QStringLiteral("Label1"), {240, 780, 1500, 225});
  Label1->setToolTip(QStringLiteral("AAAA-MM-DD"));
  Label3 = Twips::Place(new QLabel(this), QStringLiteral("Label3"), {7900, 240, 1100, 360});
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setFrameShape(QFrame::Box);
  Label3->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
  List1 = Twips::Place(new QListWidget(this), QStringLiteral("List1"), {240, 1020, 8805, 4200});
  List1->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  // Sorting places items by their text, so a row number says nothing about the order in which the
  // entries were read.
  List1->setSortingEnabled(true);
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Mouse events of a list arrive at its viewport and key events at the list itself, so both need
  // the filter.
  List1->viewport()->installEventFilter(this);
  List1->installEventFilter(this);  // the menu the keyboard asks for
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] { showSelectionCount(); });
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setGeometry(0, height() - px(300), width(), px(300));
  selectionText_ = new QLabel(StatusBar1);
  StatusBar1->addWidget(selectionText_, 1);

  mnuMain = new QMenu(this);
  mnuMain->setObjectName(QStringLiteral("mnuMain"));
  const QStringList captions = {QStringLiteral("Restaurar"), QStringLiteral("Propiedades"), QString(),
                                QStringLiteral("Vaciar la Papelera de Reciclaje")};
  for (int i = 0; i < 4; ++i) {
    mnuOp[i] = i == 2 ? mnuMain->addSeparator() : mnuMain->addAction(captions[i]);
    // The separator is connected too, but it is not triggered and mnuOp_Click ignores index 2.
    connect(mnuOp[i], &QAction::triggered, this, [this, i] { mnuOp_Click(i); });
  }
}

void FrmRecycle::Form_Load() {
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label2[0]);
  MODULE1::SkinLabelColor2(Label2[1]);
  for (const RecycleBinList::Entry& entry : RecycleBinList::Entries()) {
    auto* item = new QListWidgetItem(entry.line);
    item->setData(Qt::UserRole, entry.record);
    List1->addItem(item);
  }
  Label3->setText(QString::number(List1->count()));
  // Selects the last line, which is the latest deletion. An empty bin has no row to select and
  // sends no selection signal, hence the direct call that follows.
  if (List1->count() > 0) List1->setCurrentRow(List1->count() - 1);
  showSelectionCount();
}

void FrmRecycle::showSelectionCount() {
  selectionText_->setText(QStringLiteral("  ") + QString::number(List1->selectedItems().size()) +
                          QStringLiteral(" artículos seleccionados."));
}

void FrmRecycle::popupMenu(const QPoint& at) {
  // Reads the count back from Label3, so the text must be exactly "0" when the list is empty.
  const bool any = Label3->text() != QLatin1String("0");
  for (int i : {0, 1, 3}) mnuOp[i]->setEnabled(any);
  mnuMain->popup(at);
}

void FrmRecycle::mnuOp_Click(int Index) {
  if (Index == 0) restoreSelected();
  else if (Index == 1) showProperties();
  else if (Index == 3) emptyBin();
}

void FrmRecycle::restoreSelected() {
  const int answer = Prompt::MsgBox(QStringLiteral("Confirma que desea restaurar el(los) artículo(s) seleccionado(s)?"),
                                    vbYesNo | vbQuestion | vbDefaultButton2);
  if (answer != vbYes) return;
  setCursor(Qt::WaitCursor);
  // The guard puts the cursor back however the method is left.
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  // The selected items are gathered first and deleted only after the restore, because deleting one
  // takes it out of the list and would shift the rows under the loop.
  QList<QListWidgetItem*> restored;
  QList<int16_t> records;
  for (int i = 0; i < List1->count(); ++i) {
    QListWidgetItem* item = List1->item(i);
    if (!item->isSelected()) continue;
    restored << item;
    records << int16_t(item->data(Qt::UserRole).toInt());
  }
  RecycleBinList::Restore(records);
  // Stays untouched when nothing was selected, so the caller has no reason to reload its lists.
  if (!restored.isEmpty()) FrmMain::Instance().paramRecycle = true;
  qDeleteAll(restored);
  Label3->setText(QString::number(List1->count()));
  // With 5 articles and 2 restored, Label3 shows 3; if no line is left selected, the last one is
  // chosen so that the menu has something to act on.
  if (List1->count() > 0 && List1->selectedItems().isEmpty()) List1->setCurrentRow(List1->count() - 1);
  showSelectionCount();
}

void FrmRecycle::showProperties() {
  const qsizetype selected = List1->selectedItems().size();
  if (selected > 1) {
    Prompt::MsgBox(QString::number(selected) + QStringLiteral(" artículos seleccionados"), vbInformation);
    return;
  }
  // With no line selected the current one is still used, so only a list without a current item
  // ends here.
  const QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  // FrmProperty takes its article from M1.PluRec while it is being constructed, so the bin record
  // has to be read before the sheet is made.
  RecycleBinList::Read(int16_t(item->data(Qt::UserRole).toInt()));
  FrmProperty sheet(this);
  Modal::ShowModal(&sheet);
}

void FrmRecycle::emptyBin() {
  MODULE1::Play_Sound(0);
  const int answer = Prompt::MsgBox(QStringLiteral("Confirma que desea vaciar la Papelera de Reciclaje?"),
                                    vbYesNo | vbInformation | vbDefaultButton2);
  if (answer != vbYes) return;
  RecycleBinList::Empty();
  // clear() also deletes the items, and the "0" set next is what disables the menu commands.
  List1->clear();
  Label3->setText(QStringLiteral("0"));
  showSelectionCount();
}

void FrmRecycle::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    MODULE1::Play_Sound(14);
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmRecycle::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  // The window is frameless and has no title bar to drag, so a press on its own surface is handed
  // to DragForm.
  MODULE1::DragForm(this, *event);
}

void FrmRecycle::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

bool FrmRecycle::eventFilter(QObject* watched, QEvent* event) {
  if (const std::optional<QPoint> at = WindowBehaviour::MenuAsked(*List1, watched, *event)) {
    popupMenu(*at);
    // Returning true ends the event here, so the list does not handle it as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
