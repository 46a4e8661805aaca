/*
 * Lets the user give a code to each selection list file and print the numeric codes as barcodes.
 * The constructor builds the controls, then fills the grid from the folder's files and the stored
 * pairs. The grid's text is the working copy: a click in the code column lays a text box over the
 * cell, the key that ends the edit updates the cell, and saving and printing read the cells back.
 * The pairs are written on Aceptar, so Cancelar drops the edits simply by closing.
 */
#include "printing/FrmTablaPrec2.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include "controls/FlexGrid.h"
#include "controls/ImgBarCode.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "printing/PriceTableFile.h"
#include "windows/WindowLook.h"

namespace {

constexpr int kGridWidth = 5955;
constexpr int kRowHeight = 285;
constexpr int kBarcodePitch = 2000;  // from one barcode to the next, downwards
constexpr int kBarcodeLeft = 2000;
constexpr int kBarHeight = 1000;
constexpr int kModule = 29;

// The selection list files the price checker opens as tables: those of the folder where
// it looks for them, sorted as a file list shows them.
QStringList listFiles() {
  // A folder that does not exist gives an empty list, and the window then opens with no rows below
  // the fixed one.
  return QDir(PathMapper::ToLocal(PriceTableFile::Folder()))
      .entryList({QStringLiteral("*.sel")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

FrmTablaPrec2::FrmTablaPrec2(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmTablaPrec2"));
  setWindowTitle(QStringLiteral(" Tablas de Precios para PriceLookUp"));
  setFixedSize(px(6195), px(4305));
  Label1 = Twips::Place(
      new QLabel(QStringLiteral("Seleccione la columna de la derecha para asignar un código de barras o una tecla de "
                                "función (F1 a F12) a cualquier lista de Artículos Seleccionados para convertirlo en "
                                "una Tabla de Precios activable en modo PriceLookUp."),
                 this),
      QStringLiteral("Label1"), {315, 120, 5595, 615});
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette blue = Label1->palette();
  blue.setColor(QPalette::WindowText, Vb::ColorFromVb(0xFF0000));
  Label1->setPalette(blue);
  Grd = Twips::Place(new FlexGrid(this, QStringLiteral("Grd"), 0), QStringLiteral("Grd"), {135, 780, kGridWidth, 2955});
  Grd->SetCols(2);
  Grd->SetRows(1);
  for (int col : {0, 1}) Grd->SetTextMatrix(0, col, QString());  // the fixed row carries no headings
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->verticalHeader()->setDefaultSectionSize(px(kRowHeight));
  // The table widget counts its rows from 0 below the header, while the grid's text calls count
  // the fixed row as 0, so a click on the first list arrives as 0 and is passed on as 1.
  connect(Grd, &QTableWidget::cellClicked, this, [this](int row, int column) { Grd_Click(row + 1, column); });
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, true));
  Text1->hide();
  Text1->installEventFilter(this);
  const std::array<const char*, 3> captions = {"Aceptar", "Cancelar", "Imprimir"};
  const std::array<QRect, 3> places = {QRect{2445, 3900, 1455, 315}, QRect{4125, 3900, 1455, 315},
                                       QRect{720, 3900, 915, 315}};
  for (int i = 0; i < 3; ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[i]), this),
                               QStringLiteral("Command1_%1").arg(i), places[size_t(i)]);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    Command1[i]->setAutoDefault(false);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Bar = new Vendal::ImgBarCode(this);
  Bar->setObjectName(QStringLiteral("Bar"));
  Bar->hide();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmTablaPrec2::ShowModal(QWidget* parent) {
  // The guarded pointer turns null if the window is deleted while it is shown, and the test below
  // then leaves it alone.
  QPointer<FrmTablaPrec2> window = new FrmTablaPrec2(parent);
  Modal::ShowModal(window);
  if (window && WindowRegistry::IsLoaded(window)) WindowRegistry::Unload(window);
}

void FrmTablaPrec2::Form_Load() {
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1);
  // Seven tenths of the width, rounded: 5955 * 7 + 5 = 41690, divided by 10 gives 4169. The code
  // column gets 5955 - 4169 - 240 = 1546.
  const int nameWidth = (kGridWidth * 7 + 5) / 10;
  Grd->SetColWidth(0, nameWidth);
  Grd->SetColWidth(1, kGridWidth - nameWidth - 240);
  const QStringList names = listFiles();
  Grd->SetRows(int(names.size()) + 1);
  for (int row = 1; row <= names.size(); ++row) Grd->SetTextMatrix(row, 0, names[row - 1]);
  // Stays empty when the read fails, so the lists are still shown, without codes, after the
  // message.
  QList<PriceTableFile::Pair> pairs;
  try {
    pairs = PriceTableFile::Read();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmTablaPrec2.Form_Load")), vbExclamation);
  }
  // Names are matched exactly, case included. A pair whose file is no longer in the folder finds
  // no row and is not shown.
  for (const PriceTableFile::Pair& pair : pairs)
    for (int row = 1; row < Grd->Rows(); ++row)
      if (Grd->TextMatrix(row, 0) == pair.name) Grd->SetTextMatrix(row, 1, pair.key);
}

