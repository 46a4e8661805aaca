/*
 * Lists the archived documents in a grid, previews the current one and, on Enter, loads it into
 * the sale. The grid holds only the summary columns; the document itself is fetched by its Serial
 * each time a row becomes current or is opened. The customer values are saved when the window is
 * built and put back when it is destroyed, unless openSelected has dropped the saved copy. The
 * flow runs from Form_Load through the first activation, which selects the newest row, to
 * openSelected or Esc.
 */
#include "reports/frmComprob.h"

#include <QFile>
#include <QSqlRecord>

#include "controls/ColumnFit.h"
#include "controls/FlexGrid.h"
#include "controls/VistaPrevia.h"
#include "core/Amounts.h"
#include "core/Ansi.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "reports/ReportWindow.h"
#include "sale/SaleEntry.h"
#include "windows/WindowLook.h"

namespace {

// Widths in twips, in column order. The visible four take 6120 of the grid's 6375, and the last,
// Serial, is 0 because that column is hidden.
constexpr std::array<int, frmComprob::kColumnCount> kWidths = {1770, 2490, 570, 1290, 0};
constexpr int kRowsInView = 9;
const QString kTmpFile = QStringLiteral("tmp.dbe");

// The document customer's values, given back as they were when taken.
std::function<void()> customerKeeper() {
  // The values are copied now and captured by value, so later changes to M1 do not reach them. A
  // customer field added to M1 has to be added both here and in the lambda to be restored.
  const auto nombre = M1.CliNombre;
  const auto dir = M1.CliDir;
  const double cuit = M1.CliCUIT;
  const int16_t resp = M1.CliResp, doc = M1.CliDoc, codigo = M1.CliCodigo, cc = M1.CliCC;
  const QString perfil = M1.CliPerfil;
  const int32_t remito = M1.CliRemito;
  return [=] {
    M1.CliNombre = nombre;
    M1.CliDir = dir;
    M1.CliCUIT = cuit;
    M1.CliResp = resp;
    M1.CliDoc = doc;
    M1.CliCodigo = codigo;
    M1.CliPerfil = perfil;
    M1.CliCC = cc;
    M1.CliRemito = remito;
  };
}

}  // namespace

frmComprob::frmComprob(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      restoreCustomer_(customerKeeper()) {
  setObjectName(QStringLiteral("frmComprob"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("  Archivo de Comprobantes"));
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, true));
  setFixedSize(px(6600), px(6690));
  Grd = Twips::Place(new FlexGrid(this, QStringLiteral("Grd"), 0), QStringLiteral("Grd"), {105, 105, 6375, 3075});
  Grd->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  VistaPrevia1 = Twips::Place(new Vendal::VistaPrevia(this), QStringLiteral("VistaPrevia1"), {158, 3240, 6285, 3360});
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
  // Connected after Form_Load, so filling the grid does not trigger previews; the first one comes
  // from Form_Activate.
  connect(Grd, &QTableWidget::currentCellChanged, this, [this] { Grd_RowColChange(); });
}

// Leaving by any way but Enter leaves the sale with its own customer.
frmComprob::~frmComprob() {
  if (restoreCustomer_) restoreCustomer_();
}

void frmComprob::Form_Load() {
  MODULE1::Play_Sound(0);
  MODULE1::CenterForm(this);
  QList<QStringList> cells = {{QStringLiteral("Fecha"), QStringLiteral("Detalle"), QStringLiteral("Cli"),
                               QStringLiteral("Importe"), QStringLiteral("Serial")}};
  try {
    Database archive(SaleRecords::ComprobantesPath(), SaleRecords::kComprobantesSchema);
    for (const QSqlRecord& row : archive.Select(QStringLiteral("Select Fecha, Detalle, Cli, %1, Serial from Main "
                                                               "order by Serial")
                                                    .arg(SaleRecords::kArchiveAmountValue)))
      cells << QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                           Amounts::ChargedText(Vb::Currency::fromDouble(row.value(3).toDouble())),
                           row.value(4).toString()};
  } catch (const VbError& e) {
    // After a failed read the window still opens, with just the rows gathered so far below the
    // heading.
    Prompt::MsgBox(e.message(QStringLiteral(" en frmComprob.Form_Load")), vbCritical);
  }
  Grd->SetCells(cells);
  for (int c = 0; c < kColumnCount; ++c) Grd->SetColWidth(c, kWidths[c]);
  // Hidden but still filled, because storedDocument reads the Serial back from this column as its
  // key.
  Grd->setColumnHidden(kSerial, true);
  Grd->SetColAlignment(kImporte, Qt::AlignRight | Qt::AlignVCenter);
  ColumnFit::WidenToContents(*Grd, {kFecha, kCli, kImporte}, kDetalle);
}

