// The new-article window: its proposals and figures while typing, and what OK writes.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QMessageBox>

#include "articles/ArticleEditorFixture.h"
#include "articles/EntryFields.h"
#include "articles/FrmNuevo.h"
#include "articles/NewArticleRules.h"
#include "controls/ComboAuto.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/RunModally.h"
#include "support/TestEnvironment.h"
#include "support/TypedFigures.h"
#include "support/WindowFit.h"

using TypedFigures::Box;

namespace {

const QString kTitle = "Creación de Nuevo PLU";

// Each test works on one window at a time, held by the fixture. A second open() or a reopen()
// destroys the earlier window, so references taken before it must not be used afterwards.
class FrmNuevoTest : public ArticleEditorTest {
 protected:
  // The window over the list of `letters` with the line of `model` selected (0: none).
  FrmNuevo& open(const QString& letters = "ab", double model = 0) {
    // The list must be showing its selected line before the window is built, because the window
    // takes its model from that selection.
    showList(letters, model);
    window = std::make_unique<FrmNuevo>(&busq());
    activate(*window);
    return *window;
  }
  // Entries that pass every check, for the code `code`.
  void fill(const QString& code) {
    // These figures agree with each other, so OK raises no question: 1000 / 10 units is a net unit
    // cost of 100, which times 1.30 gives the price 130. The guide's third letter Y is the initial
    // of "Yerba", and type 1 avoids the question asked for type 0.
    window->TxtPlu->setText(code);
    window->TXTlarga->setText("Yerba Suave 1kg");
    window->TXTcorta->setEditText("Yerba suave");
    window->TXTindice->setText("ABY");
    window->TxtUnit->setText("10");
    window->TXTutilidad->setText("1.30");
    window->TXTcosto->setText("1000");
    window->txtDesc->setText("0");
    window->TXTprecio->setText("130");
    window->TXTPrecio2->setText("0");
    window->TXTdepto->setText("2");
    window->TXTtipo->setText("1");
    window->ComboAuto1->setText("YERBATERA");
  }
  static void enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }
  // Types over the whole text of a box or of an editable combo box's line.
  void typeInto(QWidget* field, const QString& text) {
    // TypeKeys is given no target and types where the focus is, so the focus has to move first.
    // For a combo box the selection must be made on its inner line edit.
    field->setFocus();
    auto* combo = qobject_cast<QComboBox*>(field);
    auto* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(field);
    ASSERT_TRUE(line);
    line->selectAll();
    TypeKeys(text);
  }
  static QString focusedField(FrmNuevo& w) {
    // The focus can sit in a widget inside a field, such as the line edit of the short
    // description's combo box, so it is mapped back to the field before its name is compared.
    QWidget* field = EntryFields::FieldOf(&w, QApplication::focusWidget());
    return field ? field->objectName() : QString();
  }
  QByteArray pluBytes() { return ArticleFixture::FileBytes("Plu.dbe"); }
  // The window opened anew on the article file as it was at the start, filled for 500.
  void reopen() {
    // The window goes first and the file is closed before it is rewritten. Rebuilding the index
    // from the same list makes code 500 free again, so each case of a loop starts from the same
    // state.
    window.reset();
    OpenFiles::Close(MODULE1::kPluFile);
    ArticleFixture::OpenPluFileWith(store());
    M1.CodeIndex = ArticleFixture::IndexOf(store());
    open("ab", 100);
    fill("500");
  }
  // Types into the box through its keys (nothing typed empties it), then presses OK.
  void typeAndOk(QLineEdit* box, const QString& typed) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
    // Moving the focus to the button runs what the box does on being left, as it would for a user;
    // Space then presses the focused button.
    window->CMDok->setFocus();
    QTest::keyClick(window->CMDok, Qt::Key_Space);
  }

  std::unique_ptr<FrmNuevo> window;
};

}  // namespace

TEST_F(FrmNuevoTest, OpensOnTheFirstFreeCodeWithDefaultsWithoutAModel) {
  FrmNuevo& w = open("ab", 0);
  // The proposal is the first gap among the codes and not the highest code plus one: 3001 is
  // already in use.
  EXPECT_EQ(w.TxtPlu->text(), "105");
  EXPECT_EQ(w.TXTindice->text(), "AB*");
  EXPECT_EQ(w.TXTutilidad->text(), "1.30");
  EXPECT_EQ(w.TxtUnit->text(), "1");
  EXPECT_EQ(w.TXTdepto->text(), "1");
  EXPECT_EQ(w.TXTtipo->text(), "1");
  EXPECT_EQ(w.TXTlarga->text(), "Descripción Completa");
  EXPECT_EQ(w.TXTcorta->currentText(), "Descr. Corta");
  EXPECT_EQ(w.TXTcosto->text(), "0.00");
  EXPECT_EQ(w.Label1->text(), "10");
  EXPECT_TRUE(w.TxtPlu->hasFocus());
  EXPECT_EQ(w.lblhelp->text(), "AYUDA: Introducir el número de PLU.");
  EXPECT_FALSE(w.TxtUnitByCode->isVisible());
}

TEST_F(FrmNuevoTest, TakesTheSelectedArticleAsItsModelAndF8FillsTheCost) {
  FrmNuevo& w = open("cd", 3001);
  EXPECT_EQ(w.TXTlarga->text(), "Helado de crema");
  EXPECT_EQ(w.TXTcorta->currentText(), "HELADO CREMA");
  EXPECT_EQ(w.TXTindice->text(), "CDH");
  EXPECT_EQ(w.TXTutilidad->text(), "1.50");
  EXPECT_EQ(w.TxtUnit->text(), "6");
  EXPECT_EQ(w.TxtUnitByCode->text(), "2");
  EXPECT_EQ(w.TXTdepto->text(), "3");
  EXPECT_EQ(w.TXTtipo->text(), "2");
  // The cost and the discount are not taken over from the model when the window opens. F8 in the
  // cost box brings them in below, as 80.00 and 5, together with both prices and the supplier.
  EXPECT_EQ(w.txtDesc->text(), "0");
  EXPECT_EQ(w.TXTcosto->text(), "0.00");

  w.TXTcosto->setFocus();
  EXPECT_EQ(w.lblhelp->text(),
            "AYUDA: Introd. costo incluído punto decimal. Enter para multiplicar. TAB para no hacerlo.");
  QTest::keyClick(w.TXTcosto, Qt::Key_F8);
  EXPECT_EQ(w.TXTcosto->text(), "80.00");
  EXPECT_EQ(w.TXTprecio->text(), "10.00");
  EXPECT_EQ(w.TXTPrecio2->text(), "11.00");
  EXPECT_EQ(w.txtDesc->text(), "5");
  EXPECT_EQ(w.ComboAuto1->text(), "HELADERIA");
  EXPECT_TRUE(w.CMDok->hasFocus());

  // F8 depends on the box it is pressed in: here it names the model as master and reveals the
  // units-per-code box, which is needed only for a slave code.
  w.TxtMaster->setFocus();
  QTest::keyClick(w.TxtMaster, Qt::Key_F8);
  EXPECT_EQ(w.TxtMaster->text(), "3001");
  EXPECT_TRUE(w.TxtUnitByCode->isVisible());
  EXPECT_TRUE(w.TxtUnitByCode->hasFocus());
}

