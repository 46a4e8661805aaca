/*
 * Shows a station's options as a tree of groups beside a grid of values, and stores the edits when
 * the page closes. The constructor loads the settings and fills a grid row for each option;
 * choosing a group merely hides the rows of the others. Grid row i therefore stands for
 * table_.rows()[i] throughout, and edits, imports and saving rely on that match. Edited values
 * live in the grid cells until Save_Options gathers them, and Dirty decides whether closeEvent
 * asks about them.
 */
#include "options/FrmOpciones.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "mainwindow/FrmMain.h"
#include "options/FrmOpciones2.h"
#include "options/OptionGroups.h"
#include "options/OptionRanges.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

namespace {

// This column is hidden but carries data: its text is the row's group, used to filter, and its
// UserRole holds the option's key value.
constexpr int kGroupColumn = 0;
constexpr int kCaptionColumn = 1;
constexpr int kValueColumn = 2;
constexpr int kLineHeight = 285;          // twips of a shown line
constexpr int kPrinterLineCaptions = 2010;  // twips of the caption column of a printer-line group
constexpr int kTreeWidth = 2835;
constexpr int kGridLeft = 2880;
// Red 255 and green 255 with no blue, that is yellow: 255 + 256 x 255 = 65535.
constexpr uint32_t kMonochromeSelectedText = 0x0000FFFF;
// Tree_NodeClick recognises the root by this text, so it must match the caption the tree gives its
// root.
const QString kRootText = QStringLiteral("Vendal");

// The group of rows shown in a fixed font, as the printer prints them.
bool isPrinterLineGroup(const QString& group) {
  static const QStringList groups = {QStringLiteral("Encabezado"), QStringLiteral("Nombre de Fantasía"),
                                     QStringLiteral("Al Pie")};
  return groups.contains(group, Qt::CaseInsensitive);
}

QIcon pictureOf(const QWidget* window, const QString& picture) {
  if (picture == QLatin1String("a")) return window->style()->standardIcon(QStyle::SP_ComputerIcon);
  return window->style()->standardIcon(QStyle::SP_DirIcon);
}

// The status bar's panel 3 shows its whole text when clicked.
class HelpPanel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void mousePressEvent(QMouseEvent*) override { Prompt::MsgBox(text(), vbInformation); }
};

}  // namespace

FrmOpciones::FrmOpciones(const QString& station, QWidget* parent)
    : QWidget(parent),
      Pc(station),
      Tree(new QTreeWidget(this)),
      Grd(new QTableWidget(this)),
      StatusBar1(new QStatusBar(this)),
      Panel{new QLabel, new QLabel, new HelpPanel} {
  setObjectName(QStringLiteral("FrmOpciones"));
  resize(px(8790), px(5845));
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->setHeaderHidden(true);
  Tree->setIndentation(14);  // the deepest captions whole in the design width
  Grd->setObjectName(QStringLiteral("Grd"));
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    Panel[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    // The labels are made without a parent; addWidget hands them to the status bar. The third has
    // the stretch factor, so the help text gets the room the others leave.
    StatusBar1->addWidget(Panel[i], i == 2 ? 1 : 0);
  }
  Panel[0]->setText(Pc);
  Panel[2]->setToolTip(QStringLiteral("Haga click aquí para ver el texto completo"));
  // When loading fails the constructor stops with an empty grid and tree. loaded_ stays false, and
  // closeEvent then lets the page go without a question.
  loaded_ = OptionTable::LoadStationSettings(Pc);
  if (!loaded_) return;
  table_.Load_Options(Pc);
  WidthActual = table_.WidthActual();
  buildGrid();
  buildTree();
  // Set last, so that filling the page does not count as an edit.
  Dirty = false;
}

bool FrmOpciones::IsThisStation() const { return Pc.compare(M1.StationName, Qt::CaseInsensitive) == 0; }

