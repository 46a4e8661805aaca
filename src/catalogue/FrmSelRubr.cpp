/*
 * Moves categories between a sorted list of selectable ones and a list of chosen ones in the
 * user's order, and leaves the choice in M1.ParamStr. Each item carries its category number, so
 * sorting and moving do not lose track of it. The constructor fills the selectable list and then
 * applies the names saved under a setting for the current M1.PrintPurpose, or offers a file to
 * open. Buttons and double clicks meet in Cmd_Click; accept builds the result from the numbers and
 * saves the names.
 */
#include "catalogue/FrmSelRubr.h"

#include <QEvent>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>

#include "catalogue/CategorySelection.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "windows/WindowLook.h"

namespace {

// Indices into List1 and Label1. moveAll finds the opposite list as 1 - fromList, so the two
// values have to remain 0 and 1.
constexpr int kSelectable = 0;
constexpr int kChosen = 1;

// The selectable list keeps alphabetical order regardless of letter case.
class CategoryItem : public QListWidgetItem {
 public:
  CategoryItem(const QString& name, int number) : QListWidgetItem(name) { setData(Qt::UserRole, number); }
  bool operator<(const QListWidgetItem& other) const override {
    return text().compare(other.text(), Qt::CaseInsensitive) < 0;
  }
};

int numberOf(const QListWidgetItem* item) { return item->data(Qt::UserRole).toInt(); }

}  // namespace

