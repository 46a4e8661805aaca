/*
 * Runs a window of options pages, one per station, and moves settings between pages, configuration
 * files and a copy buffer. The constructor builds the menus and then opens the pages; a station
 * whose settings did not load gets no page. File and edit actions work on the page that ActivePage
 * returns and exchange lists of pairs with it. Closing goes page by page and stops at the first
 * refusal; once all have agreed, the window unloads and, if FlagRestartVdl was raised, the program
 * restarts.
 */
#include "options/MdiOptions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTreeWidget>

#include "core/DateText.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "options/FrmOpciones.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Twips.h"
#include "platform/WindowBehaviour.h"
#include "platform/WindowRegistry.h"

namespace {

const QString kFilter = QStringLiteral("Archivos de configuración (*.cfg)|*.cfg");
const QString kWholePage = QStringLiteral("*");

bool isThisStation(const QString& station) { return station.compare(M1.StationName, Qt::CaseInsensitive) == 0; }

// The settings file a station exports on its share when asked for it.
QString settingsFileOf(const QString& station) {
  return QStringLiteral("\\\\") + station + QStringLiteral("\\Vendal\\Settings.dbp");
}

}  // namespace

MdiOptions::MdiOptions(QWidget* parent) : QMainWindow(parent), Area(new QMdiArea(this)) {
  setObjectName(QStringLiteral("MdiOptions"));
  setWindowTitle(QStringLiteral("Editor de Opciones de Vorantek Vendal"));
  setAttribute(Qt::WA_DeleteOnClose);
  Area->setObjectName(QStringLiteral("Area"));
  setCentralWidget(Area);
  resize(px(9600), px(7200));
  buildMenus();
  WindowRegistry::Load(this);
  openPages();
}

void MdiOptions::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("Archivo"));
  MnuFileOpen = file->addAction(QStringLiteral("Abrir configuración"), this, [this] { MnuFileOpen_Click(); });
  MnuFileSave =
      file->addAction(QStringLiteral("Guardar configuración como..."), this, [this] { MnuFileSave_Click(); });
  QMenu* edit = menuBar()->addMenu(QStringLiteral("Edición"));
  MnuCopyGrupo = edit->addAction(QStringLiteral("Copiar grupo actual"), this, [this] { MnuCopyGrupo_Click(); });
  MnuCopyTodo = edit->addAction(QStringLiteral("Copiar todo"), this, [this] { MnuCopyTodo_Click(); });
  edit->addSeparator();
  MnuCopyPegar = edit->addAction(QStringLiteral("Pegar"), this, [this] { MnuCopyPegar_Click(); });
  // Stays off until one of the two copy actions fills buffer_. MnuCopyPegar_Click tests the same
  // state, so a direct call with an empty buffer does nothing.
  MnuCopyPegar->setEnabled(false);
  MnuVentana = menuBar()->addMenu(QStringLiteral("Ventana"));
  const QString arrangements[3] = {QStringLiteral("Cascada"), QStringLiteral("Arreglo horizontal"),
                                   QStringLiteral("Arreglo vertical")};
  for (int i = 0; i < 3; ++i)
    MnuWindow[i] = MnuVentana->addAction(arrangements[i], this, [this, i] { MnuWindow_Click(i); });
  connect(MnuVentana, &QMenu::aboutToShow, this, [this] { listPages(); });
}

void MdiOptions::openPages() {
  for (const QString& station : M1.NetStations) {
    if (isThisStation(station)) {
      // This station's own name in the list is taken as a second machine using it. The warning
      // waits for Form_Activate, and the page for this station is still added once, after the
      // loop.
      duplicateName_ = true;
      continue;
    }
    // An old file must never be read for a new one: the station writes it again when asked.
    QFile::remove(PathMapper::ToLocal(settingsFileOf(station)));
    FrmMain::Instance().CommandToNet(QStringLiteral("SettnReq"), station);
    // Handles pending events once between the request and addPage, because the page loads the
    // station's settings as it is constructed.
    QCoreApplication::processEvents();
    addPage(station);
  }
  addPage(M1.StationName);
  for (QMdiSubWindow* window : Area->subWindowList(QMdiArea::CreationOrder)) window->show();
  FlagRestartVdl = false;
  buffer_ = {};
}