TEST_F(FrmNuevoTest, EnterInTheCostEvaluatesItsExpressionAndTabLeavesItsNumber) {
  FrmNuevo& w = open("ab", 100);
  typeInto(w.TXTcosto, "120+30");
  enter(w.TXTcosto);
  EXPECT_EQ(w.TXTcosto->text(), "150.00");
  // Enter computes the whole expression and jumps past the discount to the price. Tab, below,
  // keeps only the leading number 120 and moves to the discount, the next box.
  EXPECT_TRUE(w.TXTprecio->hasFocus());

  typeInto(w.TXTcosto, "120+30");
  QTest::keyClick(w.TXTcosto, Qt::Key_Tab);
  EXPECT_EQ(w.TXTcosto->text(), "120.00");
  EXPECT_TRUE(w.txtDesc->hasFocus());
}

// The model's second price is kept at the distance the till shows from its price, to the
// cent, however far apart their Singles are.
TEST_F(FrmNuevoTest, TheSuggestedSecondPriceKeepsTheModelsDistanceToTheCent) {
  PluRecord ice = ArticleFixture::RecordOf("Plu.dbe", 7);
  ice.Precio = 300000.1f;   // kept as 300000.09375
  ice.Precio2 = 300000.2f;  // kept as 300000.1875
  // The record is changed before the window opens, since the model is read at that point.
  OpenFiles::Get(MODULE1::kPluFile).Put(7, ice.ToBytes());
  FrmNuevo& w = open("cd", 3001);
  w.TxtUnit->setText("12");
  w.TXTutilidad->setText("1.30");
  w.txtDesc->setText("10");
  typeInto(w.TXTcosto, "100");
  enter(w.TXTcosto);
  EXPECT_EQ(w.TXTprecio->text(), "9.75");
  // The stored Singles are 0.09375 apart, which added to 9.75 would show as 9.84. Rounded to the
  // cent first they are 300000.09 and 300000.19, a distance of 0.10, which gives 9.85.
  EXPECT_EQ(w.TXTPrecio2->text(), "9.85");
}

TEST_F(FrmNuevoTest, F12AddsTheVatOnce) {
  FrmNuevo& w = open();
  typeInto(w.TXTcosto, "100");
  QTest::keyClick(w.TXTcosto, Qt::Key_F12);
  // The second press must change nothing; adding 21% again would give 146.41.
  QTest::keyClick(w.TXTcosto, Qt::Key_F12);
  EXPECT_EQ(w.TXTcosto->text(), "121.00");
  EXPECT_FALSE(w.Label2->isVisible());
}

TEST_F(FrmNuevoTest, SuggestsThePriceFromCostDiscountUnitsAndMargin) {
  FrmNuevo& w = open("cd", 3001);  // the model's second price is 1 above its price
  w.TxtUnit->setText("12");
  w.TXTutilidad->setText("1.30");
  w.txtDesc->setText("10");
  typeInto(w.TXTcosto, "100");
  // 100 less 10% is 90, and 90 / 12 units is 7.50 each. Enter then proposes 7.50 * 1.30 = 9.75,
  // and the model's distance of 1 makes the second price 10.75.
  EXPECT_EQ(w.Label3[3]->text(), "(c/u 7.50)");
  enter(w.TXTcosto);
  EXPECT_EQ(w.TXTprecio->text(), "9.75");
  EXPECT_EQ(w.TXTPrecio2->text(), "10.75");
  EXPECT_EQ(w.LBLreal->text(), "% real: 1.30");

  enter(w.txtDesc);
  // Enter in the discount box sets the second price equal to the price and drops the model's
  // distance.
  EXPECT_EQ(w.TXTPrecio2->text(), "9.75");

  typeInto(w.TXTprecio, "15");
  // The real margin is the price over the net unit cost, 15 / 7.50 = 2.00, and it follows each key
  // typed. With a cost of 0 there is nothing to divide by and the window shows 1.00.
  EXPECT_EQ(w.LBLreal->text(), "% real: 2.00");
  typeInto(w.TXTcosto, "0");
  EXPECT_EQ(w.LBLreal->text(), "% real: 1.00");
}

TEST(NewArticleFigures, DivisionsByZeroShowNoNumber) {
  EXPECT_FALSE(NewArticleRules::NetUnitCost(100, 10, 0));
  // A discount of 100% brings the net cost to 0, so the label keeps its caption and shows no
  // figure.
  EXPECT_EQ(NewArticleRules::RealMarginText(10, 100, 100, 1), "% real: ");
  EXPECT_EQ(NewArticleRules::NetUnitCostText(100, 0, 0), "");
  // With no discount and one unit the net unit cost is the cost itself, and no text is given for
  // it.
  EXPECT_EQ(NewArticleRules::NetUnitCostText(100, 0, 1), "");
}

