/*
 * Edits the category list in a two-column grid and writes it back through CategoryFile. Key
 * presses on the grid and on the text box arrive in one event filter; editCell disables the grid
 * while the box lies over the current cell, and endEditing gives the grid back. Adding, deleting
 * and accepting a cell set changed_, which Unload reads when the window is closed. A save needs
 * letters and a name in each row, then goes in a fixed order: the file, the names in M1, the word
 * list, the restart.
 */
#include "catalogue/FrmRubros.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "core/ErrorLog.h"
#include "core/F1List.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using CategoryFile::Category;

namespace {

constexpr int kLetters = 0;
constexpr int kName = 1;
constexpr int kNameLength = 43;
constexpr int kRowsAboveNew = 10;

QString cellText(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

}  // namespace

FrmRubros::FrmRubros(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmRubros"));
  setWindowTitle(QStringLiteral("Editor de Rubros"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(443, 215);  // 6645 x 3225 twips
  grd = new QTableWidget(0, 2, this);
  grd->setObjectName(QStringLiteral("grd"));
  grd->setGeometry(5, 5, 433, 205);  // 6495 x 3075 twips
  grd->setHorizontalHeaderLabels({QStringLiteral("Guía"), QStringLiteral("Descripción")});
  grd->verticalHeader()->hide();
  grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grd->setSelectionMode(QAbstractItemView::SingleSelection);
  grd->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  grd->setColumnWidth(kLetters, grd->width() / 10);
  grd->setColumnWidth(kName, grd->width() * 82 / 100);
  grd->installEventFilter(this);
  // A child of the window, not of the grid, so that it stays usable while the grid is
  // disabled during the editing.
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(QFont(QStringLiteral("Fixedsys"), 9));
  Text1->hide();
  Text1->installEventFilter(this);

  QList<Category> categories = CategoryFile::Read();
  // The sort is stable, so categories with equal letters keep their order from the file.
  std::stable_sort(categories.begin(), categories.end(),
                   [](const Category& a, const Category& b) { return a.letters < b.letters; });
  for (const Category& c : categories) addRow(c);
  if (grd->rowCount() > 0) grd->setCurrentCell(0, kLetters);
  changed_ = false;
  MODULE1::CenterForm(this);
}

QList<Category> FrmRubros::Rows() const {
  QList<Category> rows;
  for (int r = 0; r < grd->rowCount(); ++r) rows.append({cellText(grd, r, kLetters), cellText(grd, r, kName)});
  return rows;
}

void FrmRubros::addRow(const Category& category) {
  const int row = grd->rowCount();
  grd->insertRow(row);
  grd->setItem(row, kLetters, new QTableWidgetItem(category.letters));
  grd->setItem(row, kName, new QTableWidgetItem(category.name));
}

bool FrmRubros::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (watched == grd) return gridKey(key);
  // Both keys are consumed here. An Esc passed on from the box would reach the dialog and close
  // the whole window instead of just dropping the edit.
  if (watched == Text1) {
    if (key.key() == Qt::Key_Escape) {
      endEditing();
      return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
      acceptEditing();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool FrmRubros::gridKey(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Escape) {
    close();
    return true;
  }
  // The modifiers must be Ctrl and nothing else: Ctrl+Shift+N, for instance, goes on to the grid
  // as an ordinary key.
  if (key.modifiers() != Qt::ControlModifier) return false;
  switch (key.key()) {
    case Qt::Key_N: newCategory(); return true;
    case Qt::Key_Delete: deleteCategory(); return true;
    case Qt::Key_E: editCell(); return true;
    default: return MODULE1::KeyHelp(key, QStringLiteral("frmrubros"));
  }
}

void FrmRubros::newCategory() {
  addRow({});
  const int row = grd->rowCount() - 1;
  // The grid's top row becomes the row count less ten, counting its heading row.
  const int top = grd->rowCount() + 1 - kRowsAboveNew;
  // With 15 rows after the insertion, top is 15 + 1 - 10 = 6 and row index 5 is scrolled to the
  // top, leaving the new row as the tenth from there. With 9 rows or fewer top is below 1 and
  // nothing scrolls.
  if (top >= 1) grd->scrollToItem(grd->item(top - 1, kLetters), QAbstractItemView::PositionAtTop);
  grd->setCurrentCell(row, kLetters);
  // Set before the editing starts, because the blank row stays in the grid even if the edit is
  // dropped with Esc. Unload then refuses to save until the row is filled in or deleted.
  changed_ = true;
  editCell();
}

void FrmRubros::deleteCategory() {
  const int row = grd->currentRow();
  if (row < 0) return;
  // The second button, No, is the default, so a hasty Enter keeps the row.
  if (Prompt::MsgBox(QStringLiteral("Eliminar el rubro seleccionado?"), vbQuestion + vbYesNo + vbDefaultButton2) !=
      vbYes)
    return;
  grd->removeRow(row);
  changed_ = true;
}

void FrmRubros::editCell() {
  const int row = grd->currentRow();
  const int col = grd->currentColumn();
  if (row < 0 || col < 0) return;
  // The limit is set before the text, so a longer cell text is cut to 2 letters or 43 characters
  // as it enters the box.
  Text1->setMaxLength(col == kLetters ? 2 : kNameLength);
  Text1->setText(cellText(grd, row, col));
  const QRect cell = grd->visualRect(grd->model()->index(row, col));
  // visualRect counts from the grid's viewport while the box is a child of the window, hence the
  // mapping. One pixel up and left lets the box cover the cell's border lines.
  const QPoint topLeft = grd->viewport()->mapTo(this, cell.topLeft()) - QPoint(1, 1);
  Text1->setGeometry(QRect(topLeft, QSize(cell.width() + 1, cell.height())));
  // While the grid is disabled the user cannot move to another cell, so acceptEditing can rely on
  // the current row and column still being the ones opened here.
  grd->setEnabled(false);
  Text1->setEnabled(true);
  Text1->show();
  Text1->raise();
  Text1->setFocus();
  Text1->selectAll();
}

void FrmRubros::endEditing() {
  Text1->setEnabled(false);
  Text1->hide();
  grd->setEnabled(true);
  grd->setFocus();
}

bool FrmRubros::refusedLetters(const QString& letters) {
  // The rows come from the grid, not from the box: the row being edited still shows its old
  // letters here. UsedBy answers with an index into this list, or a negative number when the
  // letters are free.
  const QList<Category> rows = Rows();
  const int used = CategoryFile::UsedBy(rows, letters, grd->currentRow());
  if (used >= 0) {
    Prompt::MsgBox(QStringLiteral("Estas letras de guía ya están siendo utilizadas por el rubro: ") + rows[used].name +
                   QLatin1Char('.'));
    return true;
  }
  if (CategoryFile::IsReserved(letters)) {
    Prompt::MsgBox(
        QStringLiteral("Estas letras de guía están reservadas por el sistema y no pueden ser utilizadas."));
    return true;
  }
  return false;
}

// Refused letters stay in the box, in upper case and selected for retyping, and the grid is left
// as it was. Accepted letters lead straight on to the name of the same row; an accepted name ends
// the editing.
void FrmRubros::acceptEditing() {
  const int row = grd->currentRow();
  const int col = grd->currentColumn();
  if (col == kLetters && refusedLetters(Text1->text())) {
    Text1->setText(Text1->text().toUpper());
    Text1->selectAll();
    return;
  }
  grd->item(row, col)->setText(Text1->text().toUpper());
  endEditing();
  changed_ = true;
  if (col == kLetters) {
    grd->setCurrentCell(row, kName);
    editCell();
  }
}

int FrmRubros::firstIncompleteRow(int& emptyColumn) const {
  for (int r = 0; r < grd->rowCount(); ++r) {
    const bool noLetters = Vb::Trim(cellText(grd, r, kLetters)).isEmpty();
    const bool noName = Vb::Trim(cellText(grd, r, kName)).isEmpty();
    if (noLetters || noName) {
      // When both cells are blank the name is reported. With no incomplete row emptyColumn keeps
      // the caller's value.
      emptyColumn = noName ? kName : kLetters;
      return r;
    }
  }
  return -1;
}

bool FrmRubros::Unload() {
  if (!changed_) return true;
  const int answer = Prompt::MsgBox(QStringLiteral("Desea Ud. guardar los cambios?"), vbQuestion + vbYesNoCancel);
  if (answer == vbCancel) return false;
  if (answer == vbNo) {
    // A further close of the same window then passes without the question.
    changed_ = false;
    return true;
  }
  int emptyColumn = kName;
  const int incomplete = firstIncompleteRow(emptyColumn);
  if (incomplete >= 0) {
    grd->setCurrentCell(incomplete, kLetters);
    Prompt::MsgBox(QStringLiteral("No se ha introducido el texto para este rubro."), vbCritical);
    grd->setCurrentCell(incomplete, emptyColumn);
    // Opened after the message box has gone, as the text box needs the keyboard focus.
    editCell();
    return false;
  }
  saveAndRestart();
  return false;  // only when the file could not be written
}

void FrmRubros::saveAndRestart() {
  const QList<Category> rows = Rows();
  try {
    CategoryFile::Write(rows);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmRubros")), vbCritical);
    // Nothing in M1 has been touched yet and changed_ is still true, so the window stays open with
    // its rows and the next close asks again.
    return;
  }
  // The word list is made from the names in memory, which the restart would only
  // refresh after it had been written.
  M1.RubroCount = int16_t(rows.size());
  // Names count from 1: two rows give a list of three strings, the first of them blank. FrmSelRubr
  // reads the list from index 1 to RubroCount.
  M1.RubroNames = QStringList{QString()};
  for (const Category& c : rows) M1.RubroNames.append(Vb::Trim(c.name));
  try {
    MODULE1::Save_F1List();
  } catch (const VbError& e) {
    // A failed word list is reported but does not stop the restart, as the category file is
    // already written.
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmRubros (F1List)")), vbCritical);
  }
  MODULE1::Restart_App();
}

void FrmRubros::reject() { close(); }

void FrmRubros::closeEvent(QCloseEvent* event) {
  if (!Unload()) return event->ignore();
  event->accept();
  QDialog::reject();  // ends a modal run; reject() itself would ask again
}

void FrmRubros::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}