// Fills the grid once, in the order of the table. Sorting, inserting or removing grid rows later
// would break the match by index on which ValueOf, ShownValues and PlacePairs depend.
void FrmOpciones::buildGrid() {
  Grd->setColumnCount(3);
  Grd->setHorizontalHeaderLabels({QString(), QStringLiteral("Clave"), QStringLiteral("Valor")});
  Grd->verticalHeader()->hide();
  Grd->horizontalHeader()->setHighlightSections(false);
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->setWordWrap(false);
  Grd->setColumnHidden(kGroupColumn, true);
  const std::vector<OptionRow>& rows = table_.rows();
  Grd->setRowCount(int(rows.size()));
  const QFont fixed = Fonts::Font(QStringLiteral("Courier New"), 8.25);
  for (int i = 0; i < int(rows.size()); ++i) {
    const OptionRow& row = rows[size_t(i)];
    auto* group = new QTableWidgetItem(row.GroupName);
    group->setData(Qt::UserRole, row.KeyValue);
    Grd->setItem(i, kGroupColumn, group);
    Grd->setItem(i, kCaptionColumn, new QTableWidgetItem(row.OptionName));
    auto* value = new QTableWidgetItem(row.ValueText);
    if (isPrinterLineGroup(row.GroupName)) value->setFont(fixed);
    Grd->setItem(i, kValueColumn, value);
    Grd->setRowHeight(i, px(kLineHeight));
  }
  StrGrdKey = OptionGroups::CaptionIndex(rows);
  if (MODULE1::GetSett(QStringLiteral("MonoCromo"), QStringLiteral("1")) == QLatin1String("1")) {
    QPalette palette = Grd->palette();
    palette.setColor(QPalette::HighlightedText, Vb::ColorFromVb(kMonochromeSelectedText));
    Grd->setPalette(palette);
  }
  hideAllLines();
  connect(Grd, &QTableWidget::currentCellChanged, this, [this] { showHelpOfCurrentLine(); });
  connect(Grd, &QTableWidget::cellDoubleClicked, this, [this] { EditCurrent(); });
  // Two filters are needed: key presses and focus changes reach the grid itself, while the size
  // that matters for the columns is that of its viewport.
  Grd->installEventFilter(this);
  Grd->viewport()->installEventFilter(this);
}

void FrmOpciones::buildTree() {
  Tree->clear();
  QHash<QString, QTreeWidgetItem*> nodes;
  for (const OptionGroups::GroupNode& node : OptionGroups::Nodes()) {
    QTreeWidgetItem* item = node.parent.isEmpty() ? new QTreeWidgetItem(Tree)
                                                  : new QTreeWidgetItem(nodes.value(node.parent));
    item->setText(0, node.text);
    item->setData(0, Qt::UserRole, node.key);
    item->setIcon(0, pictureOf(this, node.picture));
    nodes.insert(node.key, item);
  }
  Tree->expandItem(Tree->topLevelItem(0));
  // A group is chosen by a click, by the arrow keys that make it current, or by Enter on it.
  connect(Tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { Tree_NodeClick(node); });
  // One click on a new node can reach Tree_NodeClick twice, through this signal and itemClicked.
  // That does no harm because the handler sets the same state again. The signal can also carry a
  // null item, which the handler ignores.
  connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { Tree_NodeClick(node); });
  connect(Tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* node) { Tree_NodeClick(node); });
  connect(Tree, &QTreeWidget::itemCollapsed, this, [this] { hideAllLines(); });
  Tree->installEventFilter(this);
}

void FrmOpciones::hideAllLines() {
  for (int i = 0; i < Grd->rowCount(); ++i) Grd->setRowHidden(i, true);
}

