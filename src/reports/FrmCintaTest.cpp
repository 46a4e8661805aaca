#include "reports/FrmCintaTest.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <algorithm>

#include "controls/TextRows.h"
#include "core/DataControl.h"
#include "core/Database.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int kSearchHour = 0;
constexpr int kSearchDay = 1;
constexpr int kSearchNumber = 2;
constexpr int kSearchProduct = 3;
constexpr int kSearchTotal = 4;
constexpr int kSearchCustomer = 5;
constexpr int16_t kKeyB = 66;
constexpr int16_t kKeyM = 77;
constexpr int16_t kKeyF3 = KeyCodes::vbKeyF1 + 2;
constexpr int kLinesInView = 20;

// Only the printed line is shown: the tape's other columns (the date the purge reads) would
// cost a year of tape as much again to read.
const QString kTapeQuery = QStringLiteral("Select Main.Linea From Main Order By Main.Indice");
const QString kReceiptHeader = QStringLiteral("P.V.");
const QString kReceiptNumberMark = QStringLiteral("No.T.");

// A search the user can choose: its prompt and the values it accepts (a product text is
// checked apart).
struct SearchKind {
  const char* caption;
  const char* prompt;
  const char* field;  // its name in the refusal of a text that is no number
  double lowest;
  double highest;
};

const std::array<SearchKind, 6> kKinds = {{
    {"Por &hora...", "Indique la hora a buscar: (0 - 23)", "Hora", 0, 23},
    {"Por &fecha...", "Indique la fecha a buscar: (1 - 31)", "Fecha", 1, 31},
    {"Por &número de documento...", "Indique el número de documento a buscar:", "Número de documento", 0, 99999999},
    {"Por &producto...", "Indique algunas letras de la descripción del producto a buscar:", "", 0, 0},
    {"Por &importe total...", "Indique el importe total del documento a buscar:", "Importe total", 1, 99999},
    {"Por  nú&mero de cliente...", "Indique el número de cliente a buscar:", "Número de cliente", 200, 9999},
}};

// The figure a total line ends with, read whole, however wide (a total of 12500000.00 is
// no 2500000.00): the digits, point and sign at the line's end.
Vb::Currency figureAtEnd(const QString& line) {
  qsizetype start = line.size();
  while (start > 0 && (line[start - 1].isDigit() || line[start - 1] == u'.' || line[start - 1] == u'-')) --start;
  return Vb::Currency::fromDouble(Vb::Val(line.mid(start)));
}

// The place of the archive of issued documents: the master's when this station prints
// on another station's printer.
QString archivePath() { return SaleRecords::ComprobantesPath(); }

}  // namespace

FrmCintaTest::FrmCintaTest(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmCintaTest"));
  setAttribute(Qt::WA_DeleteOnClose);
  buildWindow();
  buildMenu();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

FrmCintaTest::~FrmCintaTest() = default;

// ---- Layout ---------------------------------------------------------------------------

void FrmCintaTest::buildWindow() {
  setWindowTitle(QStringLiteral("Cinta Testigo Virtual"));
  paper = Twips::Place(new QTableView(this), QStringLiteral("paper"), {75, 60, 5310, 5655});
  paper->setEditTriggers(QAbstractItemView::NoEditTriggers);
  paper->setSelectionMode(QAbstractItemView::SingleSelection);
  paper->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  paper->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  paper->horizontalHeader()->hide();
  paper->verticalHeader()->hide();
  paper->setShowGrid(false);
  paper->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  paper->verticalHeader()->setDefaultSectionSize(paper->fontMetrics().height() + 2);
  paper->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(paper, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { mnuMain->popup(paper->viewport()->mapToGlobal(at)); });
  Data1 = new DataControl(QStringLiteral("Data1"), this);
}

void FrmCintaTest::buildMenu() {
  mnuMain = new QMenu(this);
  mnuMain->setObjectName(QStringLiteral("mnuMain"));
  QMenu* search = mnuMain->addMenu(QStringLiteral("Buscar"));
  mnuBusq[0] = search->menuAction();
  for (int k = 0; k < int(kKinds.size()); ++k) {
    mnuKind[k] = search->addAction(QString::fromUtf8(kKinds[k].caption));
    connect(mnuKind[k], &QAction::triggered, this, [this, k] { mnuKind_Click(k); });
  }
  // F3 reaches the grid as a key; the menu only shows it.
  mnuBusq[1] = mnuMain->addAction(QStringLiteral("Buscar &siguiente\tF3"));
  connect(mnuBusq[1], &QAction::triggered, this, [this] { mnuBusq_Click(1); });
}

// ---- Load, activation, closing --------------------------------------------------------

void FrmCintaTest::Form_Load() {
  MODULE1::CenterForm(this);
  const int gridWidth = (M1.ReceiptWidth + 2) * 120 + 270;
  setFixedSize(px(gridWidth + 240), px(5805));
  paper->resize(px(gridWidth), paper->height());
  // A year of tape is near a million lines: the grid shows their texts, kept in one block,
  // with no item or record of each line's own.
  Lines = new TextRows(1, this);
  try {
    Data1->DatabaseName = SaleRecords::CintaTestigoPath();  // where this station's receipts write it
    Data1->RecordSource = kTapeQuery;
    Data1->EachRecord([this](const QSqlQuery& line) { Lines->Add(line.value(0).toString()); });
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral("en frmcintatest.form_load")), vbOKOnly);
  }
  paper->setModel(Lines);
  paper->setColumnWidth(0, paper->width());
}