FrmSelRubr::FrmSelRubr(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmSelRubr"));
  setWindowTitle(QStringLiteral("Seleccionar Lista de Rubros"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setFixedSize(404, 256);  // 6060 x 3840 twips
  const QStringList captions{QStringLiteral("Rubros seleccionables:"), QStringLiteral("Rubros seleccionados:")};
  for (int i : {kSelectable, kChosen}) {
    Label1[i] = new QLabel(captions[i], this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setGeometry(i == kSelectable ? 8 : 226, 6, 170, 18);
    MODULE1::SkinLabelColor(Label1[i]);
    List1[i] = new QListWidget(this);
    List1[i]->setObjectName(QStringLiteral("List1_%1").arg(i));
    List1[i]->setGeometry(i == kSelectable ? 8 : 226, 26, 170, 182);
    List1[i]->installEventFilter(this);
    connect(List1[i], &QListWidget::itemDoubleClicked, this, [this, i] { Cmd_Click(i == kSelectable ? Add : Remove); });
  }
  // Sorting is on for this list alone. The chosen one keeps the order made by adding and by Up and
  // Down, and accept reads it from top to bottom.
  List1[kSelectable]->setSortingEnabled(true);
  buildButtons();
  fillSelectable();
  // Emptied at the start, so leaving with Esc gives the same empty result as "Cancelar"; accept is
  // where it gets a value.
  M1.ParamStr.clear();
  settingKey_ = CategorySelection::SettingKey(M1.PrintPurpose.str());
  // The default "0" means that a known key with nothing stored yet still goes to applySaved. The
  // file dialog comes up when there is no key or the stored text is empty.
  const QString saved = settingKey_.isEmpty() ? QString() : MODULE1::GetSett(settingKey_, QStringLiteral("0"));
  if (saved.isEmpty()) {
    // With the key cleared, accept does not write a setting for a choice that started from this
    // branch.
    settingKey_.clear();
    openFile();
  } else {
    applySaved(saved);
  }
  MODULE1::CenterForm(this);
}

void FrmSelRubr::buildButtons() {
  struct ButtonLook {
    const char* caption;
    const char* tip;
    QRect place;
  };
  // The arrows that the captions' symbol font draws from the letters u, t, p and q.
  const ButtonLook looks[] = {
      {"\u25B6", "Agregar", {184, 62, 36, 26}},
      {"\u25C0", "Remover", {184, 92, 36, 26}},
      {"Aceptar", "", {246, 218, 74, 28}},
      {"Cancelar", "", {324, 218, 72, 28}},
      {"\u25B2", "Subir una posición", {184, 150, 36, 26}},
      {"\u25BC", "Bajar una posición", {184, 180, 36, 26}},
      {"\u25B6\u25B6", "Agregar Todo", {184, 30, 36, 26}},
      {"\u25C0\u25C0", "Remover Todo", {184, 122, 36, 26}},
      {"Guardar...", "", {86, 218, 74, 28}},
      {"Abrir...", "", {8, 218, 74, 28}},
  };
  // Row i of the table becomes button i and sends i to Cmd_Click, so the rows must stand in the
  // order of the indices named there.
  for (int i = 0; i < int(Cmd.size()); ++i) {
    Cmd[i] = new QPushButton(QString::fromUtf8(looks[i].caption), this);
    Cmd[i]->setObjectName(QStringLiteral("Cmd%1").arg(i));
    Cmd[i]->setToolTip(QString::fromUtf8(looks[i].tip));
    Cmd[i]->setGeometry(looks[i].place);
    // Otherwise a button that has the focus would become the default one, and Enter would press it
    // in place of "Aceptar".
    Cmd[i]->setAutoDefault(false);
    connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
  }
  Cmd[Accept]->setDefault(true);
  Cmd[Up]->setEnabled(false);
  Cmd[Down]->setEnabled(false);
  // Tab visits each list's own buttons right after it, while the list's focus has them on.
  const QList<QWidget*> order = {List1[kSelectable], Cmd[Add],    Cmd[AddAll], List1[kChosen],
                                 Cmd[Remove],        Cmd[RemoveAll], Cmd[Up],   Cmd[Down],
                                 Cmd[Accept],        Cmd[Cancel],  Cmd[OpenFile], Cmd[SaveFile]};
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmSelRubr::fillSelectable() {
  // Counting starts at 1 because the first entry of RubroNames is not a category. The same k is
  // kept as the item's number.
  for (int k = 1; k <= M1.RubroCount; ++k)
    List1[kSelectable]->addItem(new CategoryItem(Vb::Trim(M1.RubroNames.value(k)), k));
}

// Names are taken in their saved order, which becomes the order of the chosen list. A moved item
// leaves the selectable list, so a name that is saved twice takes a second category of that name
// or, if there is none, is passed over.
void FrmSelRubr::applySaved(const QString& saved) {
  for (const QString& name : CategorySelection::SavedNames(saved)) {
    const QList<QListWidgetItem*> found = List1[kSelectable]->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) continue;  // no longer a category
    QListWidgetItem* first = found.first();
    // Of several categories with the same name, the one highest in the list is taken.
    for (QListWidgetItem* item : found)
      if (List1[kSelectable]->row(item) < List1[kSelectable]->row(first)) first = item;
    moveItem(first, kChosen);
  }
  if (List1[kSelectable]->count() > 0) List1[kSelectable]->setCurrentRow(0);
  showCounts();
}

// The item must still belong to a list. A new item takes over its text and number, and the old one
// is deleted after takeItem has handed over its ownership, so the caller's pointer is no longer
// valid afterwards.
void FrmSelRubr::moveItem(QListWidgetItem* item, int toList) {
  QListWidget* from = item->listWidget();
  auto* moved = new CategoryItem(item->text(), numberOf(item));
  delete from->takeItem(from->row(item));
  List1[toList]->addItem(moved);
  List1[toList]->setCurrentItem(moved);
}

void FrmSelRubr::moveAll(int fromList) {
  const int toList = 1 - fromList;
  // Taking row 0 each time keeps the order, and the items are added after whatever the other list
  // already holds.
  while (List1[fromList]->count() > 0) {
    QListWidgetItem* item = List1[fromList]->takeItem(0);
    List1[toList]->addItem(new CategoryItem(item->text(), numberOf(item)));
    delete item;
  }
}

bool FrmSelRubr::moveChosen(int step) {
  QListWidget* chosen = List1[kChosen];
  const int row = chosen->currentRow();
  const int to = row + step;
  if (row < 0 || to < 0 || to >= chosen->count()) return false;
  // The item is taken out before the insertion, so a single step needs no correction. In a list of
  // three, row 1 moved down leaves two items and goes in at 2, the end.
  chosen->insertItem(to, chosen->takeItem(row));
  chosen->setCurrentRow(to);
  return true;
}

void FrmSelRubr::Cmd_Click(int index) {
  QListWidgetItem* selectable = List1[kSelectable]->currentItem();
  QListWidgetItem* chosen = List1[kChosen]->currentItem();
  switch (index) {
    case Add:
      if (selectable) moveItem(selectable, kChosen);
      // The change of focus also switches the buttons through eventFilter: after an Add, the Add
      // button goes off and Remove, Up and Down come on.
      List1[kChosen]->setFocus();
      break;
    case Remove:
      if (chosen) moveItem(chosen, kSelectable);
      List1[kSelectable]->setFocus();
      break;
    case Accept: return accept();
    case Cancel:
      M1.ParamStr.clear();
      return reject();
    case Up:
    case Down:
      // At either end of the list, or with no current row, nothing moves.
      if (!moveChosen(index == Up ? -1 : 1)) return;
      break;
    case AddAll:
      moveAll(kSelectable);
      List1[kChosen]->setFocus();
      break;
    case RemoveAll:
      moveAll(kChosen);
      if (List1[kSelectable]->isVisible()) List1[kSelectable]->setFocus();
      break;
    case SaveFile: saveFile(); break;
    case OpenFile: openFile(); break;
  }
  showCounts();
}

bool FrmSelRubr::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == List1[kSelectable]) listFocused(kSelectable);
    if (watched == List1[kChosen]) listFocused(kChosen);
  }
  return QDialog::eventFilter(watched, event);
}