TEST_F(FrmNuevoTest, TheEnterChainProposesShortTextsAndTheGuideInitial) {
  FrmNuevo& w = open("ab", 0);
  enter(w.TxtPlu);
  EXPECT_TRUE(w.TxtMaster->hasFocus());
  enter(w.TxtMaster);
  EXPECT_TRUE(w.TXTlarga->hasFocus());
  // The master box was left empty, so the chain goes straight on to the long description and the
  // units-per-code box stays hidden.
  EXPECT_FALSE(w.TxtUnitByCode->isVisible());
  typeInto(w.TXTlarga, "Maizena caja");
  enter(w.TXTlarga);
  EXPECT_TRUE(w.TXTcorta->hasFocus());
  EXPECT_EQ(w.TXTcorta->itemText(0), "MAIZENA CAJA");
  enter(w.TXTcorta);
  EXPECT_EQ(w.TXTindice->text(), "ABM");
  EXPECT_TRUE(w.TXTindice->hasFocus());
  // Only the proposed initial is selected, so a letter typed now replaces the M and leaves the
  // category letters AB alone.
  EXPECT_EQ(w.TXTindice->selectedText(), "M");
}

TEST_F(FrmNuevoTest, TheShortDescriptionCannotGrowPastItsLength) {
  FrmNuevo& w = open();
  w.TXTcorta->setFocus();
  // The box is filled to its 20 characters at once; the key typed at the end must then be
  // swallowed without pushing out a character.
  w.TXTcorta->setEditText("12345678901234567890");
  PressKey(Qt::Key_End);
  TypeKeys("X");
  EXPECT_EQ(w.TXTcorta->currentText(), "12345678901234567890");
}

TEST_F(FrmNuevoTest, CodeProposals) {
  FrmNuevo& w = open();
  w.Command2->click();
  EXPECT_EQ(w.TxtPlu->text(), "2000001");
  // The saved value is where the search for a free code starts: from 100 the first free one is
  // 105.
  MODULE1::SaveSett("LastNewPluBal", "100");
  w.Command2->click();
  EXPECT_EQ(w.TxtPlu->text(), "105");

  w.RandomCodes().seed(7);
  w.Command3->click();
  const QString code = w.TxtPlu->text();
  ASSERT_EQ(code.size(), 13);
  EXPECT_TRUE(code.startsWith("794"));
  // The function returns the 12 digits with their check digit appended, so equality proves that
  // the 13th digit is right.
  EXPECT_EQ(FrmMain::CalcControlDigitEAN13(code.left(12)), code);
  EXPECT_FALSE(MODULE1::ExistPlu(code));
  // Seeding with 7 again replays the same draw. As that code has been put in the index meanwhile,
  // the button has to go on to another one.
  w.RandomCodes().seed(7);  // a code of the index is drawn again
  MODULE1::AppendCodeIndexEntry(NewArticleRules::CodeOfText(code));
  w.Command3->click();
  EXPECT_NE(w.TxtPlu->text(), code);
  EXPECT_TRUE(w.TxtPlu->text().startsWith("794"));
}

TEST_F(FrmNuevoTest, ChecksRefuseWithTheirMessagesAndWriteNothing) {
  // One entry is spoilt at a time on top of a valid fill(), so each message can come only from its
  // own check.
  struct Case {
    std::function<void(FrmNuevo&)> change;
    QString message;
    QString field;
  };
  // "PLU 7" and "Descripcion de PLU 7" are not empty but still count as not entered. 40000 units
  // is refused like 0, as it is beyond the 32767 a signed 16-bit field holds.
  const QList<Case> cases = {
      {[](FrmNuevo& w) { w.TXTindice->setText("AB"); },
       "No se ha especificado correctamente las letras del INDICE para la búsqueda del producto.", "TXTindice"},
      {[](FrmNuevo& w) { w.TXTcorta->setEditText("PLU 7"); }, "No se ha introducido la DESCRIPCION BREVE del producto.",
       "TXTcorta"},
      {[](FrmNuevo& w) { w.TXTlarga->setText("Descripcion de PLU 7"); },
       "No se ha introducido la DESCRIPCION COMPLETA del producto.", "TXTlarga"},
      {[](FrmNuevo& w) { w.TxtUnit->setText("0"); }, "El número de Unidades de producto por Bulto es incorrecto.",
       "TxtUnit"},
      {[](FrmNuevo& w) { w.TxtUnit->setText("40000"); }, "El número de Unidades de producto por Bulto es incorrecto.",
       "TxtUnit"},
      {[](FrmNuevo& w) { w.TXTcosto->setText("0"); }, "No se ha introducido el COSTO del producto.", "TXTcosto"},
      {[](FrmNuevo& w) { w.TXTprecio->setText("0"); }, "No se ha determinado el PRECIO del producto.", "TXTprecio"},
      {[](FrmNuevo& w) { w.TXTdepto->setText("25"); },
       "El número de DEPARTAMENTO es incorrecto. Debe corresponder a un número entre 1 y 24.", "TXTdepto"},
  };
  const QByteArray before = pluBytes();
  FrmNuevo& w = open();
  for (const Case& c : cases) {
    fill("500");
    c.change(w);
    // The focus is put on OK first, so finding it in the faulty field afterwards shows that the
    // check moved it there.
    w.CMDok->setFocus();
    prompts().expectMsgBox(c.message);
    w.CMDok_Click();
    EXPECT_EQ(prompts().shown().last().text, c.message);
    EXPECT_EQ(prompts().shown().last().style, vbOKOnly | vbExclamation);
    EXPECT_EQ(prompts().shown().last().title, kTitle);
    EXPECT_EQ(focusedField(w), c.field) << c.message.toStdString();
    EXPECT_TRUE(w.isVisible());
  }
  EXPECT_EQ(pluBytes(), before);
  EXPECT_TRUE(sentWords().isEmpty());
}

// ---- OK -------------------------------------------------------------------------------------