bool FrmCintaTest::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate && !activated_) Form_Activate();
  return handled;
}

void FrmCintaTest::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}

// The newest lines are in view, the newest current. Message and input boxes of the
// window give the activation back without it being a new one.
void FrmCintaTest::Form_Activate() {
  activated_ = true;
  const int rows = rowCount();
  if (rows == 0) return;  // an empty tape has nothing to scroll to
  setTopRow(std::max(rows - kLinesInView, 0));
  setCurrentRow(rows - 1);
}

void FrmCintaTest::closeEvent(QCloseEvent* event) {
  if (!closed_) MODULE1::Play_Sound(14);  // a window already gone is not closed again
  closed_ = true;
  QDialog::closeEvent(event);
}

void FrmCintaTest::leave() {
  if (unloading_) return;
  unloading_ = true;
  WindowRegistry::Unload(this);
}

// ---- Keys -----------------------------------------------------------------------------

void FrmCintaTest::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (KeyCode == KeyCodes::vbKeyReturn) {
    KeyCode = 0;
    openReceipt();
    return;
  }
  if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    // The sales window writes through its own bindings, checked again on the tape as it now is.
    FrmMain& main = FrmMain::Instance();
    ResumeNext([&] { main.DataZ1->Refresh(); });
    ResumeNext([&] { main.DataZ1b->Refresh(); });
    leave();
    return;
  }
  paper_KeyDown(KeyCode, Shift);  // the grid is the window's only control
}

void FrmCintaTest::paper_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (Shift == KeyCodes::kCtrlMask && (KeyCode == kKeyM || KeyCode == kKeyB)) {
    KeyCode = 0;
    mnuMain->popup(mapToGlobal(QPoint(width() / 2, height() / 3)));
  } else if (KeyCode == kKeyF3 && Shift == 0) {
    KeyCode = 0;
    mnuBusq_Click(1);
  }
}

// ---- Searching ------------------------------------------------------------------------

void FrmCintaTest::mnuKind_Click(int Index) {
  const SearchKind& kind = kKinds.at(Index);
  const QString answer = Prompt::InputBox(QString::fromUtf8(kind.prompt));
  if (Index == kSearchProduct) {
    if (answer.isEmpty()) return;
    searchText_ = answer;
  } else {
    const std::optional<double> typed = TypedNumber::Take(answer, {QString::fromUtf8(kind.field)});
    if (!typed) return;
    const double value = *typed;
    if (value < kind.lowest || value > kind.highest) {
      Prompt::MsgBox(QStringLiteral("Valor incorrecto."), vbCritical);
      return;
    }
    searchNumber_ = value;
    if (Index == kSearchCustomer) searchText_ = Vb::Left(Vb::CStr(value), 3);
  }
  searchKind_ = Index;
  setCurrentRow(rowCount() - 1);
  wrapped_ = false;
  Search_Tape();
}

void FrmCintaTest::mnuBusq_Click(int Index) {
  if (Index != 1 || searchKind_ == kSearchNumber) return;  // a receipt number is found once
  const int above = currentRow() - 1;
  if (above >= 0) setCurrentRow(above);
  if (searchKind_ != -1) searchFrom(above);
}

void FrmCintaTest::Search_Tape() { searchFrom(currentRow()); }

