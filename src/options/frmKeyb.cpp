/*
 * Edits the list of keyboard profiles and also serves, without being shown, to fill the sales
 * window's profile menu. The constructor reads the file into List1, which is the working copy from
 * then on. The buttons change only that list and set changed_; writeIfChanged puts it into the
 * file when the window closes. SetMenuKeyb builds the menu from the same list, so the window must
 * be loaded first.
 */
#include "options/frmKeyb.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "mainwindow/FrmMain.h"
#include "options/KeyboardProfiles.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

frmKeyb::frmKeyb(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmKeyb"));
  setWindowTitle(QStringLiteral("Perfiles de Teclado"));
  setFixedSize(px(4455), px(2310));
  List1 = Twips::Place(new QListWidget(this), QStringLiteral("List1"), {60, 60, 4215, 1395});
  List1->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  // A line is far wider than the window: the name shows whole, the keys scroll into view.
  List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  List1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  const std::array<const char*, 2> captions = {"Guardar Perfil actual como...", "Eliminar"};
  const std::array<QRect, 2> places = {QRect{60, 1530, 2775, 375}, QRect{2910, 1530, 1365, 375}};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[i]), this),
                               QStringLiteral("Command1_%1").arg(i), places[size_t(i)]);
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press one of
    // them.
    Command1[i]->setAutoDefault(false);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  WindowRegistry::Load(this);
  Form_Load();
}

void frmKeyb::ShowModal(QWidget* parent) {
  // The QPointer turns null if the window is destroyed while it is modal, so the check below never
  // touches a deleted object.
  QPointer<frmKeyb> window = new frmKeyb(parent);
  Modal::ShowModal(window);
  if (window && WindowRegistry::IsLoaded(window)) WindowRegistry::Unload(window);
}

void frmKeyb::RefreshMenuKeyb() {
  // Constructing the window already reads the profiles. changed_ stays false on this path, so
  // unloading it writes nothing.
  QPointer<frmKeyb> window = new frmKeyb(&FrmMain::Instance());
  window->SetMenuKeyb();
  WindowRegistry::Unload(window);
}

void frmKeyb::Form_Load() {
  MODULE1::CenterForm(this);
  QStringList lines;
  ResumeNext([&] { lines = KeyboardProfiles::Read(); });  // an unreachable master lists no profile
  List1->addItems(lines);
  // An empty list gives row -1, which selects nothing; the delete button then finds no row and
  // returns.
  List1->setCurrentRow(List1->count() - 1);
  for (QPushButton* button : Command1) button->setEnabled(!M1.NetDown);
}

void frmKeyb::Command1_Click(int Index) {
  // Set before the name is asked for, so a cancelled prompt also leads to a rewrite on closing.
  changed_ = true;
  if (Index == 0) {
    const QString name = Prompt::InputBox(QStringLiteral("Asigne un nombre para esta configuración de Teclado:"), {},
                                          QStringLiteral("Teclado ") + M1.StationName);
    if (name.isEmpty()) return;
    List1->addItem(KeyboardProfiles::LineOf(name));
    List1->setCurrentRow(List1->count() - 1);
    return;
  }
  const int row = List1->currentRow();
  if (row < 0) return;
  // takeItem hands the item over to the caller, which has to delete it.
  delete List1->takeItem(row);
  if (List1->count() > 0) List1->setCurrentRow(0);
}

// Each item keeps the line it was built from, so that a choice applies the profile whose
// name it shows even when another station rewrote the file since the menu opened.
void frmKeyb::SetMenuKeyb() {
  // Deleting an action also removes it from its menu. The loop takes them from the end and stops
  // at the two fixed items.
  FrmMain& main = FrmMain::Instance();
  while (main.mnuKeyb.size() > 2) delete main.mnuKeyb.takeLast();
  QMenu* menu = main.mnuSistema[17]->menu();
  for (int i = 0; i < List1->count(); ++i) {
    const QString line = List1->item(i)->text();
    // A menu reads a single ampersand as a shortcut mark, so "A&B" is passed as "A&&B" to show
    // whole.
    QAction* item = menu->addAction(KeyboardProfiles::NameOf(line).replace(QLatin1Char('&'), QStringLiteral("&&")));
    const int index = i + 2;
    item->setObjectName(QStringLiteral("mnuKeyb_%1").arg(index));
    item->setData(line);
    connect(item, &QAction::triggered, &main, [&main, index] { main.mnuKeyb_Click(index); });
    main.mnuKeyb.append(item);
  }
}

void frmKeyb::writeIfChanged() {
  if (!changed_) return;
  // Closing from the title bar comes here from closeEvent and again through done. With the flag
  // cleared first, the second call does nothing after a successful write.
  changed_ = false;
  QStringList lines;
  for (int i = 0; i < List1->count(); ++i) lines << List1->item(i)->text();
  if (ResumeNext([&] { KeyboardProfiles::Write(lines); })) return;
  changed_ = true;  // kept for another try when the window closes
  Prompt::MsgBox(
      QStringLiteral("No se pudieron guardar los perfiles de teclado en ") + KeyboardProfiles::FilePath() + u'.',
      vbCritical);
}

// Escape ends a dialog through done without first passing closeEvent, so the list is saved here
// too.
void frmKeyb::done(int result) {
  writeIfChanged();
  QDialog::done(result);
}

void frmKeyb::closeEvent(QCloseEvent* event) {
  writeIfChanged();
  QDialog::closeEvent(event);
}

void frmKeyb::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
