/*
 * Shows the first 24 departments as rows of boxes and, when the window closes, offers to write the
 * edits back. The constructor builds the rows, fills them from M1.Dptos and clears the change
 * marks that the filling set. From then on a change to a box marks the window and its row. Escape
 * and the close box both lead to closeEvent, which asks only when something is marked and stays
 * open on a cancel or a failed save. Saving works on a copy of the table, writes the file, and
 * replaces the table in memory only after the write succeeded.
 */
#include "catalogue/FrmDepts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "catalogue/DepartmentEditing.h"
#include "core/Amounts.h"
#include "core/F1List.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "platform/KeyHold.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "windows/WindowLook.h"

using DepartmentEditing::ProperCase;

namespace {

constexpr int kRowHeight = 24;  // 360 twips
// Number, name, preset, negative flag, highest amount and VAT class: the heading panels
// take the widths of the columns under them.
constexpr std::array<int, 6> kColumnWidths{36, 158, 76, 60, 76, 92};
// Used between the headings and between the grid's cells alike, so that the two stay aligned.
constexpr int kColumnGap = 4;
const QString kFreeDescription = QStringLiteral("Descripción Libre");
const QString kPreset = QStringLiteral("Preset");
const QString kHighest = QStringLiteral("Máximo");

QString moneyText(float value) { return Amounts::MoneyText(Amounts::FromSingle(value)); }

// The preset and the highest amount are Singles of the department record.
TypedNumber::Field amountField(const QString& name, int row) {
  // Rows count from 0 and departments from 1, so row 2 gives the name "Preset del departamento 3".
  return {.name = name + QStringLiteral(" del departamento ") + QString::number(row + 1),
          .store = TypedNumber::Store::Single};
}

// A figure the record holds is shown again in the money format; any other text stays, for
// the save to refuse.
void reformatAmount(QLineEdit* box, const TypedNumber::Field& field) {
  if (const std::optional<double> amount = TypedNumber::Figure(box->text(), field))
    box->setText(Amounts::MoneyText(*amount));
}

// The department whose name the start-up replaced for this run (0 none).
int paymentOnAccountDepartment() {
  // The range is tested on the double, before the cast, so a huge figure cannot overflow the int.
  // A fraction is cut off: 5.7 means department 5, while 0.5 is below 1 and means none.
  const double d = Vb::Val(MODULE1::GetSett(QStringLiteral("KeyDptoPagoAct"), 2));
  return d >= 1 && d <= DepartmentTable::kCount ? int(d) : 0;
}

}  // namespace