void FrmTablaPrec2::Grd_Click(int row, int column) {
  if (column != 1 || row < 1) return;
  editedRow_ = row;
  // The rectangle is in viewport coordinates but Text1 is a child of the dialog, so its corner has
  // to be mapped.
  const QRect cell = Grd->visualRect(Grd->model()->index(row - 1, 1));
  const QPoint topLeft = Grd->viewport()->mapTo(this, cell.topLeft());
  Text1->setGeometry(topLeft.x(), topLeft.y() - 1, cell.width(), Grd->rowHeight(0));
  // The editor starts blank, not with the old code: Return straight away clears the cell, while
  // Esc keeps what it held.
  Text1->clear();
  for (int i : {0, 1}) Command1[i]->setEnabled(false);
  // With the grid disabled the user cannot click another cell, so editedRow_ and the box's place
  // hold until endEditing.
  Grd->setEnabled(false);
  Text1->show();
  Text1->setFocus();
}

// Return stores the text as typed, a function key stores its own text in place of anything typed,
// and Esc stores nothing. Other keys leave the edit open.
void FrmTablaPrec2::Text1_KeyDown(int16_t KeyCode) {
  if (KeyCode == KeyCodes::vbKeyReturn) {
    Grd->SetTextMatrix(editedRow_, 1, Text1->text());
  } else if (KeyCode >= KeyCodes::vbKeyF1 && KeyCode <= KeyCodes::vbKeyF12) {
    Grd->SetTextMatrix(editedRow_, 1, PriceTableFile::FunctionKeyText(KeyCode));
  } else if (KeyCode != KeyCodes::vbKeyEscape) {
    return;
  }
  endEditing();
}

void FrmTablaPrec2::endEditing() {
  Text1->hide();
  Grd->setEnabled(true);
  for (int i : {0, 1}) Command1[i]->setEnabled(true);
  Grd->setFocus();
}

bool FrmTablaPrec2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::KeyPress) {
    const int16_t code = KeyCodes::KeyCode(*static_cast<QKeyEvent*>(event));
    // These must stay the keys Text1_KeyDown acts on: one missing here would be left to the line
    // edit, and one added here alone would be swallowed without effect.
    const bool ends = code == KeyCodes::vbKeyReturn || code == KeyCodes::vbKeyEscape ||
                      (code >= KeyCodes::vbKeyF1 && code <= KeyCodes::vbKeyF12);
    if (ends) {
      Text1_KeyDown(code);
      return true;  // neither the dialog's Esc nor its default button see it
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmTablaPrec2::Command1_Click(int Index) {
  switch (Index) {
    case 0:
      if (storeTables()) close();
      return;
    case 1: close(); return;
    default: printBarcodes(); return;
  }
}

// Two lists with one code would leave the second unreachable on the checker, which opens
// the first; the file is written only when every code is its list's own.
bool FrmTablaPrec2::storeTables() {
  QList<PriceTableFile::Pair> pairs;
  for (int row = 1; row < Grd->Rows(); ++row) pairs.append({Grd->TextMatrix(row, 0), Grd->TextMatrix(row, 1)});
  if (const auto repeated = PriceTableFile::RepeatedKey(pairs)) {
    Prompt::MsgBox(QStringLiteral("Las listas %1 y %2 tienen el mismo código. Asigne un código distinto a cada lista.")
                       .arg(repeated->first, repeated->second),
                   vbExclamation);
    return false;
  }
  try {
    PriceTableFile::Write(pairs);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmTablaPrec2.Aceptar")), vbExclamation);
    return false;  // the codes stay on show, to be stored once the folder is reachable
  }
  return true;
}

// One barcode every 2000 twips down the page, its list's name under the bars; a barcode
// that would pass the page's printable height starts the next page.
void FrmTablaPrec2::printBarcodes() {
  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  try {
    Printer.setFontSize(14);
    Printer.setFontBold(true);
    Printer.setCurrentY(900);
    int onPage = 0;
    for (int row = 1; row < Grd->Rows(); ++row) {
      const QString key = Grd->TextMatrix(row, 1);
      // A skipped row takes up no place, since onPage counts printed barcodes, not rows.
      if (!PriceTableFile::IsPrintedKey(key)) continue;
      // Tests where the next barcode's space would end: with a printable height of 15000 the
      // seventh ends at 14000 and stays, while the eighth would end at 16000 and moves on. The
      // first barcode of a page is exempt, so a very short page cannot cause a blank one.
      if (onPage > 0 && (onPage + 1) * kBarcodePitch > Printer.ScaleHeight()) {
        Printer.NewPage();
        onPage = 0;
      }
      const int top = onPage * kBarcodePitch;
      Bar->setValue(key);
      Bar->Imprimir(int16_t(kBarcodeLeft), int16_t(top), int16_t(kBarHeight), int16_t(kModule), true);
      Printer.setCurrentY(top + kBarHeight);  // the name goes under the bars, whether printed or not
      Printer.Print(QStringLiteral("\n"));
      Printer.setCurrentY(Printer.CurrentY() - 300);
      Printer.setCurrentX(kBarcodeLeft);
      Printer.Print(PriceTableFile::PrintedName(Grd->TextMatrix(row, 0)));
      ++onPage;
    }
    Printer.EndDoc();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmTablaPrec2.Imprimir")), vbExclamation);
  }
}

void FrmTablaPrec2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