TEST_F(FrmNuevoTest, CreatesTheArticleAndTellsTheStations) {
  const int before = nextFreeRecord();
  // The count is read before the window exists, since the new article is stored with PrecioModif
  // set and must raise it by exactly one.
  const int16_t marked = M1.MarkedCount;
  FrmNuevo& w = open("ab", 100);
  fill("500");
  w.TXTcorta->setEditText("Yerba total");
  w.CMDok_Click();

  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(sentWords(), (QStringList{"ReloadCB", "ModLista", "ClrLNStr"}));
  EXPECT_EQ(nextFreeRecord(), before + 1);
  const PluRecord rec = articles().last();
  EXPECT_EQ(rec.Codigo, ArticleFixture::Code(500));
  EXPECT_EQ(rec.Guia.str(), "ABY");
  // The short description is stored in capitals, and the word TOTAL in it is masked as T*TAL.
  EXPECT_EQ(rec.DescCorta.str().trimmed(), "YERBA T*TAL");
  EXPECT_EQ(rec.DescLarga.str().trimmed(), "Yerba Suave 1kg");
  // The one box for units per pack fills both UnidPack and UnidBulto.
  EXPECT_EQ(rec.UnidPack, 10);
  EXPECT_EQ(rec.UnidBulto, 10);
  EXPECT_FLOAT_EQ(rec.Costo, 1000);
  EXPECT_FLOAT_EQ(rec.Precio, 130);
  EXPECT_EQ(rec.Dpto, 2);
  EXPECT_EQ(rec.Formato, 1);
  EXPECT_TRUE(rec.PrecioModif);
  EXPECT_EQ(rec.Proveedor.str().trimmed(), "YERBATERA");
  EXPECT_EQ(rec.FechaCreacion, Vb::ToOADate(Clock::Now()));
  // The index grows at its end by the code padded to 13 digits and a comma, in step with the
  // record appended to Plu.dbe.
  EXPECT_TRUE(ArticleFixture::FileBytes("Codebar.dbp").endsWith("0000000000500,\r\n"));
  EXPECT_TRUE(MODULE1::ExistPlu("500"));

  const QList<QSqlRecord> rows = journal();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value(0).toInt(), 1);
  // The journal row carries the complete record, byte for byte as it was written to the article
  // file.
  EXPECT_EQ(rows[0].value(1).toByteArray(), rec.ToBytes());
  EXPECT_TRUE(activities().last().endsWith("Nuevo Plu: 500 - Yerba Suave 1kg"));
  EXPECT_TRUE(TestEnvironment::readDataFile("Proveedores.dbe").endsWith("YERBATERA\r\n"));

  // In its category list and in the news list, selected where the user is.
  const QString line = CatalogueFixture::Line("ABY", "Yerba Suave 1kg", "130.00", "500", true);
  EXPECT_TRUE(lines(1).contains(line));
  // The news list comes right after the category lists, hence RubroCount + 1.
  EXPECT_TRUE(lines(M1.RubroCount + 1).contains(line));
  EXPECT_EQ(busq().Shown()->List(busq().Shown()->ListIndex()), line);
  EXPECT_EQ(M1.MarkedCount, marked + 1);
}

TEST_F(FrmNuevoTest, ANewArticleRaisesTheListedCount) {
  const int16_t listed = M1.ListedCount;
  FrmNuevo& w = open("ab", 100);
  fill("500");
  w.CMDok->click();
  EXPECT_EQ(M1.ListedCount, listed + 1);
  EXPECT_TRUE(busq().LblQty->text().endsWith("/" + QString::number(listed + 1))) << busq().LblQty->text().toStdString();
}

// "12,50" is twelve pesos fifty; a text that is not a number stays as typed and is
// refused at OK, with nothing written.
// The window runs for the catalogue's Ctrl+N, as the till runs it, and refuses a code typed
// with a letter when OK's access key presses OK (Qt presses the button on a timer's tick):
// once the user has answered the message, the window takes its keys again, and Esc closes it.
TEST_F(FrmNuevoTest, AfterRefusingACodeOnItsAccessKeyItTakesItsKeysAgain) {
  showList("ab", 100);
  activate(busq());
  Prompt::SetHandler(nullptr);  // the real message box
  Modal::SetTestMode(false);    // the real window, run modally
  QString told;
  // The step counter makes the timer act once per stage: 0 waits for the new-article window, 1 for
  // the message box, 2 for the window to be active again, and 3 for it to be gone. A stage that is
  // not reached leaves its number for the final check.
  int step = 0;
  QTimer user;  // the user at the keyboard, each key through the window system
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* active = QApplication::activeWindow();
    if (auto* created = qobject_cast<FrmNuevo*>(active); step == 0 && created) {
      created->TxtPlu->setText("8a8");
      created->TXTlarga->setText("Yerba Suave 1kg");
      created->TXTcosto->setText("1000");
      created->TXTprecio->setText("1300");
      // Alt+O is OK's access key. It is queued through the window system because the fault looked
      // for depends on how the keys really arrive, not on a direct click.
      QueueKeyThroughTheWindowSystem(active->windowHandle(), Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
      step = 1;
    } else if (auto* box = qobject_cast<QMessageBox*>(active); step == 1 && box) {
      told = box->text();
      QueueKeysThroughTheWindowSystem(box->windowHandle(), QStringLiteral("\r"));
      step = 2;
    } else if (step == 2 && qobject_cast<FrmNuevo*>(active)) {
      QueueKeyThroughTheWindowSystem(active->windowHandle(), Qt::Key_Escape);
      step = 3;
    } else if (step == 3 && !qobject_cast<FrmNuevo*>(active)) {
      step = 4;  // Esc closed it
    }
  });
  // The timer must run before Ctrl+N is pressed: the window is modal, so from then on only events
  // inside its own loop can play the user.
  user.start(1);
  const ModalPatience patience;  // a window the keys left up is closed, and the test fails on the step
  PressKey(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return step == 4 || patience.out(); }, 15000));
  // Both switches are global, so they are put back before the results are checked. The wait above
  // uses EXPECT and not ASSERT, so a timeout can't skip these two lines.
  Modal::SetTestMode(true);
  Prompt::SetHandler(&TestEnvironment::prompts());

  EXPECT_TRUE(told.startsWith("PLU: \"8a8\" no es un número válido.")) << told.toStdString();
  EXPECT_EQ(step, 4) << "Esc left the window up";
}