void MdiOptions::addPage(const QString& station) {
  auto* page = new FrmOpciones(station);
  // The load result is known as soon as the constructor returns. The page has no parent yet, so a
  // failed one must be deleted by hand; after addSubWindow the subwindow owns it.
  if (!page->Loaded()) {
    delete page;  // the station did not export its settings in time: no page for it
    return;
  }
  connect(page, &FrmOpciones::OwnStationStored, this, [this] { FlagRestartVdl = true; });
  QMdiSubWindow* window = Area->addSubWindow(page);
  window->setWindowTitle(QStringLiteral("Opciones - ") + station);
  window->resize(px(8790), px(5845));
}

QList<FrmOpciones*> MdiOptions::Pages() const {
  QList<FrmOpciones*> pages;
  for (QMdiSubWindow* window : Area->subWindowList(QMdiArea::CreationOrder))
    if (auto* page = qobject_cast<FrmOpciones*>(window->widget())) pages << page;
  return pages;
}

FrmOpciones* MdiOptions::ActivePage() const {
  QMdiSubWindow* window = Area->activeSubWindow();
  // Qt reports no active subwindow while another top-level window has the focus. currentSubWindow
  // still names the page that would be active, so the menus keep their target.
  if (!window) window = Area->currentSubWindow();
  return window ? qobject_cast<FrmOpciones*>(window->widget()) : nullptr;
}

void MdiOptions::Activate(FrmOpciones* page) {
  for (QMdiSubWindow* window : Area->subWindowList())
    if (window->widget() == page) Area->setActiveSubWindow(window);
}

void MdiOptions::Form_Activate() {
  if (!duplicateName_) return;
  // Cleared before the message box opens, because closing that box can activate this window again
  // and would bring the warning back.
  duplicateName_ = false;
  Prompt::MsgBox(QStringLiteral("ATENCIÓN:  Actualmente existen dos máquinas en la Red con el mismo nombre. Cada "
                                "punto de venta debe tener un nombre diferente especificado en el Grupo Red > "
                                "Registro de Máquinas > Nombre de esta PC en la red."),
                 vbExclamation);
}

void MdiOptions::MnuFileOpen_Click() {
  FrmOpciones* page = ActivePage();
  if (!page) return;
  const QString path = Prompt::FileName(Prompt::FileDialog::Open, kFilter, M1.DataPath);
  if (path.isEmpty()) return;
  QByteArray bytes;
  try {
    bytes = TextFile::ReadAll(path);
  } catch (const VbError& error) {
    Prompt::MsgBox(error.description() + QStringLiteral(": ") + path, vbCritical);
    return;
  }
  // A failed read has already returned, so the page keeps its values unless the whole file was
  // read.
  page->PlacePairs(OptionFile::Decode(bytes));
}

void MdiOptions::MnuFileSave_Click() {
  FrmOpciones* page = ActivePage();
  if (!page) return;
  const QString proposed = M1.DataPath + OptionFile::ProposedName(page->Pc, Clock::Today());
  const QString path = Prompt::FileName(Prompt::FileDialog::Save, kFilter, proposed);
  if (path.isEmpty()) return;
  try {
    TextFile::WriteFileAtomically(path, OptionFile::Encode(page->AllPairs()));
  } catch (const VbError& error) {
    Prompt::MsgBox(error.description() + QStringLiteral(": ") + path, vbCritical);
  }
}

void MdiOptions::MnuCopyGrupo_Click() {
  FrmOpciones* page = ActivePage();
  if (!page || page->NodeSelkey.isEmpty()) return;
  const QTreeWidgetItem* node = page->NodeOfKey(page->NodeSelkey);
  if (!node) return;
  // The marker does two jobs: here it is the group's caption, while MnuCopyTodo_Click stores
  // kWholePage in it, and pasting picks its branch by that. The key lets another page find the
  // same group in its own tree.
  buffer_ = {node->text(0), page->NodeSelkey, page->GroupPairs()};
  MnuCopyPegar->setEnabled(true);
  MODULE1::Play_Sound(0);
}

