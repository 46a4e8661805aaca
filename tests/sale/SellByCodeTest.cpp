// Selling by article code: barcodes, scale barcodes, slave codes, the two prices, the
// refusals and the not-enabled notice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <functional>

#include "core/Module1State.h"
#include "core/VbError.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "sale/FrmBloq.h"
#include "sale/FrmScreen.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"

namespace {

// Sells articles by code in the sale window and checks the line, the total, the labels and the
// refusals that follow. A code reaches Add_Plu through M1.EntryBuffer, either entered with sell()
// or set directly; a sale fills the row at main.Linea or joins an earlier line of the same
// article. A code that cannot be sold ends in a message box or in the FrmBloq notice, whose
// answers must be prepared before the sale. Options are set before load(), which starts the window
// with them.
const QString kLineLimit = QString::fromUtf8(
    "ERROR: La cantidad máxima de ítems que se pueden facturar en un sólo ticket ha llegado a su límite. Cierre el "
    "ticket y continúe en el siguiente.");

// The code followed by its EAN-13 check digit, worked out here by the standard's weights.
QString withCheckDigit(const QString& twelve) {
  // Needs twelve digits, weighted 1 and 3 in turn. For 201234501250 the sum is 17 + 3 * 8 = 41, so
  // the digit is 9. The outer % 10 turns the 10 of a round sum into 0, which keeps the result at
  // thirteen digits.
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += twelve[i].digitValue() * (i % 2 ? 3 : 1);
  return twelve + QString::number((10 - sum % 10) % 10);
}

QString withWrongCheckDigit(const QString& twelve) {
  // One more than the right digit, with 9 wrapping to 0, can never equal the right one.
  const QString right = withCheckDigit(twelve);
  return twelve + QString::number((right.right(1).toInt() + 1) % 10);
}

class SellByCode : public SaleWindowTest {
 protected:
  // Answers the not-enabled notice with its unlock key and keeps its title.
  void expectNotice() {
    Modal::SetHandler("FrmBloq", [this](QWidget& form) {
      notices << static_cast<FrmBloq&>(form).Label1->text();
      // sendEvent delivers the key before it returns, so an event on the stack is enough.
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(&form, &esc);
    });
  }
  // One entry for each notice opened, so its size also tells how often the notice appeared.
  QStringList notices;
};

TEST_F(SellByCode, AScaleBarcodeSellsTheWeighedAmountOfItsArticle) {
  load();
  // Reads as article 2012345, amount 01250 and check digit: 12.50. The unit price column stays
  // blank, and the last column keeps the whole barcode.
  const QString barcode = withCheckDigit("201234501250");
  sell(barcode);
  EXPECT_EQ(row(1), QStringList({"2012345", "1", "QUESO               ", "        ", "12.50", "1", "3", "10:20:30", " ",
                                 " ", "", "|" + barcode}));
  sell(barcode);
  EXPECT_EQ(main.Linea, 3) << "a scale line never joins another";
  EXPECT_DOUBLE_EQ(main.Total, 25.0);
}

TEST_F(SellByCode, AScaleBarcodeWithoutCentsSellsWholeUnits) {
  set("CentsBalanza", "No");
  load();
  // The same five digits, 01250, now count as 1250 whole units.
  sell(withCheckDigit("201234501250"));
  EXPECT_EQ(cell(1, 4), "1250.00");
}

TEST_F(SellByCode, TheSecondScaleLayoutCarriesTheEmployee) {
  set("FormatCodeBalanza", "2. Formato A");
  load();
  // In this layout the amount has four digits, 0125 for 1.25, and the 7 after them goes to column
  // 10 as the employee.
  const QString barcode = withCheckDigit("201234501257");
  sell(barcode);
  EXPECT_EQ(cell(1, 4), "1.25");
  EXPECT_EQ(cell(1, 10), "7");
}

TEST_F(SellByCode, AnUnknownScaleArticleSellsItsAmountOnTheDepartmentOfItsPrefix) {
  set("DptoBalanza3", "5");
  set("LogErrors", "Si");
  load();
  // The barcode starts with 23, and the option ending in 3 gives its department. No article is
  // found, so the line has no code and the barcode is kept in the log instead.
  const QString barcode = withCheckDigit("239999901250");
  sell(barcode);
  EXPECT_EQ(row(1), QStringList({"", "1", "Departamento 5      ", "", "12.50", "1", "5", "10:20:30", "", " ", "", ""}));
  EXPECT_TRUE(ArticleFixture::FileBytes("AppVendal.log").contains(barcode.toLatin1()));
}

TEST_F(SellByCode, AnUnknownScaleArticleWithAWrongCheckDigitIsNotEnabled) {
  load();
  expectNotice();
  // The same twelve digits sell on a department when the check digit is right, so the refusal here
  // comes from that digit alone.
  sell(withWrongCheckDigit("239999901250"));
  EXPECT_EQ(notices, QStringList{QString::fromUtf8("Este artículo no está habilitado")});
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(M1.EntryBuffer, "");
}

TEST_F(SellByCode, AScaleDepartmentOutsideTheTableIsNotEnabled) {
  set("DptoBalanza3", "0");
  load();
  expectNotice();
  // The check digit is right this time; only department 0 stands in the way of the sale.
  sell(withCheckDigit("239999901250"));
  EXPECT_EQ(notices.size(), 1);
  EXPECT_EQ(main.Linea, 1);
}

struct CodeCase {
  const char* code;
  bool sold;
};

// GoogleTest finds this by its name and prints the code instead of the raw bytes of the struct.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.code; }

class SevenDigitCodes : public SellByCode, public ::testing::WithParamInterface<CodeCase> {};

// The article part of a scale barcode sells only inside the barcode.
TEST_P(SevenDigitCodes, StartingWith20Or25AreNotSoldAlone) {
  QList<PluRecord> records = articles();
  // The article is added so that 2512345 exists: its refusal then comes from the first two digits
  // and not from an unknown code.
  records << ArticleFixture::Article(2512345, "FIAMBRE", 3);
  load(records);
  expectNotice();
  sell(GetParam().code);
  EXPECT_EQ(main.Linea, GetParam().sold ? 2 : 1);
  EXPECT_EQ(notices.size(), GetParam().sold ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, SevenDigitCodes,
                         ::testing::Values(CodeCase{"2012345", false}, CodeCase{"2512345", false},
                                           CodeCase{"2112345", true}));

TEST_F(SellByCode, AnUnknownCodeShowsTheNoticeAndItsCloseTheSubtotal) {
  load();
  expectNotice();
  sell("999");
  EXPECT_EQ(notices.size(), 1);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
}

TEST_F(SellByCode, ASlaveCodeSellsItsMasterArticleByThePack) {
  load();
  // Two packs give 12 units, so this code stands for six of article 5678: 12 * 2.00 = 24.00. The
  // last column repeats the scanned code once for each unit.
  keypad("2*");
  sell("7790001000016");
  EXPECT_EQ(cell(1, 0), "5678");
  EXPECT_EQ(cell(1, 1), "12");
  EXPECT_EQ(cell(1, 4), "24.00");
  EXPECT_EQ(cell(1, 11), QString("|7790001000016").repeated(12));
  EXPECT_EQ(main.LblItems->text(), "12");
}

TEST_F(SellByCode, TheSecondPriceSwitchChoosesThePriceAndKeepsItsLinesApart) {
  load();
  main.OptPrecio2->setChecked(true);
  sell("1234");
  main.OptPrecio2->setChecked(false);
  sell("1234");
  // The # marks a line sold at the second price. Without keeping the two prices apart, the second
  // sale would join the first line.
  EXPECT_EQ(cell(1, 8), "#");
  EXPECT_EQ(cell(1, 4), "11.00");
  EXPECT_EQ(cell(2, 8), " ");
  EXPECT_EQ(cell(2, 4), "12.30");
}

TEST_F(SellByCode, TheSecondPriceCodeTurnsTheSwitchOverAndSellsNothing) {
  load();
  sell("9999999999999");
  EXPECT_TRUE(main.OptPrecio2->isChecked());
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.LblIntro->text(), "");
}

TEST_F(SellByCode, AnArticleOnOfferIsMarked) {
  load();
  sell("7001");
  // The second sale makes the quantity 2; a line of a single unit leaves the unit price column
  // blank, with nowhere to see the mark.
  sell("7001");
  EXPECT_EQ(cell(1, 3), "!   3.50");
}

// Column 3 holds the unit price a stored receipt is sold again at: it is never cut.
TEST_F(SellByCode, AnEightCharacterPriceKeepsItsDigits) {
  load();
  sell("4444");
  sell("4444");
  // The leading blank is the place of the offer mark, followed by all eight characters of the
  // price; 2 * 12345.67 gives the amount.
  EXPECT_EQ(cell(1, 3), " 12345.67");
  EXPECT_EQ(cell(1, 4), "24691.34");
  EXPECT_DOUBLE_EQ(main.Total, 24691.34);
}

TEST_F(SellByCode, ANegativeLineNeverJoinsAPositiveLineOfTheSameArticle) {
  load();
  sell("5678");
  // The minus holds for one sale only, which is why it is pressed again before the last one.
  press(Qt::Key_Minus, Qt::NoModifier, "-");
  sell("5678");
  EXPECT_EQ(row(1).mid(0, 6), QStringList({"5678", "1", "GASEOSA LIMA        ", "        ", "2.00", "1"}));
  EXPECT_EQ(cell(1, 9), " ");
  EXPECT_EQ(cell(2, 4), "-2.00");
  EXPECT_EQ(cell(2, 9), "-");
  EXPECT_DOUBLE_EQ(main.Total, 0);
  press(Qt::Key_Minus, Qt::NoModifier, "-");
  sell("5678");
  EXPECT_EQ(cell(2, 1), "2") << "negative lines join each other";
  EXPECT_EQ(cell(2, 4), "-4.00");
  EXPECT_DOUBLE_EQ(main.Total, -2);
}

struct RefusalCase {
  const char* name;
  const char* keys;
  // The text is UTF-8 and is decoded as such in the test, while the keys are read as Latin-1.
  const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SellRefusals : public SellByCode, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SellRefusals, LeaveTheReceiptAsItWasAndResetTheEntry) {
  load();
  prompts().expectMsgBox(QString::fromUtf8(GetParam().message), vbOK);
  keypad(QString::fromLatin1(GetParam().keys));
  sell();
  // Exactly one box: the refusal must not be followed by a second message.
  EXPECT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(M1.EntryBuffer, "");
  EXPECT_EQ(main.BufferMult, "1");
  EXPECT_TRUE(main.Lbl[3]->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SellRefusals,
    ::testing::Values(RefusalCase{"Fraction", "56.5", "[ 56.5 ] ERROR: El numero de PLU no debe contener punto decimal."},
                      RefusalCase{"NoPrice", "8008", "ERROR: Este artículo no tiene precio."}),
    [](const auto& info) { return std::string(info.param.name); });

// 0.50 paid of 2.00: the refusal names the 1.50 still due.
TEST_F(SellByCode, NoLineIsAddedWhileAnAmountIsStillDue) {
  load();
  sell("5678");
  keypad("50");
  press(Qt::Key_Return);
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  prompts().expectMsgBox(
      "ERROR: Cierre de ticket pendiente.  Faltan abonar 1.50 $.   Ingrese el importe restante o Anule el ticket.", vbOK);
  sell("5678");
  // A sale that got through would have joined this line and made its quantity 2.
  EXPECT_EQ(cell(1, 1), "1");
}

struct LimitCase {
  const char* name;
  // Attempts one more line in its own way once the receipt is full.
  std::function<void(SellByCode&)> lastLine;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// The using declarations make the fixture's helpers public, because the lambdas of the cases call
// them from outside the class. Their cast from SellByCode is valid only because
// The99thLineIsRefused passes a LineLimit.
class LineLimit : public SellByCode, public ::testing::WithParamInterface<LimitCase> {
 public:
  using SellByCode::keypad;
  using SellByCode::press;
  using SellByCode::sell;
};

TEST_P(LineLimit, The99thLineIsRefused) {
  load();
  for (int i = 0; i < 98; ++i) {
    keypad("100");
    press(Qt::Key_F2);
  }
  ASSERT_EQ(main.Linea, 99);
  prompts().expectMsgBox(kLineLimit, vbOK);
  GetParam().lastLine(*this);
  // Must stop the test on failure, since the lines after it index the first message.
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].text, kLineLimit);
  EXPECT_EQ(prompts().shown()[0].title, "Vendal");
  EXPECT_EQ(row(99), QStringList(12, QString()));
  EXPECT_EQ(main.Linea, 99);
  EXPECT_DOUBLE_EQ(main.Total, 98);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineLimit,
                         ::testing::Values(LimitCase{"Article", [](SellByCode& t) { static_cast<LineLimit&>(t).sell("5678"); }},
                                           LimitCase{"Department",
                                                     [](SellByCode& t) {
                                                       auto& test = static_cast<LineLimit&>(t);
                                                       test.keypad("100");
                                                       test.press(Qt::Key_F3);
                                                     }},
                                           LimitCase{"Repetition",
                                                     [](SellByCode& t) { static_cast<LineLimit&>(t).press(Qt::Key_F2); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SellByCode, TheStockOfTheArticleIsShownWhenAsked) {
  set("ShowStockFact", "Si");
  load();
  sell("5678");
  EXPECT_EQ(main.LblStock->text(), "10");
  sell("1234");
  EXPECT_EQ(main.LblStock->text(), "") << "no stock";
}

TEST_F(SellByCode, WithoutTheRunningTotalTheLabelShowsTheLineAmount) {
  set("ModeDisplayMain", "No");
  load();
  keypad("3*");
  sell("5678");
  EXPECT_EQ(main.LblSbtl->text(), "UNITARIO");
  EXPECT_EQ(main.LblTotal->text(), "6.00");
  // With a single line the amount and the running total are both 3 * 2.00 = 6.00, so only the
  // caption shows which one is on display.
  main.SubTotal(0);
  EXPECT_EQ(main.LblTotal->text(), "6.00");
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
}

TEST_F(SellByCode, ALineAfterAPauseSoundsDifferently) {
  load();
  sell("5678");
  // Moves the fixed clock 16 seconds on, so the pause costs the test no real time.
  Clock::Advance(16000);
  sell("1234");
  EXPECT_EQ(sounds.last(), "c:\\vendal\\Dpto2.wav");
}

TEST_F(SellByCode, WhileACrashedSaleIsRebuiltAnUnsellableLineIsAnError) {
  load();
  // During a rebuild the failure must reach the caller as a VbError, so no notice handler is set
  // here.
  main.RestoringCrash = true;
  M1.EntryBuffer = "999";
  try {
    main.Add_Plu();
    FAIL() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 666666);
  }
}

TEST_F(SellByCode, WhileAStoredReceiptIsSoldAgainAnUnknownCodeIsSkippedSilently) {
  load();
  main.LoadingFile = true;
  M1.EntryBuffer = "999";
  main.Add_Plu();  // a notice here would fail the test as an unexpected window
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(SellByCode, AFailedRecoveryWriteIsToldAndTheLineStays) {
  load();
  // mkpath also creates the parent, so Break_Restore.tmp becomes a folder with content, which
  // cannot be opened as a file.
  QDir().mkpath(TestEnvironment::localDataFile("Break_Restore.tmp") + "/x");  // a folder in its way
  prompts().expectMsgBox("en Factura_Save", vbOK);
  sell("5678");
  EXPECT_EQ(cell(1, 0), "5678");
  // The multiplier is back at 1, so the entry was finished although the recovery file could not be
  // written.
  EXPECT_EQ(main.BufferMult, "1");
}

}  // namespace