void FrmCintaTest::searchFrom(int row) {
  if (searchKind_ == -1) return;
  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  for (;;) {
    for (; row >= 0; --row)
      if (matches(lineAt(row))) {
        showMatch(row);
        return;
      }
    if (wrapped_) {
      Prompt::MsgBox(
          QStringLiteral("La búsqueda ha concluído. Se ha revisado toda la Cinta Testigo disponible."),
          vbInformation);
      searchKind_ = -1;
      return;
    }
    if (Prompt::MsgBox(QStringLiteral("Se ha terminado de buscar en la cinta testigo. Desea Ud. empezar a buscar "
                                      "desde la última fila nuevamente?"),
                       vbQuestion | vbYesNo) != vbYes) {
      searchKind_ = -1;
      return;
    }
    wrapped_ = true;
    row = rowCount() - 1;
  }
}

bool FrmCintaTest::matches(const QString& line) const {
  switch (searchKind_) {
    case kSearchHour:
      return Vb::Mid(line, 23, 9) == QStringLiteral("HORA : ") + Vb::Format(searchNumber_, QStringLiteral("00"));
    case kSearchDay:
      return Vb::Left(line, 10) == QStringLiteral("FECHA : ") + Vb::Format(searchNumber_, QStringLiteral("00"));
    case kSearchNumber:
      return Vb::Mid(line, 14, 13) == kReceiptNumberMark + Vb::Format(searchNumber_, QStringLiteral("00000000"));
    case kSearchProduct:
      return Vb::Left(line, 20).contains(searchText_, Qt::CaseInsensitive);
    case kSearchTotal:
      return Vb::Left(line, 5) == QStringLiteral("TOTAL") && figureAtEnd(line) == Vb::Currency::fromDouble(searchNumber_);
    case kSearchCustomer:
      return Vb::Left(line, 8) == QStringLiteral("Cli.(") + searchText_;
    default:
      return false;
  }
}

void FrmCintaTest::showMatch(int row) {
  if (searchKind_ >= kSearchProduct) {
    const int first = receiptStart(row);
    setCurrentRow(first);
    setTopRow(first);
  } else {
    setCurrentRow(row);
    setTopRow(searchKind_ == kSearchHour ? std::max(row - 1, 0) : row);
  }
  MODULE1::Play_Sound(0);
}

// The first line of the receipt that holds `row`: the nearest "P.V." line at or above it.
int FrmCintaTest::receiptStart(int row) const {
  for (; row > 0; --row)
    if (lineAt(row).startsWith(kReceiptHeader)) return row;
  return 0;
}

QString FrmCintaTest::lineAt(int row) const { return Lines->Text(row, 0).toString(); }

int FrmCintaTest::rowCount() const { return Lines->rowCount(); }

int FrmCintaTest::currentRow() const { return paper->currentIndex().row(); }

void FrmCintaTest::setCurrentRow(int row) { paper->setCurrentIndex(Lines->index(row, 0)); }

void FrmCintaTest::setTopRow(int row) {
  if (row >= 0 && row < rowCount()) paper->scrollTo(Lines->index(row, 0), QAbstractItemView::PositionAtTop);
}

// ---- Reopening a receipt --------------------------------------------------------------

void FrmCintaTest::openReceipt() {
  for (int row = currentRow(); row >= 0; --row) {
    const QString line = lineAt(row);
    if (!line.contains(kReceiptNumberMark)) continue;
    try {
      openStoredReceipt(int32_t(Vb::Val(Vb::Mid(line, 19, 8))));
    } catch (const VbError& e) {
      // The viewer stays open: the sale in progress is untouched.
      Prompt::MsgBox(e.message(QStringLiteral(" en frmcintatest.Form_KeyDown")), vbOKOnly);
    }
    return;
  }
}

// The receipt's archived copy becomes "tmp.dbe" (kept afterwards) and is sold again in the
// sales window, after whatever the receipt grid already holds.
void FrmCintaTest::openStoredReceipt(int32_t number) {
  QByteArray copy;
  {
    Database archive(archivePath(), {}, false);
    const QList<QSqlRecord> rows = archive.Select(QStringLiteral("Select Main.* from Main where Detalle = ?"),
                                                  {QStringLiteral("Tkt#: ") + QString::number(number)});
    if (rows.isEmpty()) return;
    copy = rows.first().value(QStringLiteral("Data")).toByteArray();
  }
  const QString file = M1.DataPath + QStringLiteral("tmp.dbe");
  TextFile::WriteFileAtomically(file, copy);
  FrmMain::Instance().Factura_Load(file, false);
  leave();
}
