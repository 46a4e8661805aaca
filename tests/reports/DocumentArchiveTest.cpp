// The document archive browser: the archive in storing order with the newest selected and
// previewed, Enter opening a document in place of the sale in progress, Esc leaving the
// sale with its own customer, and the file menu item that opens it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlRecord>

#include "controls/AmountLabel.h"
#include "controls/FlexGrid.h"
#include "controls/VistaPrevia.h"
#include "core/Ansi.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "fiscal/SaleRecords.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "reports/WindowFit.h"
#include "reports/frmComprob.h"
#include "sale/ReceiptGridFile.h"
#include "support/Keyboard.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"

namespace {

struct Stored {
  QString detalle;
  QString importe;
  int16_t customer;
  QString name;
};

// Three documents, oldest first; each holds one line of article 5678 and its customer.
const QList<Stored> kStored = {{"Tkt#: 101", "      2.00", 0, "0"},
                               {"Doc. Suspendido", "      4.00", 7, "PEREZ JUAN"},
                               {"Tkt#: 102", "     12.50", 9, "GOMEZ ANA"}};

QByteArray documentOf(const Stored& s) {
  ReceiptGridFile::Document document;
  document.CliNombre = s.name;
  document.CliCodigo = s.customer;
  document.CustomerAttached = s.customer != 0;
  document.Rows = {{"5678", "1", "GASEOSA LIMA        ", "    2.00", "2.00", "1", "4", "10:00:00", " ", " ", "",
                    "|5678"}};
  return ReceiptGridFile::Encode(document);
}

class DocumentArchive : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
    Database archive(SaleRecords::ComprobantesPath(), SaleRecords::kComprobantesSchema);
    archive.Exec("DELETE FROM Main");
  }

  void TearDown() override {
    delete window.data();
    SaleWindowTest::TearDown();
  }

  static void store(const QList<Stored>& documents) {
    Database archive(SaleRecords::ComprobantesPath(), SaleRecords::kComprobantesSchema);
    for (const Stored& s : documents)
      archive.Exec("INSERT INTO Main (Fecha, Detalle, Cli, Importe, Data) VALUES (?, ?, ?, ?, ?)",
                   {"Ju 05/03 10:00", s.detalle, s.customer == 0 ? QString("C.F.") : QString::number(s.customer),
                    s.importe, documentOf(s)});
  }
  static QStringList details() {
    QStringList kinds;
    for (const QSqlRecord& row :
         Database(SaleRecords::ComprobantesPath()).Select("Select Detalle from Main order by Serial"))
      kinds << row.value(0).toString();
    return kinds;
  }

  void open() {
    window = new frmComprob;
    window->show();
    QCoreApplication::processEvents();
    window->Form_Activate();
  }
  void key(Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(window->Grd, &press);
  }
  bool closed() {
    QCoreApplication::processEvents();
    return !window || !WindowRegistry::IsLoaded(window);
  }
  int currentRow() const { return window->Grd->currentRow() + 1; }
  QString previewed() const { return window->VistaPrevia1->Factura().toString(); }

  QPointer<frmComprob> window;
};

// Tens of millions in the preview's big figure, row by row from the newest with the
// cashier's Up key: whole where the figure's width holds it, else without its cents by
// rounding, never the last digits of a wider amount. The list beside keeps the cents.
TEST_F(DocumentArchive, ThePreviewsBigFigureKeepsTheFirstDigitsOfTensOfMillions) {
  struct Case {
    QString importe;
    QString shown;
  };
  const QList<Case> cases = {
      {"12.50", "12.50"}, {"10012338.37", "10012338"}, {"21598911.06", "21598911"}, {"99999999.99", "100000000"}};
  QList<Stored> documents;
  for (const Case& c : cases) documents << Stored{"Tkt#: 7", c.importe, 0, "0"};
  store(documents);
  open();
  ASSERT_TRUE(WaitForKeyboard(window));
  const auto* figure = window->VistaPrevia1->findChild<Vendal::AmountLabel*>("Label2");
  ASSERT_NE(figure, nullptr);
  for (qsizetype k = cases.size() - 1; k >= 0; --k) {
    SCOPED_TRACE(cases[k].importe.toStdString());
    ASSERT_EQ(currentRow(), k + 1);
    EXPECT_EQ(window->Grd->TextMatrix(int(k) + 1, frmComprob::kImporte), cases[k].importe);
    EXPECT_EQ(figure->ShownText(), cases[k].shown);
    EXPECT_EQ(CutTexts(*window).filter("Label2"), QStringList());
    if (k == 1) SaveScreenshot(window, "frmComprob-ten-millions");
    PressKey(Qt::Key_Up);
  }
}

TEST_F(DocumentArchive, OpensOnTheNewestAndPreviewsEachDocumentInTurn) {
  store(kStored);
  open();
  ASSERT_EQ(window->Grd->Rows(), 4);
  EXPECT_EQ(window->windowTitle(), "  Archivo de Comprobantes");
  EXPECT_EQ(window->Grd->TextMatrix(1, frmComprob::kDetalle), "Tkt#: 101");
  EXPECT_EQ(window->Grd->TextMatrix(2, frmComprob::kCli), "7");
  EXPECT_EQ(currentRow(), 3);
  EXPECT_EQ(previewed(), Ansi::decode(documentOf(kStored[2])));
  EXPECT_EQ(window->VistaPrevia1->Total().toString(), Vb::Format(12.5, M1.MoneyFormat));
  SaveScreenshot(window, "frmComprob");
  // The preview control's own panels are checked with the control; the window's are here.
  EXPECT_EQ(LookFaults(window).filter(QRegularExpression("^(?!Picture[12]/)")), QStringList());

  key(Qt::Key_Up);
  EXPECT_EQ(currentRow(), 2);
  EXPECT_EQ(previewed(), Ansi::decode(documentOf(kStored[1])));
  EXPECT_EQ(window->VistaPrevia1->Total().toString(), Vb::Format(4.0, M1.MoneyFormat));
  EXPECT_FALSE(closed());
}