TEST_F(FrmNuevoTest, FiguresTypedWithACommaAreTakenWholeAndTextIsRefused) {
  FrmNuevo& w = open("ab", 100);
  fill("500");
  typeInto(w.TXTprecio, "12abc");
  QTest::keyClick(w.TXTprecio, Qt::Key_Tab);
  EXPECT_EQ(w.TXTprecio->text(), "12abc");
  const QByteArray before = pluBytes();
  prompts().expectMsgBox("\"12abc\" no es un número válido.");
  w.CMDok->click();
  EXPECT_EQ(pluBytes(), before);
  EXPECT_TRUE(w.TXTprecio->hasFocus());

  // The price stays above the net unit cost, 100.50 / 10 = 10.05, so no question about a low price
  // interrupts this OK.
  typeInto(w.TXTprecio, "12,50");
  typeInto(w.TXTcosto, "100,50");
  QTest::keyClick(w.TXTcosto, Qt::Key_Tab);
  EXPECT_EQ(w.TXTcosto->text(), "100.50");
  w.CMDok->click();
  const PluRecord rec = articles().last();
  EXPECT_EQ(rec.Codigo, ArticleFixture::Code(500));
  EXPECT_FLOAT_EQ(rec.Precio, 12.5f);
  EXPECT_FLOAT_EQ(rec.Costo, 100.5f);
}

// The model's receipt text is not carried over to an article described anew.
TEST_F(FrmNuevoTest, ANewLongDescriptionProposesTheShortOneUnlessOneWasTyped) {
  FrmNuevo& w = open("cd", 3001);
  typeInto(w.TXTlarga, "Polenta presto 500g");
  QTest::keyClick(w.TXTlarga, Qt::Key_Tab);
  EXPECT_EQ(w.TXTcorta->currentText(), "POLENTA PRESTO 500G");
  // The guide has to end in P for "Polenta", and 20 is above 80 / 6 units = 13.33, so the article
  // is created without a question.
  w.TXTindice->setText("CDP");
  w.TXTcosto->setText("80");
  w.TXTprecio->setText("20");
  w.CMDok->click();
  EXPECT_EQ(articles().last().DescCorta.str().trimmed(), "POLENTA PRESTO 500G");

  // Here the short text is typed before the long one; that earlier typing is what keeps the later
  // proposal from replacing it.
  FrmNuevo& typed = open("cd", 3001);
  typeInto(typed.TXTcorta, "MI POLENTA");
  typeInto(typed.TXTlarga, "Polenta presto 500g");
  QTest::keyClick(typed.TXTlarga, Qt::Key_Tab);
  EXPECT_EQ(typed.TXTcorta->currentText(), "MI POLENTA") << "a typed text stays";
}

TEST_F(FrmNuevoTest, TheOrderOfTheStationCommands) {
  FrmNuevo& w = open("ab", 0);
  fill("1234");
  w.CMDok_Click();
  const QList<NetPeer::Received> sent = sentCommands();
  ASSERT_EQ(sent.size(), 3);
  EXPECT_EQ(sent[0].word, "ReloadCB");
  EXPECT_EQ(sent[1].word, "ModLista");
  // ModLista names the new code after the word "Nuevo", and it must come after ReloadCB in the
  // sequence.
  EXPECT_EQ(sent[1].param, "Nuevo;1234");
  EXPECT_EQ(sent[2].word, "ClrLNStr");
}

TEST_F(FrmNuevoTest, AnExistingCodeAnsweredOkTakesTheFirstFreeOne) {
  // The order of the pairs matters: the first pass creates 105, so the second one finds 106 as the
  // first free code. A code of 0 is answered with the same message as a taken one.
  for (const auto& [typed, created] : {std::pair{"102", 105}, std::pair{"0", 106}}) {
    FrmNuevo& w = open();
    fill(typed);
    prompts().expectMsgBox("El número de PLU asignado ya existe.", vbOK);
    w.CMDok_Click();
    EXPECT_EQ(articles().last().Codigo, ArticleFixture::Code(created)) << typed;
  }
}

TEST_F(FrmNuevoTest, AnExistingCodeAnsweredEscapeGoesBackToTheCode) {
  FrmNuevo& w = open();
  fill("102");
  const QByteArray before = pluBytes();
  prompts().expectMsgBox("El número de PLU asignado ya existe.", vbCancel);
  w.CMDok_Click();
  EXPECT_EQ(pluBytes(), before);
  EXPECT_TRUE(w.TxtPlu->hasFocus());
}

TEST_F(FrmNuevoTest, QuestionsThatLetTheArticleThrough) {
  FrmNuevo& w = open();
  fill("600");
  w.TXTindice->setText("ABx");
  w.TXTtipo->setText("0");
  w.TXTcosto->setText("100");
  w.txtDesc->setText("10");
  w.TxtUnit->setText("3");
  w.TXTprecio->setText("29");
  // Cancel does not stop the article here. It turns down the letter x, and the guide is saved with
  // Y, the initial of the description.
  prompts().expectMsgBox("La tercera letra del INDICE no coincide", vbCancel);
  prompts().expectMsgBox("NO imprimirá su precio", vbOK);
  // The net unit cost is 100 less 10%, over 3 units, which is 30. A price of 29 is therefore asked
  // about, while the next test shows that exactly 30 is not.
  prompts().expectMsgBox("El precio de Venta es inferior al precio de Compra.", vbOK);
  w.CMDok_Click();
  EXPECT_EQ(articles().last().Guia.str(), "ABY");
}

TEST_F(FrmNuevoTest, ThePriceBelowTheCostAnsweredEscapeGoesBackToThePrice) {
  FrmNuevo& w = open();
  fill("600");
  w.TXTcosto->setText("100");
  w.txtDesc->setText("10");
  w.TxtUnit->setText("3");
  w.TXTprecio->setText("30");  // equal to the net unit cost: no question
  // This setting silences the question about type 0, so the first OK has to go through with no
  // message at all.
  MODULE1::SaveSett("AdvertNoFormatPrint", "No");
  w.TXTtipo->setText("0");
  w.CMDok_Click();
  EXPECT_EQ(articles().last().Codigo, ArticleFixture::Code(600));

  FrmNuevo& again = open();
  fill("601");
  again.TXTcosto->setText("100");
  again.txtDesc->setText("10");
  again.TxtUnit->setText("3");
  again.TXTprecio->setText("29");
  prompts().expectMsgBox("El precio de Venta es inferior al precio de Compra.", vbCancel);
  again.CMDok_Click();
  // Cancel on this question does stop the article, unlike the one about the guide letter, and puts
  // the user back in the price.
  EXPECT_TRUE(again.TXTprecio->hasFocus());
  EXPECT_FALSE(MODULE1::ExistPlu("601"));
}