QTreeWidgetItem* FrmOpciones::NodeOfKey(const QString& key) const {
  for (QTreeWidgetItemIterator it(Tree); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
  return nullptr;
}

void FrmOpciones::Tree_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  // Groups are matched by caption, not by key: the rows shown are those whose GroupName equals the
  // node's text, whatever the case. A node that only holds other groups and matches no row empties
  // the grid.
  if (node->text(0).compare(kRootText, Qt::CaseInsensitive) != 0) {
    NodeSelkey = node->data(0, Qt::UserRole).toString();
    int first = -1;
    for (int i = 0; i < Grd->rowCount(); ++i) {
      const bool shown = Grd->item(i, kGroupColumn)->text().compare(node->text(0), Qt::CaseInsensitive) == 0;
      Grd->setRowHidden(i, !shown);
      if (shown && first < 0) first = i;
    }
    // Moving to the first shown row fires currentCellChanged when the cell changes. Without a
    // match the current cell stays on a row that is now hidden, which is why EditCurrent tests for
    // hidden rows.
    if (first >= 0) Grd->setCurrentCell(first, kCaptionColumn);
  } else {
    // With the key empty, setColumnWidths uses the proportional layout and GroupPairs finds no
    // node to export, unless a node has an empty key.
    NodeSelkey.clear();
    if (node->isExpanded()) hideAllLines();
  }
  setColumnWidths();
  // This must come after setCurrentCell, whose signal may just have written the help text. The
  // text returns when the grid gets the focus; the default value in the second panel stays.
  Panel[2]->clear();
}

void FrmOpciones::setColumnWidths() {
  const int width = Grd->viewport()->width();
  // Printer-line groups get a fixed caption width and leave the rest to the value. Other groups
  // give the caption 60 percent, rounded: a width of 501 makes 300.6, so 301 for the caption and
  // 200 for the value.
  const int captions = OptionGroups::IsPrinterLineNode(NodeSelkey) ? px(kPrinterLineCaptions) : int(0.6 * width + 0.5);
  Grd->setColumnWidth(kCaptionColumn, captions);
  Grd->setColumnWidth(kValueColumn, std::max(0, width - captions));
}

void FrmOpciones::showHelpOfCurrentLine() {
  const int line = CurrentLine();
  if (line < 0) return;
  const OptionRow& row = table_.rows()[size_t(line)];
  Panel[1]->setText(QStringLiteral("Por defecto: ") + row.DefaultValue);
  Panel[2]->setText(row.HelpText);
}

int FrmOpciones::CurrentLine() const {
  const int line = Grd->currentRow();
  // Before a cell is current currentRow is -1; callers must test for -1 before using the result as
  // an index.
  return line >= 0 && line < int(table_.rows().size()) ? line : -1;
}

QString FrmOpciones::ValueOf(int line) const { return Grd->item(line, kValueColumn)->text(); }

int32_t FrmOpciones::KeyValueOf(int line) const { return Grd->item(line, kGroupColumn)->data(Qt::UserRole).toInt(); }

// Text and key value belong together and are written as a pair. Dirty is not touched here, so the
// caller has to set it.
void FrmOpciones::SetValue(int line, const QString& value, int32_t keyValue) {
  Grd->item(line, kValueColumn)->setText(value);
  Grd->item(line, kGroupColumn)->setData(Qt::UserRole, keyValue);
}

QStringList FrmOpciones::ShownValues() const {
  QStringList values;
  // Hidden rows are included, so that the list has one entry for each option and lines up with
  // table_.rows() when saved.
  for (int i = 0; i < Grd->rowCount(); ++i) values << ValueOf(i);
  return values;
}

std::vector<int32_t> FrmOpciones::KeyValues() const {
  std::vector<int32_t> values;
  for (int i = 0; i < Grd->rowCount(); ++i) values.push_back(KeyValueOf(i));
  return values;
}

QList<OptionFile::CaptionValue> FrmOpciones::GroupPairs() const {
  const QTreeWidgetItem* node = NodeOfKey(NodeSelkey);
  QList<OptionFile::CaptionValue> pairs;
  if (!node) return pairs;
  const QList<OptionFile::CaptionValue> all = AllPairs();
  // AllPairs must keep the order and number of the table's rows, since index i is used here for
  // both the pair and the row whose group is tested.
  for (int i = 0; i < all.size(); ++i)
    if (table_.rows()[size_t(i)].GroupName.compare(node->text(0), Qt::CaseInsensitive) == 0) pairs.append(all.at(i));
  return pairs;
}

QList<OptionFile::CaptionValue> FrmOpciones::AllPairs() const { return OptionFile::PairsOf(table_.rows(), ShownValues()); }