struct EnterCase {
  const char* name;
  QString sold;  // the sale in progress, empty when none
  QStringList archivedAfter;
};

class EnterOnADocument : public DocumentArchive, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterOnADocument, VoidsTheSaleAndOpensTheDocumentInItsPlace) {
  store(kStored);
  if (!GetParam().sold.isEmpty()) sell(GetParam().sold);
  open();
  key(Qt::Key_Up);  // the suspended sale of customer 7
  key(Qt::Key_Return);
  EXPECT_TRUE(closed());
  EXPECT_EQ(details(), GetParam().archivedAfter);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "5678");
  EXPECT_EQ(M1.CliCodigo, 7);
  EXPECT_EQ(Vb::Trim(M1.CliNombre), "PEREZ JUAN");
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("tmp.dbe")));
}

INSTANTIATE_TEST_SUITE_P(
    Sales, EnterOnADocument,
    ::testing::Values(EnterCase{"empty_sale", "", {"Tkt#: 101", "Doc. Suspendido", "Tkt#: 102"}},
                      EnterCase{"sale_in_progress", "1234",
                                {"Tkt#: 101", "Doc. Suspendido", "Tkt#: 102", "Doc. Anulado"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A sale part of whose payment was taken is not voided for a document: it stays on the
// receipt with what was paid, and the archive stays open.
TEST_F(DocumentArchive, EnterKeepsASaleWhoseRestIsDue) {
  store(kStored);
  sell("1234");
  const QByteArray sale = serialisation();
  keypad("1000");
  press(Qt::Key_Return);
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  open();
  key(Qt::Key_Up);
  prompts().expectMsgBox("Cierre de ticket pendiente.  Faltan abonar 2.30 $.");
  key(Qt::Key_Return);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_FALSE(closed());
  EXPECT_EQ(serialisation(), sale);
  EXPECT_TRUE(main.PartialPayment);
  EXPECT_EQ(main.LblTotal->text(), "2.30");
  EXPECT_EQ(details(), (QStringList{"Tkt#: 101", "Doc. Suspendido", "Tkt#: 102"}));
}

TEST_F(DocumentArchive, EnterWithAnEmptyArchiveDoesNothing) {
  sell("1234");
  open();
  EXPECT_EQ(window->Grd->Rows(), 1);
  key(Qt::Key_Return);
  EXPECT_FALSE(closed());
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "1234");
  EXPECT_TRUE(details().isEmpty());
}

TEST_F(DocumentArchive, EscLeavesTheSaleWithItsOwnCustomer) {
  store(kStored);
  sell("1234");
  M1.CliCodigo = 3;
  M1.CliNombre = QString("LOPEZ");
  M1.CliCUIT = 20123456789.0;
  M1.CliResp = 1;
  open();
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  key(Qt::Key_Escape);
  EXPECT_TRUE(closed());
  EXPECT_EQ(M1.CliCodigo, 3);
  EXPECT_EQ(Vb::Trim(M1.CliNombre), "LOPEZ");
  EXPECT_EQ(M1.CliCUIT, 20123456789.0);
  EXPECT_EQ(M1.CliResp, 1);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "1234");
}

// An archive written before amounts were kept as numbers holds them as right-aligned text.
// A sale of ten million with cents, voided by opening a document, is archived in it whole,
// and the window shows old and new amounts alike.
TEST_F(DocumentArchive, AnOldArchiveTakesASaleOfTenMillionWholeAndShowsEveryAmount) {
  {
    Database archive(SaleRecords::ComprobantesPath());
    archive.Exec("DROP TABLE Main");
    archive.Exec("CREATE TABLE Main (Serial INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT, Detalle TEXT, Cli TEXT, "
                 "Importe TEXT, Data BLOB)");
  }
  store(kStored);
  keypad("811*");
  sell("4444");  // 811 bicycles at 12345.67
  open();
  key(Qt::Key_Return);
  ASSERT_TRUE(closed());
  EXPECT_EQ(details().value(3), "Doc. Anulado");

  open();
  ASSERT_EQ(window->Grd->Rows(), 5);
  QStringList shown;
  for (int row = 1; row < window->Grd->Rows(); ++row) shown << window->Grd->TextMatrix(row, frmComprob::kImporte);
  EXPECT_EQ(shown, (QStringList{"2.00", "4.00", "12.50", "10012338.37"}));
  EXPECT_EQ(window->VistaPrevia1->Total().toString(), "10012338.37");
  key(Qt::Key_Up);
  EXPECT_EQ(window->VistaPrevia1->Total().toString(), "12.50");
  SaveScreenshot(window, "frmComprob-old-and-new-amounts");
  EXPECT_EQ(LookFaults(window).filter(QRegularExpression("^(?!Picture[12]/)")), QStringList());
}

TEST_F(DocumentArchive, TheFileMenuAndTheReceiptMenuOpenIt) {
  store(kStored);
  for (auto item : {std::function<void()>([this] { main.MnuFile_Click(7); }),
                    std::function<void()>([this] { main.mnuFact_Click(9); })}) {
    int shown = 0;
    Modal::SetHandler("frmComprob", [&shown](QWidget& form) {
      ++shown;
      EXPECT_EQ(static_cast<frmComprob&>(form).Grd->Rows(), 4);
    });
    item();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(WindowRegistry::Find("frmComprob"));
  }
}

}  // namespace