TEST_F(FrmNuevoTest, AScaleArticleSetsTheScaleBlockAndTheScaleLog) {
  FrmNuevo& w = open();
  fill("2512345");
  w.CMDok_Click();
  // The scale block is the code rounded down, 2512345 to 2500000, and is remembered for the next
  // proposal. Code 3123456, below, is no scale code: it leaves both the setting and the log as
  // they were.
  EXPECT_EQ(MODULE1::GetSett("LastNewPluBal", ""), "2500000");
  const QString log = QString::fromLatin1(TestEnvironment::readDataFile("PluBalanza.log"));
  EXPECT_TRUE(log.contains("2512345")) << log.toStdString();
  EXPECT_TRUE(log.contains("Art")) << log.toStdString();

  FrmNuevo& other = open();
  fill("3123456");
  other.CMDok_Click();
  EXPECT_EQ(MODULE1::GetSett("LastNewPluBal", ""), "2500000");
  EXPECT_FALSE(QString::fromLatin1(TestEnvironment::readDataFile("PluBalanza.log")).contains("3123456"));
}

TEST_F(FrmNuevoTest, KnownAndEmptySupplierNamesAreNotAddedToTheList) {
  for (const char* supplier : {"NUEVO PROV", "NUEVO PROV", " "}) {
    FrmNuevo& w = open();
    // The code the window proposes itself is used, because the three articles need three different
    // free codes.
    fill(w.TxtPlu->text());
    w.ComboAuto1->setText(supplier);
    w.CMDok_Click();
  }
  const QString names = QString::fromLatin1(TestEnvironment::readDataFile("Proveedores.dbe"));
  EXPECT_EQ(names.count("NUEVO PROV"), 1);
  // A supplier of blanks only must add neither a blank line in the middle of the list nor one at
  // its end.
  EXPECT_FALSE(names.contains("\r\n \r\n"));
  EXPECT_FALSE(names.endsWith("\r\n\r\n"));
}

TEST_F(FrmNuevoTest, ASlaveCodeOfItsOwnMasterIsRefused) {
  FrmNuevo& w = open();
  // No other field is filled in this test: the slave checks come first, and an ordinary article
  // would have been refused here for its missing cost.
  w.TxtPlu->setText("700");
  w.TxtMaster->setText("700");
  const QByteArray before = pluBytes();
  prompts().expectMsgBox("ERROR!  PLU enlazado a sí mismo.");
  w.CMDok_Click();
  EXPECT_EQ(prompts().shown().last().style, vbOKOnly | vbCritical);
  EXPECT_EQ(pluBytes(), before);
  EXPECT_TRUE(w.TxtMaster->hasFocus());

  w.TxtMaster->setText("0");
  prompts().expectMsgBox("PLU Máster es incorrecto");
  w.CMDok_Click();
  EXPECT_EQ(pluBytes(), before);

  w.TxtMaster->setText("3001");
  // A valid master is entered first, so the refusal can only be about the units. 40000 exceeds the
  // 16-bit limit of 32767.
  w.TxtUnitByCode->setText("40000");  // more than the record's units field holds
  prompts().expectMsgBox("Unidades a facturar con este código");
  w.CMDok_Click();
  EXPECT_EQ(pluBytes(), before);
  EXPECT_TRUE(w.TxtUnitByCode->hasFocus());
}

TEST_F(FrmNuevoTest, ASlaveCodeSellsUnitsOfItsMaster) {
  // The long-name index has 30 characters per record. Six entries are laid down here so that the
  // slave's blank one can be seen arriving as the seventh, keeping the index in step with the
  // file.
  M1.LongNameIndex = QString(6 * 30, u'x');
  FrmNuevo& w = open("cd", 3001);
  w.TxtPlu->setText("7790001");
  w.TxtMaster->setText("3001");
  w.TxtUnitByCode->setText("12");
  w.CMDok_Click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  const PluRecord rec = articles().last();
  // A slave is marked by the guide "@@@" and a fixed short text. It has no price of its own, since
  // the price comes from the master.
  EXPECT_EQ(rec.Guia.str(), "@@@");
  EXPECT_EQ(rec.DescCorta.str().trimmed(), "PLU ESCLAVO");
  EXPECT_EQ(rec.Codigo, ArticleFixture::Code(7790001));
  EXPECT_EQ(rec.CodigoMaster, ArticleFixture::Code(3001));
  EXPECT_EQ(rec.UnidPackCodigo, 12);
  EXPECT_EQ(rec.UnidPack, 1);
  EXPECT_FLOAT_EQ(rec.Precio, 0);
  EXPECT_FALSE(rec.PrecioModif);
  // The stations get PluDirty in place of the ModLista and ClrLNStr sent for an ordinary article.
  EXPECT_EQ(sentWords(), (QStringList{"ReloadCB", "PluDirty"}));
  EXPECT_EQ(M1.LongNameIndex.size(), 7 * 30);
  EXPECT_TRUE(M1.LongNameIndex.endsWith(QString(30, u' ')));
  EXPECT_EQ(journal().last().value(0).toInt(), 1);

  QString code = "7790001";
  // Looking up the slave's code yields the master's record, with the 12 units the code stands for
  // left in UnitsPerCode.
  ASSERT_TRUE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(M1.PluRec.Codigo, ArticleFixture::Code(3001));
  EXPECT_EQ(M1.UnitsPerCode, 12);
}

TEST_F(FrmNuevoTest, AnExistingSlaveCodeClosesTheWindowWithoutWriting) {
  FrmNuevo& w = open();
  w.TxtPlu->setText("101");
  w.TxtMaster->setText("3001");
  const QByteArray before = pluBytes();
  prompts().expectMsgBox("Este PLU esclavo ya está registrado.");
  w.CMDok_Click();
  // Unlike the refusals above, this one closes the window, and still nothing has been written.
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(pluBytes(), before);
}

TEST_F(FrmNuevoTest, AReloadOfTheListsWhileOpenDoesNotChangeTheModel) {
  FrmNuevo& w = open("cd", 3001);
  QString other = "100";
  // This read replaces the record in the buffer that Get_Plu fills. The window must go by the
  // model it took when it opened, or the new article would not get 3001 as its group.
  ASSERT_TRUE(MODULE1::Get_Plu(other, false));  // another record read into the shared buffer
  fill("800");
  w.CMDok_Click();
  const PluRecord rec = articles().last();
  EXPECT_EQ(rec.Grupo, ArticleFixture::Code(3001));  // the model's price group
}

