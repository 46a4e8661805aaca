// The stock editor: opened from the catalogue and from the sales window's stock key.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "articles/PriceStockFixture.h"
#include "articles/FrmStock.h"
#include "books/FrmCalc2.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluJournal.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "support/Keyboard.h"

namespace {

// Drives the stock editor as a modal window and then looks at what it left behind: the record on
// disk, the history and journal rows, the activity line and the messages sent. A test opens the
// catalogue with its records, sets a handler for the window and only then sends the key, because
// the handler works the window while the key is still being handled. Texts seen in the window are
// copied to locals and compared after it has closed. Dates the editor stamps are compared with
// this moment.
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 20, 30));

// The article most tests start from. The last sale is on the day before kNow, the pack holds 12
// and Historial is 0, the history switch off; several expected texts depend on these. FechaStock
// is not set here.
PluRecord rice() {
  PluRecord rec = CatalogueFixture::Article(1001, "ABA", "ARROZ", 10);
  rec.Stock = 10;
  rec.StockMin = 4;
  rec.UnidPackStock = 12;
  rec.Vendidas = 7;
  rec.VendidasHoy = 3;
  rec.FechaCreacion = Vb::ToOADate(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
  rec.FechaUltVenta = Vb::ToOADate(QDateTime(QDate(2026, 12, 11), QTime(18, 0)));
  rec.FechaVendidas = Vb::ToOADate(QDateTime(QDate(2026, 11, 1), QTime(8, 0)));
  rec.ModoStockMin = 2;
  rec.Historial = 0;
  return rec;
}

class StockEditorTest : public PriceStockTest {
 protected:
  void SetUp() override {
    PriceStockTest::SetUp();
    // With the clock standing still, the dates stamped by OK can be compared for exact equality.
    Clock::Fix(kNow);
  }

  // Ctrl+K in the catalogue with `act` working the window.
  void editStock(std::function<void(FrmStock&)> act) {
    // The handler takes the place of the modal loop, so it has to show the window itself; without
    // that, isVisible() could not tell a test whether OK closed it. The call returns when act has
    // finished, which is why a test's act may capture locals by reference and why results can be
    // read straight after editStock.
    Modal::SetHandler("FrmStock", [act](QWidget& form) {
      form.show();
      act(static_cast<FrmStock&>(form));
    });
    int16_t key = 'K';
    busq().Form_KeyDown(key, KeyCodes::kCtrlMask);
  }
};

TEST_F(StockEditorTest, PacksAddToTheStockAndOkWritesItWithItsHistoryRow) {
  open({rice()}, 1001);
  QString stockShown, incrementShown, multiplier, before;
  editStock([&](FrmStock& form) {
    multiplier = form.Label4->text();
    before = form.Label3->text();
    // Return adds the packs to the stock box, 10 + 2 x 12 = 34, and empties the increment. Nothing
    // is written until OK.
    form.txt[2]->setText("2");
    QTest::keyClick(form.txt[2], Qt::Key_Return);
    stockShown = form.txt[1]->text();
    incrementShown = form.txt[2]->text();
    form.CMD_Click(0);
  });
  EXPECT_EQ(multiplier, "x12");
  EXPECT_EQ(before, "(Anterior: 10)");
  EXPECT_EQ(stockShown, "34");
  EXPECT_EQ(incrementShown, "");
  const PluRecord rec = onDisk(1001);
  EXPECT_EQ(rec.Stock, 34.0f);
  EXPECT_EQ(rec.StockMin, 4.0f);
  EXPECT_EQ(rec.FechaStock, Vb::ToOADate(kNow));
  EXPECT_EQ(rec.Vendidas, 7.0f);
  const QList<QSqlRecord> rows = historyRows();
  ASSERT_EQ(rows.size(), 1);  // with the history switch off as well
  EXPECT_EQ(rows[0].value("Op").toInt(), 2);
  // The row carries the new stock, not the 24 units added.
  EXPECT_EQ(rows[0].value("Qty").toDouble(), 34);
  // The code is kept as a whole number scaled by 10000, so 1001 is stored as 10010000.
  EXPECT_EQ(rows[0].value("Plu").toLongLong(), 1001 * 10000LL);
  const QList<QSqlRecord> journal = journalRows();
  ASSERT_EQ(journal.size(), 1);
  EXPECT_EQ(journal[0].value(0).toInt(), MODULE1::kLogStock);
  // Field 1 holds the record as written, field 2 the one it replaced.
  EXPECT_EQ(PluRecord::FromBytes(journal[0].value(1).toByteArray()).Stock, 34.0f);
  EXPECT_EQ(PluRecord::FromBytes(journal[0].value(2).toByteArray()).Stock, 10.0f);
  ASSERT_EQ(activities().size(), 1);
  EXPECT_TRUE(activities()[0].endsWith("Modif. de Stock Plu: 1001 a 34")) << activities()[0].toStdString();
  EXPECT_EQ(sentByEditor(), QStringList{"PluDirty"});
  EXPECT_TRUE(M1.PluChanged);
}

// As a cashier types it on the active catalogue: every key goes to the control that has the
// keyboard.
TEST_F(StockEditorTest, CtrlKTwoAndTwoEntersStoreTheIncrementThroughTheFocusedOk) {
  open({rice()}, 1001);
  ASSERT_TRUE(WaitForKeyboard(&busq()));
  bool shown = false;
  Modal::SetHandler("FrmStock", [&](QWidget& form) {
    auto& stock = static_cast<FrmStock&>(form);
    form.show();
    ASSERT_TRUE(WaitForKeyboard(&form));
    // A failed ASSERT in the handler leaves only the handler, so this flag tells the test body
    // that the window did open and get the keyboard.
    shown = true;
    ASSERT_EQ(QApplication::focusWidget(), stock.txt[2]) << "the increment is typed first";
    PressKey(Qt::Key_2);
    PressKey(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), stock.CMD[0]);
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(form.isVisible()) << "OK pressed";
  });
  PressKey(Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(shown);
  EXPECT_EQ(onDisk(1001).Stock, 34.0f);
}

// The Ctrl of Ctrl+K goes up in the editor, never in the catalogue: back in the catalogue
// the first letter typed is a guide letter all the same.
TEST_F(StockEditorTest, TheFirstLetterTypedBackInTheCatalogueIsAGuideLetter) {
  open({rice()}, 1001);
  ASSERT_TRUE(WaitForKeyboard(&busq()));
  bool shown = false;
  Modal::SetHandler("FrmStock", [&](QWidget& form) {
    form.show();
    ASSERT_TRUE(WaitForKeyboard(&form));
    shown = true;
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    PressKey(Qt::Key_Escape);
  });
  // Only the press is sent here, and it returns once the editor has closed. A keyClick would add
  // the release afterwards, in the catalogue, where this test must not have it.
  QTest::keyPress(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(shown);
  ASSERT_TRUE(WaitForKeyboard(&busq()));
  PressKey(Qt::Key_C);
  EXPECT_EQ(busq().Label1->text(), "C");
}

TEST_F(StockEditorTest, OpeningShowsTheArticlesCountsAndDates) {
  PluRecord fresh = rice();
  // A last sale equal to the creation date stands for an article never sold, shown as <Nunca>.
  fresh.FechaUltVenta = fresh.FechaCreacion;
  fresh.UnidPackStock = 0;
  open({rice(), [&] { PluRecord r = fresh; r.Codigo = ArticleFixture::Code(1002); return r; }()}, 1001);
  QStringList shown;
  editStock([&](FrmStock& form) {
    shown << form.Label1->text() << form.LBLlarga->text() << form.Label6->text() << form.Label7->text()
          << form.Label5->text() << form.Label8->text() << form.Combo1->currentText() << form.txt[0]->text()
          << form.Label2->text() << form.Label9->text();
    form.CMD_Click(1);
  });
  // VendidasHoy is 3 in the record but shows as 0, because the last sale was on the 11th and the
  // clock stands at the 12th. The stock date was never set, and day zero of the date format is 30
  // December 1899.
  EXPECT_EQ(shown, QStringList({"1001", "ARROZ", "Ult. Venta: 11-Dic-26", "0", "7", "desde el 01-Nov-26",
                                "2. Autom. Semanal", "4", "Ultima modif. de Stock: 30-Dic-1899",
                                "Creado el: 05-Ene-2026"}));

  // Moves to the other of the two articles whatever their order in the list: index 0 becomes 2 - 1
  // - 0 = 1, and index 1 becomes 0.
  busq().Shown()->SetListIndex(busq().Shown()->ListCount() - 1 - busq().Shown()->ListIndex());
  QString never, multiplier, units;
  editStock([&](FrmStock& form) {
    never = form.Label6->text();
    multiplier = form.Label4->text();
    units = form.txt[3]->text();
    form.CMD_Click(0);
  });
  EXPECT_EQ(never, "Ult. Venta: <Nunca>");
  EXPECT_EQ(multiplier, "");
  // A pack of 0 units is offered as 1, and OK stores that 1 though nobody typed it.
  EXPECT_EQ(units, "1");
  EXPECT_EQ(onDisk(1002).UnidPackStock, 1);
}

TEST_F(StockEditorTest, ResetThenCancelLeavesTheRecordAsItWas) {
  open({rice()}, 1001);
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  QString sold;
  editStock([&](FrmStock& form) {
    // Reset changes only what the window shows; the count and its start date reach the file with
    // OK, so Cancel can still drop them.
    form.CMD_Click(2);
    sold = form.Label5->text() + " " + form.Label8->text();
    form.CMD_Click(1);
  });
  EXPECT_EQ(sold, "0 desde el 12-Dic-26");
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(historyRows().isEmpty());
  EXPECT_TRUE(sentByEditor().isEmpty());
}

TEST_F(StockEditorTest, ResetThenOkStartsTheCountToday) {
  open({rice()}, 1001);
  editStock([&](FrmStock& form) {
    form.CMD_Click(2);
    form.CMD_Click(0);
  });
  const PluRecord rec = onDisk(1001);
  EXPECT_EQ(rec.Vendidas, 0.0f);
  EXPECT_EQ(rec.FechaVendidas, Vb::ToOADate(kNow));
}

// Another station sells the article while the window is open: its counts survive OK, and
// the journal's old image is the record OK found.
TEST_F(StockEditorTest, SalesMadeMeanwhileAreKept) {
  open({rice()}, 1001);
  PluRecord sold = rice();
  sold.Vendidas = 9;
  sold.VendidasHoy = 2;
  sold.Stock = 8;
  sold.FechaUltVenta = Vb::ToOADate(kNow);
  editStock([&](FrmStock& form) {
    // The file changes after the editor has read the record, so the window still holds 7 sold and
    // a stock of 10. OK must read the record again and put only the edited fields on it: the typed
    // 50 wins over the 8 on disk, while the 9 sold stay.
    writeOver(sold);
    form.txt[1]->setText("50");
    form.Chk->setChecked(true);
    form.Combo1->setCurrentIndex(4);
    form.CMD_Click(0);
  });
  const PluRecord rec = onDisk(1001);
  EXPECT_EQ(rec.Stock, 50.0f);
  EXPECT_EQ(rec.Vendidas, 9.0f);
  EXPECT_EQ(rec.VendidasHoy, 2);
  EXPECT_EQ(rec.FechaUltVenta, Vb::ToOADate(kNow));
  // The switch is stored as -1 for on, not 1.
  EXPECT_EQ(rec.Historial, -1);
  EXPECT_EQ(rec.ModoStockMin, 4);
  EXPECT_EQ(PluRecord::FromBytes(journalRows()[0].value(2).toByteArray()).Stock, 8.0f);
}

TEST_F(StockEditorTest, UnitsPerPackBeyondTheFieldAreRefused) {
  open({rice()}, 1001);
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  prompts().expectMsgBox("Unidades por Caja: \"40000\" está fuera de lo permitido: escriba un número de -32768 a 32767.");
  bool open = false;
  editStock([&](FrmStock& form) {
    // The field is a 16-bit whole number, so 40000 would not fit. The refusal keeps the window
    // open with nothing written, and Cancel is needed to leave it.
    form.txt[3]->setText("40000");
    form.CMD_Click(0);
    open = form.isVisible();
    form.CMD_Click(1);
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), before);
}

// The units are judged as the record keeps them, rounded half to even: 32767,4 is kept as
// 32767, 32767,5 would be 32768 and is refused. Each box takes every key typed into it.
TEST_F(StockEditorTest, UnitsPerPackAreJudgedRoundedAndTheBoxesCutNothing) {
  const struct {
    QString typed;
    QString refusal;  // empty: taken
  } cases[] = {{"32767,4", {}}, {"32767,5", "Unidades por Caja: \"32767,5\" está fuera de lo permitido"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    OpenFiles::Close(MODULE1::kPluFile);  // the catalogue built anew for each case
    open({rice()}, 1001);
    const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
    if (!c.refusal.isEmpty()) prompts().expectMsgBox(c.refusal);
    QString increment;
    editStock([&](FrmStock& form) {
      form.txt[2]->clear();
      QTest::keyClicks(form.txt[2], "123456789");
      increment = form.txt[2]->text();
      form.txt[2]->clear();
      form.txt[3]->selectAll();
      QTest::keyClicks(form.txt[3], c.typed);
      form.CMD_Click(0);
      // After a refusal the window is still open and has to be cancelled; units that were taken
      // have closed it already.
      if (form.isVisible()) form.CMD_Click(1);
    });
    EXPECT_TRUE(prompts().allAnswered());
    EXPECT_EQ(increment, "123456789");
    if (c.refusal.isEmpty()) EXPECT_EQ(onDisk(1001).UnidPackStock, 32767);
    else EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), before);
  }
}

// A box entered is selected whole: typing over a stock of -1234567.5 replaces it, never
// leaves its last characters behind.
TEST_F(StockEditorTest, ABoxEnteredIsSelectedWhole) {
  PluRecord rec = rice();
  // A float holds this figure exactly, so the box shows every digit.
  rec.Stock = -1234567.5f;  // sold beyond the count
  open({rec}, 1001);
  bool selected = false;
  editStock([&](FrmStock& form) {
    // The focus goes elsewhere first, so that reaching the stock box counts as entering it. The
    // selection may come only with later events, hence the wait.
    form.txt[0]->setFocus();
    form.txt[1]->setFocus();
    selected = QTest::qWaitFor([&] { return form.txt[1]->selectedText() == "-1234567.5"; });
    form.CMD_Click(1);
  });
  EXPECT_TRUE(selected);
}

// In the index ShownList is 0 and the same Ctrl+K has no article to edit.
TEST_F(StockEditorTest, TheCategoryIndexOpensNoStockEditor) {
  open({rice()}, 1001);
  busq().Toolbar1_ButtonClick(4);
  ASSERT_EQ(M1.ShownList, 0);
  int16_t key = 'K';
  busq().Form_KeyDown(key, KeyCodes::kCtrlMask);  // no handler: a window shown would fail the test
}

TEST_F(StockEditorTest, TheSalesWindowsStockKeyAsksForTheArticle) {
  PluRecord other = rice();
  other.Codigo = ArticleFixture::Code(1002);
  other.DescLarga = QStringLiteral("AZUCAR");
  open({rice(), other}, 1001);
  busq().hide();
  M1.KeyAsign[7] = "122";
  M1.KeyStock = "587";
  // The catalogue stands on 1001 and the answer is 1002, so the label shows that the typed code
  // decides, not the selected article.
  prompts().expectInputBox("Ingrese el cód. del artículo para modificar su información de stock.", "1002");
  QString shown;
  Modal::SetHandler("FrmStock", [&](QWidget& form) {
    shown = static_cast<FrmStock&>(form).Label1->text();
    static_cast<FrmStock&>(form).CMD_Click(1);
  });
  main->Form_KeyDown('K', KeyCodes::kCtrlMask);
  EXPECT_EQ(shown, "1002");
  EXPECT_EQ(prompts().shown().last().title, "CONTROL DE STOCK");
}

// No handler for the window is set here; the prompt is answered with a code that neither opens the
// editor nor brings up another question.
TEST_F(StockEditorTest, AnUnknownCodeAtTheStockKeyOpensNothing) {
  open({rice()}, 1001);
  M1.KeyAsign[7] = "122";
  M1.KeyStock = "587";
  prompts().expectInputBox("Ingrese el cód. del artículo", "999");
  main->Form_KeyDown('K', KeyCodes::kCtrlMask);
  EXPECT_TRUE(prompts().allAnswered());
}

TEST_F(StockEditorTest, CtrlCShowsTheCalculatorInSpecialModeInPlaceOfTheOpenOne) {
  open({rice()}, 1001);
  FrmCalc2::ShowNormal();
  // The pointer turns null if the window is deleted, so the check below holds whether unloading
  // deletes the window or only unregisters it.
  QPointer<QWidget> normal = WindowRegistry::Find("FrmCalc2");
  QString mode;
  bool alone = false;
  Modal::SetHandler("FrmCalc2", [&](QWidget& form) {
    mode = M1.ParamStr;
    alone = WindowRegistry::Find("FrmCalc2") == &form;
    form.close();
  });
  // Starts as a text the program would not leave, so the empty value at the end proves that
  // ParamStr was read and had been cleared.
  QString afterwards = "?";
  editStock([&](FrmStock& form) {
    QTest::keyClick(form.txt[2], Qt::Key_C, Qt::ControlModifier);
    afterwards = M1.ParamStr;
    form.CMD_Click(1);
  });
  EXPECT_EQ(mode, "especial");
  EXPECT_TRUE(alone) << "the calculator beside the sale was unloaded first";
  EXPECT_FALSE(normal && WindowRegistry::IsLoaded(normal));
  EXPECT_EQ(afterwards, "");
}

}  // namespace