void MdiOptions::MnuCopyTodo_Click() {
  FrmOpciones* page = ActivePage();
  if (!page || page->NodeSelkey.isEmpty()) return;
  buffer_ = {kWholePage, QString(), page->AllPairs()};
  MnuCopyPegar->setEnabled(true);
  MODULE1::Play_Sound(0);
}

void MdiOptions::MnuCopyPegar_Click() {
  FrmOpciones* page = ActivePage();
  if (!page || !MnuCopyPegar->isEnabled()) return;
  if (buffer_.marker == kWholePage) {
    page->PlacePairs(buffer_.pairs);
  } else {
    QTreeWidgetItem* node = page->NodeOfKey(buffer_.key);
    page->Tree->setCurrentItem(node);
    // Selecting the item and running its click handler brings the target page to the copied group
    // before the pairs are placed in it.
    page->Tree_NodeClick(node);
    page->PlacePairs(buffer_.pairs, buffer_.marker);
  }
  MODULE1::Play_Sound(0);
}

void MdiOptions::MnuWindow_Click(int Index) {
  switch (Index) {
    case 0: Area->cascadeSubWindows(); return;
    case 1: {
      // Side by side from top to bottom: each page the whole width.
      const QList<QMdiSubWindow*> windows = Area->subWindowList(QMdiArea::CreationOrder);
      if (windows.isEmpty()) return;
      // Whole-number division: 500 pixels over 3 pages gives 166 each and leaves 2 unused at the
      // bottom. The empty test above keeps the divisor from being zero.
      const int height = Area->viewport()->height() / int(windows.size());
      for (int i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(0, i * height, Area->viewport()->width(), height);
      return;
    }
    case 2: {
      const QList<QMdiSubWindow*> windows = Area->subWindowList(QMdiArea::CreationOrder);
      if (windows.isEmpty()) return;
      // The same split by width: 1000 pixels over 3 pages gives 333, so the third page starts at 2
      // * 333 = 666.
      const int width = Area->viewport()->width() / int(windows.size());
      for (int i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(i * width, 0, width, Area->viewport()->height());
      return;
    }
    default: return;
  }
}

// "Ventana" ends with the open pages, the active one marked, for activating one.
void MdiOptions::listPages() {
  const QList<QAction*> actions = MnuVentana->actions();
  // Indexes 0 to 2 are the arrangements added by buildMenus and must stay. From 3 on come the
  // separator and the page items of the previous showing. The loop runs over a copied list, so
  // removing actions does not upset it.
  for (qsizetype i = 3; i < actions.size(); ++i) {
    MnuVentana->removeAction(actions[i]);
    // removeAction only detaches the action; the menu would go on owning it, and old items would
    // pile up with each opening.
    actions[i]->deleteLater();
  }
  const QList<QMdiSubWindow*> windows = Area->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  MnuVentana->addSeparator();
  for (QMdiSubWindow* window : windows) {
    QAction* item = MnuVentana->addAction(window->windowTitle(), this, [this, window] {
      Area->setActiveSubWindow(window);
    });
    item->setCheckable(true);
    item->setChecked(window == Area->activeSubWindow());
  }
}

bool MdiOptions::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && WindowBehaviour::ActivatedFromAnotherWindow(*this)) Form_Activate();
  return QMainWindow::event(event);
}

// Pages closed before the one that refuses stay closed, so a cancelled closing can leave the
// editor open with fewer pages.
bool MdiOptions::ClosePages() {
  for (QMdiSubWindow* window : Area->subWindowList(QMdiArea::CreationOrder))
    if (!window->close()) return false;
  return true;
}

void MdiOptions::Form_Unload() {
  // Set first, so that a close event arriving during the unload is accepted at once by closeEvent
  // and does not run this method again.
  closed_ = true;
  WindowRegistry::Unload(this);
  if (FlagRestartVdl) MODULE1::Restart_App();
}

// Esc closes the editor as its close box does: each page asks about its changes first.
void MdiOptions::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return QMainWindow::keyPressEvent(event);
  close();
}

void MdiOptions::closeEvent(QCloseEvent* event) {
  if (closed_) return event->accept();
  if (!ClosePages()) return event->ignore();
  event->accept();
  Form_Unload();
}