FrmDepts::FrmDepts(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmDepts"));
  setWindowTitle(QStringLiteral("Modificar Propiedades de Departamentos:"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(566, 273);  // 8490 x 4095 twips
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  header->setSpacing(kColumnGap);
  header->setContentsMargins(3, 0, 0, 0);  // the frame's border and the rows' margin
  int column = 0;
  for (const char* caption : {"Dpto:", "Descripción:", "Preset:", "Negativo:", "Máximo", "Iva"}) {
    auto* panel = new QLabel(QString::fromUtf8(caption), this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The captions stand in the order of kColumnWidths; a new column needs an entry in both, and
    // in the cells of buildRows().
    panel->setFixedWidth(kColumnWidths[column++]);
    header->addWidget(panel);
  }
  header->addStretch();
  layout->addLayout(header);
  auto* frame = new QScrollArea(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  // buildRows() returns a widget without a parent; the scroll area takes ownership of it here. Its
  // layout is already complete by then, which QScrollArea needs to show it properly.
  frame->setWidget(buildRows());
  frame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frame->verticalScrollBar()->setSingleStep(kRowHeight);
  // A page is ten rows, 10 * 24 = 240 pixels, and a single step is one row.
  frame->verticalScrollBar()->setPageStep(10 * kRowHeight);
  layout->addWidget(frame);
  fillRows();
  // Filling the boxes goes through the same signals as typing, so both marks must be cleared after
  // fillRows(); otherwise an untouched window would ask to save.
  changed_ = false;
  rowChanged_.fill(false);
  MODULE1::CenterForm(this);
}

// Row i of each array belongs to department i + 1. The signals are connected here, before the rows
// are filled.
QWidget* FrmDepts::buildRows() {
  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("Picture1"));
  auto* grid = new QGridLayout(rows);
  grid->setVerticalSpacing(0);
  grid->setHorizontalSpacing(kColumnGap);
  grid->setContentsMargins(2, 0, 2, 0);
  const QStringList vatItems = DepartmentEditing::VatClassItems();
  const QFont fixed(QStringLiteral("Fixedsys"), 9);
  for (int i = 0; i < kRows; ++i) {
    LblDpto[i] = new QLabel(QString::number(i + 1), rows);
    LblDpto[i]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    txtCaption[i] = new QLineEdit(rows);
    txtCaption[i]->setMaxLength(20);
    txtPreset[i] = new QLineEdit(rows);
    txtHalo[i] = new QLineEdit(rows);
    chkNeg[i] = new QCheckBox(rows);
    Combo1[i] = new QComboBox(rows);
    Combo1[i]->addItems(vatItems);
    for (QLineEdit* box : {txtCaption[i], txtPreset[i], txtHalo[i]}) {
      box->setFont(fixed);
      box->installEventFilter(this);
      // textChanged also fires when code sets the text, so the tidying done on leaving a box marks
      // the row too if it alters the text.
      connect(box, &QLineEdit::textChanged, this, [this, i] { markChanged(i); });
    }
    txtPreset[i]->setAlignment(Qt::AlignRight);
    txtHalo[i]->setAlignment(Qt::AlignRight);
    Combo1[i]->setFont(fixed);
    chkNeg[i]->installEventFilter(this);
    // clicked comes from the user alone; the setChecked() of fillRows() does not raise it.
    connect(chkNeg[i], &QCheckBox::clicked, this, [this, i] { markChanged(i); });
    connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { markChanged(i); });
    const QList<QWidget*> cells{LblDpto[i], txtCaption[i], txtPreset[i], chkNeg[i], txtHalo[i], Combo1[i]};
    for (int c = 0; c < cells.size(); ++c) {
      // The row index is appended from 0, so the caption box of department 1 is named txtCaption0.
      cells[c]->setObjectName(QStringList{"LblDpto", "txtCaption", "txtPreset", "chkNeg", "txtHalo", "Combo1"}[c] +
                              QString::number(i));
      cells[c]->setFixedSize(kColumnWidths[c], kRowHeight);
      grid->addWidget(cells[c], i, c);
    }
  }
  return rows;
}

void FrmDepts::fillRows() {
  for (int i = 0; i < kRows; ++i) {
    const DepartmentRecord& d = M1.Dptos[i + 1];
    txtCaption[i]->setText(DepartmentEditing::ShownName(d.Descripcion));
    txtPreset[i]->setText(moneyText(d.Preset));
    chkNeg[i]->setChecked(d.Negativo);
    txtHalo[i]->setText(moneyText(d.Halo));
    // A class outside 0 to 9 shows no entry and is kept unless the user picks one.
    Combo1[i]->setCurrentIndex(d.Iva >= 0 && d.Iva <= 9 ? d.Iva : -1);
  }
  // Department 1 has a fixed name, and its preset and negative flag are locked. Its highest amount
  // and VAT class remain editable.
  txtCaption[0]->setText(kFreeDescription);
  txtCaption[0]->setEnabled(false);
  txtPreset[0]->setEnabled(false);
  chkNeg[0]->setEnabled(false);
}

// The window's mark decides whether closing asks; the row's mark tells saveRows() whether the
// payment-on-account department was edited.
void FrmDepts::markChanged(int row) {
  changed_ = true;
  rowChanged_[row] = true;
}

bool FrmDepts::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // The selection waits for the next turn of the event loop, because the mouse press that gave
    // the focus would otherwise place the cursor afterwards and undo it.
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // The bar beside the check box shows that it has the focus; it is removed when the focus
    // leaves.
    if (auto* check = qobject_cast<QCheckBox*>(watched)) check->setText(QStringLiteral("|"));
  } else if (event->type() == QEvent::FocusOut) {
    for (int i = 0; i < kRows; ++i) {
      if (watched == txtCaption[i]) txtCaption[i]->setText(ProperCase(txtCaption[i]->text()));
      if (watched == txtPreset[i]) reformatAmount(txtPreset[i], amountField(kPreset, i));
      if (watched == txtHalo[i]) reformatAmount(txtHalo[i], amountField(kHighest, i));
      if (watched == chkNeg[i]) chkNeg[i]->setText({});
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmDepts::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The caption of row 0 is disabled and cannot take the focus, so editing starts at department 2.
  txtCaption[1]->setFocus();
}

void FrmDepts::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}

// Routed through close() so that Escape meets the question in closeEvent() and does not just hide
// the dialog.
void FrmDepts::reject() { close(); }

void FrmDepts::closeEvent(QCloseEvent* event) {
  if (changed_ && !confirmClosing()) return event->ignore();
  // Cleared before the dialog ends, so that closing again does not repeat the question.
  changed_ = false;
  event->accept();
  QDialog::reject();  // ends a modal run; reject() itself would ask again
}

bool FrmDepts::confirmClosing() {
  const int answer = Prompt::MsgBox(
      QStringLiteral("Las propiedades de Departamentos han cambiado. Desea Ud. guardar los cambios?"),
      vbQuestion + vbYesNoCancel, QStringLiteral("Vendal"));
  if (answer == vbCancel) return false;
  // No closes without saving; Yes closes only if saveRows() succeeds.
  return answer != vbYes || saveRows();
}

bool FrmDepts::saveRows() {
  // A refused amount keeps every edit of the window; its box is brought into view, selected.
  DepartmentTable table = M1.Dptos;
  // Both amounts of all rows are checked in a pass of their own, so a refusal returns before
  // anything is written. The amount pointers lead into the local copy, not into M1.Dptos.
  for (int i = 0; i < kRows; ++i) {
    DepartmentRecord& d = table[i + 1];
    for (const auto& [box, field, amount] : {std::tuple{txtPreset[i], kPreset, &d.Preset},
                                             std::tuple{txtHalo[i], kHighest, &d.Halo}}) {
      const std::optional<double> figure = TypedNumber::Take(box, amountField(field, i));
      if (!figure) {
        findChild<QScrollArea*>(QStringLiteral("Frame1"))->ensureWidgetVisible(box);
        return false;
      }
      *amount = float(*figure);
    }
  }
  for (int i = 0; i < kRows; ++i) {
    DepartmentRecord& d = table[i + 1];
    d.Descripcion = DepartmentEditing::StoredName(txtCaption[i]->text());
    d.Negativo = chkNeg[i]->isChecked();
    if (Combo1[i]->currentIndex() >= 0) d.Iva = int16_t(Combo1[i]->currentIndex());
  }
  // Departments 25 and 26 have no row in the window; each save sets their name and negative flag
  // again.
  for (const auto& [number, name] : {std::pair{25, "Descuentos por Art."}, std::pair{26, "Descuentos al Total"}}) {
    table[number].Negativo = true;
    table[number].Descripcion = QString::fromLatin1(name);
  }
  // The start-up renamed the payment-on-account department for this run only; the file
  // keeps the shop's own department unless the user edited its row.
  const int payment = paymentOnAccountDepartment();
  // With the setting at 5 and row index 4 unmarked, 5 is passed to SaveDepartments(); once that
  // row is edited, 0 is passed and its record is treated like the others.
  const bool keepFileRecord = payment >= 1 && payment <= kRows && !rowChanged_[payment - 1];
  try {
    DepartmentEditing::SaveDepartments(table, keepFileRecord ? payment : 0);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmDepts")), vbCritical, QStringLiteral("Vendal"));
    // M1.Dptos is still as it was, and returning false keeps the window open with its edits.
    return false;
  }
  // The run's own record is taken back from memory over the one rebuilt from the boxes. This must
  // come before the next line replaces M1.Dptos.
  if (keepFileRecord) table[payment] = M1.Dptos[payment];
  M1.Dptos = table;
  try {
    MODULE1::Save_F1List();
  } catch (const VbError& e) {
    // The departments are already written and in memory by now, so a failure here is reported but
    // does not hold the window open.
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmDepts (F1List)")), vbCritical, QStringLiteral("Vendal"));
  }
  if (parentWidget()) KeyHold::BroughtForward(*parentWidget());
  return true;
}