TEST_F(FrmNuevoTest, CtrlNOpensTheWindowOnArticleListsOnly) {
  int opened = 0;
  // The window would otherwise wait for a user. The handler counts the opening and cancels, so no
  // article is created.
  Modal::SetHandler("FrmNuevo", [&](QWidget& form) {
    ++opened;
    static_cast<FrmNuevo&>(form).CMDcancelar->click();
  });
  int16_t key = 'N';
  busq().Form_KeyDown(key, 2);
  busq().Form_KeyUp(key, 2);
  EXPECT_EQ(opened, 0);
  // The first Ctrl+N came before any article list was shown and opened nothing. With a list up the
  // same key opens the window and is set to 0, which marks it as consumed, so it has to be
  // assigned again before the call.
  showList("ab", 100);
  key = 'N';
  busq().Form_KeyDown(key, 2);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(busq().Label1->text(), "");
}

TEST_F(FrmNuevoTest, AFailedIndexFileIsReportedAndTheIndexStillFollowsTheFile) {
  MODULE1::SaveSett("LogErrors", "Si");
  const int before = nextFreeRecord();
  QFile::remove(TestEnvironment::localDataFile("Codebar.dbp"));
  // A folder takes the place of the index file, and the folder inside it keeps it from being
  // empty, so it can't simply be removed and replaced.
  ASSERT_TRUE(QDir().mkpath(TestEnvironment::localDataFile("Codebar.dbp/busy")));  // it cannot be replaced
  // Two articles are created so that the second proves the index in memory still matches the
  // file's positions after the first failure.
  for (const QString code : {"900", "901"}) {
    FrmNuevo& w = open();
    fill(code);
    prompts().expectMsgBox(" en FrmNuevo.CMDok_Click");
    w.CMDok_Click();
    EXPECT_EQ(prompts().shown().last().style, vbCritical);
    // The record is already in Plu.dbe when the index file fails, so the window reports the error
    // but closes as accepted.
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(nextFreeRecord(), before + 2);
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 1).FechaStock, 0);  // the next load rebuilds the index file
  for (const QString code : {"900", "901"}) {
    QString looked = code;
    ASSERT_TRUE(MODULE1::Get_Plu(looked, false));
    EXPECT_EQ(MODULE1::CodeText(M1.PluRec.Codigo), code);
  }
  EXPECT_EQ(QString::fromLatin1(TestEnvironment::readDataFile("AppVendal.log")).count(": en FrmNuevo.CMDok_Click"), 2);
}

TEST_F(FrmNuevoTest, AFullArticleFileRefusesTheArticleAndTheWindowStays) {
  FrmNuevo& w = open();
  fill("950");
  QByteArray bytes = pluBytes();
  PluRecord header = ArticleFixture::RecordOf("Plu.dbe", 1);
  header.Stock = 32767;  // the most records 16-bit record numbers count
  bytes.replace(0, PluRecord::kLength, header.ToBytes());
  // The full header is written only after the window has opened and been filled, so the limit is
  // first met when OK is pressed.
  ArticleFixture::WriteFileBytes("Plu.dbe", bytes);
  const QString index = M1.CodeIndex;
  prompts().expectMsgBox(" en FrmNuevo.CMDok_Click");
  w.CMDok_Click();
  // The limit must be noticed before anything is changed: the file, the index in memory and the
  // stations all stay as they were, and the window keeps the entries.
  EXPECT_EQ(pluBytes(), bytes);
  EXPECT_EQ(M1.CodeIndex, index);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(sentWords().isEmpty());
}