bool frmComprob::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // Only the first activation selects the newest row; coming back to the window later keeps the
  // user's selection.
  if (event->type() == QEvent::WindowActivate && !activated_) Form_Activate();
  return handled;
}

void frmComprob::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}

void frmComprob::Form_Activate() {
  activated_ = true;
  // Called directly because currentCellChanged stays silent when the last row was already the
  // current cell.
  if (ReportWindow::SelectNewest(Grd, kRowsInView)) Grd_RowColChange();
}

// The stored document of grid row `row`, read from the archive when it is wanted: the
// archive's documents are not all held in memory.
QByteArray frmComprob::storedDocument(int row) const {
  const QList<QSqlRecord> found =
      Database(SaleRecords::ComprobantesPath(), SaleRecords::kComprobantesSchema)
          .Select(QStringLiteral("Select Data from Main where Serial = ?"), {Grd->TextMatrix(row, kSerial).toLongLong()});
  // The row may have left the archive since the grid was filled; throwing VbError lets both
  // callers report it like any other database failure.
  if (found.isEmpty()) throw VbError(kDbFailed, QStringLiteral("No current record."));
  return found.first().value(0).toByteArray();
}

void frmComprob::Grd_RowColChange() {
  // currentRow counts from 0 below the heading while TextMatrix counts the heading as row 0, hence
  // the 1 added. With no current row, -1 becomes 0 and the method returns.
  const int row = Grd->currentRow() + 1;
  if (row < 1) return;
  // The total comes from the grid, so it is updated even when reading the document fails.
  VistaPrevia1->setTotal(Amounts::ChargedText(Vb::Currency::fromDouble(Vb::Val(Grd->TextMatrix(row, kImporte)))));
  try {
    VistaPrevia1->setFactura(Ansi::decode(storedDocument(row)));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en frmComprob.Grd_RowColChange")), vbCritical);
  }
}

void frmComprob::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode == KeyCodes::vbKeyReturn) {
    KeyCode = 0;
    openSelected();
  } else if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    MODULE1::Play_Sound(14);
    WindowRegistry::Unload(this);
  }
}

// The document is written to "tmp.dbe" before the sale is voided, so a document that
// cannot be read or written leaves the sale in progress untouched.
void frmComprob::openSelected() {
  const int row = Grd->currentRow() + 1;
  if (Grd->Rows() < 2 || row < 1) return;
  // A true result ends the attempt before anything is written or voided, and the window stays
  // open.
  if (SaleEntry::ClosePending(FrmMain::Instance())) return;
  const QString file = M1.DataPath + kTmpFile;
  try {
    TextFile::WriteFileAtomically(file, storedDocument(row));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en frmComprob.Form_KeyDown")), vbCritical);
    return;
  }
  // Cleared only once the file is written, so the failure above still gives the customer back on
  // closing. Left set, the destructor would overwrite the customer of the loaded document.
  restoreCustomer_ = nullptr;  // the loaded document brings its own customer
  FrmMain& main = FrmMain::Instance();
  // The sale in progress has to be voided before the load, or the voiding would fall on the
  // document just loaded.
  main.Anular(0);
  main.Factura_Load(file, false);
  // The temporary copy is needed only until Factura_Load returns. QFile takes the mapped local
  // path, as it does not go through the program's own file layer.
  QFile::remove(PathMapper::ToLocal(file));
  WindowRegistry::Unload(this);
}