void FrmOpciones::PlacePairs(const QList<OptionFile::CaptionValue>& pairs, const QString& group) {
  QStringList refused;
  for (const OptionFile::PlacedValue& placed : OptionFile::Place(table_.rows(), pairs, KeyValues(), group)) {
    const OptionRow& row = table_.rows()[size_t(placed.row)];
    // A refusal concerns one option alone: its message is kept for the end and the remaining pairs
    // are still placed, so the user gets a single box listing all refusals.
    if (const std::optional<QString> refusal = OptionRanges::Refusal(row, placed.value)) {
      refused << *refusal;
      continue;  // the option keeps the value it had
    }
    SetValue(placed.row, placed.value, placed.keyValue);
  }
  Dirty = true;
  if (!refused.isEmpty())
    Prompt::MsgBox(refused.join(QLatin1Char('\n')) + QStringLiteral("\nEstas opciones conservan su valor anterior."),
                   vbExclamation);
}

void FrmOpciones::EditCurrent() {
  const int line = CurrentLine();
  // After choosing a group without rows, the current line can be one the user does not see; it
  // must not be opened for editing.
  if (line < 0 || Grd->isRowHidden(line)) return;
  FrmOpciones2 editor(*this, line);
  Modal::ShowModal(&editor);
}

OptionStore::Outcome FrmOpciones::Save_Options() {
  const OptionStore::Outcome outcome = OptionStore::Save_Options(Pc, table_.rows(), ShownValues(), KeyValues());
  // Another station is told to load its settings again, and only once they are stored. For this
  // station closeEvent emits OwnStationStored instead.
  if (outcome == OptionStore::Outcome::Stored && !IsThisStation())
    FrmMain::Instance().CommandToNet(QStringLiteral("SettLoad"), Pc);
  return outcome;
}

void FrmOpciones::closeEvent(QCloseEvent* event) {
  // Nothing was loaded or nothing has changed, so there is nothing to ask.
  if (!loaded_ || !Dirty) return event->accept();
  const int answer = Prompt::MsgBox(QStringLiteral("Desea Ud. guardar y aplicar los cambios realizados en la "
                                                   "configuración de Vorantek Vendal en ") +
                                        Pc + QLatin1Char('?'),
                                    vbYesNoCancel + vbQuestion);
  if (answer == vbCancel) return event->ignore();
  // The answer No passes by this block and closes the page, dropping the edits.
  if (answer == vbYes) {
    // A value that cannot travel, or a file that cannot be written, keeps the page open
    // with its edits, so that the user can correct them or try again.
    if (Save_Options() != OptionStore::Outcome::Stored) return event->ignore();
    // Emitted only after a successful store, so that a listener does not act on values that were
    // never written.
    if (IsThisStation()) emit OwnStationStored();
  }
  event->accept();
}

void FrmOpciones::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A minimized window has no useful size, so the children keep their places until it is restored.
  if (isMinimized()) return;
  const int statusHeight = StatusBar1->sizeHint().height();
  // The tree and the grid share the height above the status bar. The limits at 0 keep a very small
  // window from giving them negative sizes.
  const int inner = height() - statusHeight;
  Tree->setGeometry(0, 0, px(kTreeWidth), std::max(0, inner));
  Grd->setGeometry(px(kGridLeft), 0, std::max(0, width() - px(kGridLeft)), std::max(0, inner));
  StatusBar1->setGeometry(0, inner, width(), statusHeight);
}

bool FrmOpciones::eventFilter(QObject* watched, QEvent* event) {
  // The columns share the grid's room as it is, known once the grid's face has its size.
  if (watched == Grd->viewport() && event->type() == QEvent::Resize) setColumnWidths();
  if (watched == Grd && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      EditCurrent();
      // Returning true ends the event here, so the grid does not also handle Enter. The other
      // events watched are passed on after their side effect.
      return true;
    }
  }
  // Focus decides whether the help panel is filled: entering the grid shows the current line's
  // help, entering the tree clears it.
  if (watched == Grd && event->type() == QEvent::FocusIn) showHelpOfCurrentLine();
  if (watched == Tree && event->type() == QEvent::FocusIn) Panel[2]->clear();
  return QWidget::eventFilter(watched, event);
}