// The buttons that move a whole list are not touched here and work whichever list has the focus.
void FrmSelRubr::listFocused(int list) {
  const bool chosen = list == kChosen;
  Cmd[Add]->setEnabled(!chosen);
  for (int b : {Remove, Up, Down}) Cmd[b]->setEnabled(chosen);
}

void FrmSelRubr::showCounts() {
  Label1[kSelectable]->setText(QStringLiteral("Rubros Seleccionables: (%1)").arg(List1[kSelectable]->count()));
  Label1[kChosen]->setText(QStringLiteral("Rubros Seleccionados: (%1)").arg(List1[kChosen]->count()));
}

QStringList FrmSelRubr::chosenNames() const {
  QStringList names;
  for (int i = 0; i < List1[kChosen]->count(); ++i) names << List1[kChosen]->item(i)->text();
  return names;
}

void FrmSelRubr::accept() {
  QList<int> numbers;
  for (int i = 0; i < List1[kChosen]->count(); ++i) numbers << numberOf(List1[kChosen]->item(i));
  M1.ParamStr = CategorySelection::SelectionString(numbers);
  // Numbers are positions in the present category list and shift when it is edited, so the names
  // are what is kept for next time.
  if (!settingKey_.isEmpty()) MODULE1::SaveSett(settingKey_, CategorySelection::SavedText(chosenNames()));
  QDialog::accept();
}

void FrmSelRubr::openFile() {
  const QString path = Prompt::FileName(Prompt::FileDialog::Open, CategorySelection::kFileFilter, M1.DataPath);
  if (path.isEmpty()) return;
  QString line;
  try {
    line = TextFile::ReadFirstLine(path);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmSelRubr")), vbCritical);
    return;
  }
  // Done after the file has been read, so a failed read leaves the selection alone. Everything has
  // to be back in the selectable list first, because applySaved looks for names there.
  moveAll(kChosen);
  applySaved(line);
}

void FrmSelRubr::saveFile() {
  QString path = Prompt::FileName(Prompt::FileDialog::Save, CategorySelection::kFileFilter, M1.DataPath);
  if (path.isEmpty()) return;
  // The ending is added when the file name itself has no dot: "lista" becomes "lista.rbr", while
  // "lista.txt" stays. Dots in folder names do not count.
  if (!PathMapper::Split(path).name.contains(QLatin1Char('.'))) path += QStringLiteral(".rbr");
  try {
    // The whole selection goes on one line, as openFile reads back just the first.
    TextFile::WriteTextAtomically(path, CategorySelection::SavedText(chosenNames()) + QStringLiteral("\r\n"));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmSelRubr")), vbCritical);
  }
}

void FrmSelRubr::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}