TEST_F(FrmNuevoTest, CtrlCInAFieldShowsTheCalculatorInSpecialMode) {
  FrmNuevo& w = open();
  QStringList modes;
  Modal::SetHandler("FrmCalc2", [&](QWidget& form) {
    // The mode is passed in a shared string that holds "especial" only while the calculator is up,
    // so it has to be read inside the handler. It is empty again afterwards.
    modes << M1.ParamStr;
    form.close();
  });
  QTest::keyClick(w.TXTlarga, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(modes, QStringList{"especial"});
  EXPECT_EQ(M1.ParamStr, "");
}

// Every box of figures typed four ways: a comma or a point is the decimal point, a text
// that is no number is refused by the box's name, and a whole-number box (the code, the
// units per pack) refuses a fraction rather than storing it cut. Each box takes every key
// typed into it, twenty nines too, which its field then refuses.
TEST_F(FrmNuevoTest, EveryBoxReadsACommaAndRefusesALetterOrAFractionItCannotHold) {
  // The field of the article the window wrote; "none" when it wrote none.
  const auto written = [](std::function<double(const PluRecord&)> field) {
    return [field] {
      const QList<PluRecord> all = articles();
      // Record counts are compared because a refused OK leaves the starting list unchanged.
      // QString::number gives six significant digits, so the Single nearest to 1.45 still reads
      // "1.45".
      return all.size() > store().size() ? QString::number(field(all.last())) : QStringLiteral("none");
    };
  };
  // The box is given as a pointer to member and not as a widget, because reset builds a new window
  // before each typing and a stored widget pointer would dangle.
  const auto box = [&](const QString& field, QLineEdit* FrmNuevo::*member,
                       std::function<double(const PluRecord&)> stored, std::optional<QString> taken,
                       std::optional<QString> empty, const QString& emptyMessage = {}) {
    return Box{.window = kTitle,
               .field = field,
               .reset = [this] { reopen(); },
               .type = [this, member](const QString& typed) { typeAndOk((*window).*member, typed); },
               .stored = written(std::move(stored)),
               .taken = std::move(taken),
               .empty = std::move(empty),
               .emptyMessage = emptyMessage};
  };
  using Rec = const PluRecord&;
  // An unset fourth argument means the figure must be refused, as for the code and the units.
  // Department and print type instead take "2,5" as 2. The fifth is what an emptied box leads to:
  // "none" for no article, or the value stored, such as code 105 once its message is answered.
  QList<Box> boxes = {
      box("PLU", &FrmNuevo::TxtPlu, [](Rec r) { return r.Codigo.toDouble(); }, {}, "105",
          "El número de PLU asignado ya existe."),
      box("Unidades por Bulto", &FrmNuevo::TxtUnit, [](Rec r) { return r.UnidPack; }, {}, "none",
          "El número de Unidades de producto por Bulto es incorrecto."),
      box("Porcentaje de utilidad", &FrmNuevo::TXTutilidad, [](Rec r) { return r.Margen; }, "1.45", "0"),
      box("Costo Final", &FrmNuevo::TXTcosto, [](Rec r) { return r.Costo; }, "12.5", "none",
          "No se ha introducido el COSTO del producto."),
      box("Descuento", &FrmNuevo::txtDesc, [](Rec r) { return r.Descuento; }, "12.5", "0"),
      box("Precio", &FrmNuevo::TXTprecio, [](Rec r) { return r.Precio; }, "12.5", "none",
          "No se ha determinado el PRECIO del producto."),
      box("Precio 2", &FrmNuevo::TXTPrecio2, [](Rec r) { return r.Precio2; }, "12.5", "0"),
      box("Departamento", &FrmNuevo::TXTdepto, [](Rec r) { return r.Dpto; }, "2", "none",
          "El número de DEPARTAMENTO es incorrecto."),
      box("Tipo de Impresión", &FrmNuevo::TXTtipo, [](Rec r) { return r.Formato; }, "2", "0", "NO imprimirá su precio"),
  };

  // These indexes follow the order of the list above, so a box inserted there shifts them.
  boxes[0].figure = "500,5";
  boxes[1].figure = "2,5";
  boxes[2].figure = "1,45";
  // fill() leaves a net unit cost of 1000 / 10 = 100, so a price of 12.5 brings up this question.
  boxes[5].confirm = "El precio de Venta es inferior al precio de Compra.";
  boxes[5].confirmAnswer = 1;  // OK: the article goes on as typed
  boxes[7].figure = boxes[8].figure = "2,5";
  TypedFigures::Check(prompts(), boxes);
}

// A figure typed key by key is kept whole, as typed: no box's length cuts "12345,67" to
// 12345,60 or "125000,50" to 125000,00, and the box shows it whole. A figure the record
// cannot keep (a price its Single would keep as 1000000,00, a code of 14 digits, a
// department of three) is refused by name and nothing is written.
TEST_F(FrmNuevoTest, AFigureTypedIsKeptWholeOrRefusedByName) {
  using Rec = const PluRecord&;
  const struct {
    QLineEdit* FrmNuevo::*box;
    QString typed;
    std::function<double(Rec)> stored;
    // 12345.67 has no exact Single, so it is expected as the Single nearest to it; 125000.5 and
    // 1500.5 are exact and stand as they are.
    double expected;  // as the record's field holds it
    QString refusal;  // empty: taken
  } cases[] = {
      {&FrmNuevo::TXTprecio, "12345,67", [](Rec r) { return r.Precio; }, double(12345.67f), {}},
      {&FrmNuevo::TXTprecio, "125000,50", [](Rec r) { return r.Precio; }, 125000.5, {}},
      {&FrmNuevo::TXTPrecio2, "12345,67", [](Rec r) { return r.Precio2; }, double(12345.67f), {}},
      {&FrmNuevo::TXTutilidad, "1500,50", [](Rec r) { return r.Margen; }, 1500.5, {}},
      {&FrmNuevo::TXTprecio, "999999,99", {}, 0,
       "Precio: \"999999,99\" no se puede guardar exacto: se guardaría como 1000000,00."},
      {&FrmNuevo::TXTPrecio2, "999999,99", {}, 0, "Precio 2: \"999999,99\" no se puede guardar exacto"},
      {&FrmNuevo::TxtPlu, "12345678901234", {}, 0, "PLU: \"12345678901234\" está fuera de lo permitido"},
      {&FrmNuevo::TXTdepto, "123", {}, 0, "El número de DEPARTAMENTO es incorrecto."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    reopen();
    const QByteArray before = pluBytes();
    QLineEdit* box = (*window).*c.box;
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(box->text(), c.typed);
    EXPECT_EQ(CutBoxTexts(window.get()), QStringList());
    if (!c.refusal.isEmpty()) prompts().expectMsgBox(c.refusal);
    window->CMDok->setFocus();
    QTest::keyClick(window->CMDok, Qt::Key_Space);
    EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
    // Refused cases carry an empty stored function, which would throw if called, so the record is
    // looked at only in the branch for accepted figures.
    if (c.refusal.isEmpty()) {
      ASSERT_EQ(articles().size(), store().size() + 1);
      EXPECT_EQ(c.stored(articles().last()), c.expected);
    } else {
      EXPECT_EQ(pluBytes(), before);
      EXPECT_TRUE(window->isVisible());
    }
  }
}

// A box entered is selected whole, however long its figure: typing over it replaces the
// figure, never leaves its last characters behind ("1500.50" with "1.3" typed is 1.3).
TEST_F(FrmNuevoTest, ABoxEnteredIsSelectedWholeSoTypingReplacesItsFigure) {
  FrmNuevo& w = open();
  const struct {
    QLineEdit* box;
    QString shown;
  } cases[] = {{w.TXTutilidad, "1500.50"}, {w.TXTcosto, "1250000.50"}, {w.TXTprecio, "1250000.50"},
               {w.TXTPrecio2, "1250000.50"}, {w.txtDesc, "12.55"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    c.box->setText(c.shown);
    // Focus is moved away first because setting it on a box that already has it raises no focus
    // event, and the selection is made on entering.
    w.TXTlarga->setFocus();
    c.box->setFocus();
    EXPECT_EQ(c.box->selectedText(), c.shown);
    QTest::keyClicks(c.box, "2");
    EXPECT_EQ(c.box->text(), "2");
  }
}

TEST_F(FrmNuevoTest, ACodeWithALetterCreatesNoArticle) {
  reopen();
  prompts().expectMsgBox("PLU: \"8a8\" no es un número válido.");
  typeAndOk(window->TxtPlu, "8a8");
  EXPECT_EQ(articles().size(), store().size());
  EXPECT_TRUE(window->TxtPlu->hasFocus());
  // The refused code is selected as a whole, so the next key typed replaces it.
  EXPECT_EQ(window->TxtPlu->selectedText(), "8a8");
}
