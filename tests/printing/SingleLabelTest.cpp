// One price label drawn from the article's print format on the recording printer: the
// barcode, the elements' texts and places, the roll counter and the failures.
#include <QFontDatabase>

#include "controls/ImgBarCode.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "support/TestEnvironment.h"
#include <QFile>
#include "printing/LabelFixture.h"
#include "printing/PrintFormat.h"
#include "printing/SingleLabel.h"
#include "support/CatalogueFixture.h"

using LabelFixture::Element;
using LabelFixture::Labelled;
using SingleLabel::LabelRoll;
using SingleLabel::WeightTexts;

namespace {

constexpr int64_t kCode = 7790001000013;
// The five closing lines are the switch, the place as fractions of the label, and the width and
// height factors, with each value after a 12-character caption.
const QStringList kBarcodeOn = {QStringLiteral("Codigo:     Si"), QStringLiteral("X:          0.1"),
                                QStringLiteral("Y:          0.2"), QStringLiteral("Ancho:      1"),
                                QStringLiteral("Alto:       1")};

// The roll and the barcode control belong to the fixture and are handed to each print, so a test
// can look afterwards at the counter and at the value that was encoded. What reaches the paper is
// collected in `paper` and adds up over several prints until the test clears it.
class SingleLabelTest : public LabelTest {
 protected:
  void SetUp() override {
    LabelTest::SetUp();
    build({QStringLiteral("AL,ALMACEN"), QStringLiteral("BE,BEBIDAS")}, {});
  }

  // The label of `rec` (format 1 unless the record says otherwise).
  void print(const PluRecord& rec, bool price2 = false, const WeightTexts& weight = {}) {
    SingleLabel::Print_Label(rec, price2, weight, roll, bar);
  }

  // QList::value gives a default text when the list is empty, so a failed count is reported
  // without an access out of range.
  PrintedText only() const {
    EXPECT_EQ(paper.texts.size(), 1);
    return paper.texts.value(0);
  }

  LabelRoll roll;
  Vendal::ImgBarCode bar;
};

// The first price is 12.50 and the second 10.00; the price texts expected below follow from these
// two.
PluRecord article(int16_t format = 1) {
  PluRecord rec = Labelled(kCode, format, 12.5f, 10);
  rec.Dpto = 5;
  return rec;
}

// A label of 212 by 106 units is 2000 by 1000 twips, which makes the fractions easy to follow: the
// barcode at 0.1 and 0.2 starts at 200, 200, and the element at 0.2 and 0.4 lands at 400, 400.
TEST_F(SingleLabelTest, BarcodeComesFirstThenTheElementInItsFontColourAndPlace) {
  Element dept{0.2, 0.4, QString(), 4, 0};
  dept.color = 16711680;
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {dept}, QStringLiteral("VORANTEK PrintFormat 2.0"),
                                                        kBarcodeOn));
  print(article());

  ASSERT_FALSE(paper.lines.isEmpty());
  // The left guard bar: one pitch (17) right of the barcode's corner, 800 twips high.
  const PrintedLine guard = paper.lines.first();
  EXPECT_DOUBLE_EQ(guard.x1, 200 + 17);
  EXPECT_DOUBLE_EQ(guard.y1, 200);
  EXPECT_GE(guard.y2 - guard.y1, 800);
  EXPECT_EQ(bar.Value().toString(), QStringLiteral("7790001000013"));
  // The last text is taken because the elements are drawn after the barcode.
  const PrintedText dpto = paper.texts.last();
  EXPECT_EQ(dpto.text, QStringLiteral("Dpto.5"));
  EXPECT_NEAR(dpto.x, 400, 1e-6);
  EXPECT_NEAR(dpto.y, 400, 1e-6);
  EXPECT_EQ(dpto.color, 16711680u);
  // The element sets no size of its own, so this is the fixture's 60, turned into points by the
  // same two factors as in the format reader.
  EXPECT_NEAR(dpto.font.Size, 60 * 0.0159375 * 9.433962264151, 1e-9);
  EXPECT_NEAR(dpto.font.Size, 9.021, 0.001);
  // A printed label is counted both in the roll and in the saved setting, so the count outlives
  // the program.
  EXPECT_EQ(roll.Counter, 1);
  EXPECT_EQ(MODULE1::GetSett("EtqCounter", "0"), QStringLiteral("1"));
}

// Kinds 13 to 16 are 10, 15, 20 and 25 percent of the price: 12.50 gives 1.25, 1.875, 2.50 and
// 3.125, with halves rounded up to 1.88 and 3.13. Kinds 0 and 17 print the element's own text, and
// kind 10 the second price.
TEST_F(SingleLabelTest, EveryContentKindPrintsItsText) {
  M1.MoneyFormat = QStringLiteral("0.00");
  struct Case {
    int kind;
    QString shown;
  } cases[] = {
      {0, QStringLiteral("LITERAL")},       {1, QStringLiteral("12.50")},         {2, QStringLiteral("ARTICULO 7790001000013")},
      {4, QStringLiteral("Dpto.5")},        {5, QStringLiteral("ALMACEN")},       {6, QStringLiteral("AL")},
      {7, QStringLiteral("7790001000013")}, {10, QStringLiteral("10.00")},        {11, QString()},
      {12, QString()},                      {13, QStringLiteral("1.25")},         {14, QStringLiteral("1.88")},
      {15, QStringLiteral("2.50")},         {16, QStringLiteral("3.13")},         {17, QStringLiteral("LITERAL")},
  };
  QList<Element> elements;
  for (const Case& c : cases) elements << Element{0.1, 0.1, QStringLiteral("LITERAL"), c.kind, 0};
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(400, 200, elements));
  // Turns off the splitting of long descriptions, which could make two texts out of kind 2 and
  // upset the comparison.
  MODULE1::SaveSett("PBFsscheck4", "0");
  print(article());
  QStringList expected;
  for (const Case& c : cases)
    if (!c.shown.isEmpty()) expected << c.shown;  // an empty text leaves nothing on paper
  EXPECT_EQ(printed(), expected);
}

// With price two, kind 1 prints 10.00 and the 10 percent of kind 13 follows it to 1.00. In weight
// mode kind 1 prints the amount to pay, kind 11 the price per unit and kind 12 the weight, 0.250 *
// 40.00 = 10.00, while kind 13 still goes by the article's 12.50.
TEST_F(SingleLabelTest, PriceTwoAndWeightModeChangeThePriceTexts) {
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(400, 200,
                                                        {{0.1, 0.1, {}, 1, 0}, {0.1, 0.3, {}, 11, 0},
                                                         {0.1, 0.5, {}, 12, 0}, {0.1, 0.7, {}, 13, 0}}));
  print(article(), true);
  // Outside weight mode the weight texts are empty: nothing is printed for them.
  EXPECT_EQ(printed(), (QStringList{"10.00", "1.00"}));
  // The recorded texts add up over the prints, so the first label's are removed before the second.
  paper.texts.clear();
  print(article(), false, {true, "10.00", "0.250", "40.00", "2012345010000"});
  EXPECT_EQ(printed(), (QStringList{"10.00", "40.00", "0.250", "1.25"}));
}

// In weight mode the code passed with the weight texts takes the place of the article's own in the
// barcode.
TEST_F(SingleLabelTest, WeightBarcodeIsTheScaleCode) {
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {}, QStringLiteral("VORANTEK PrintFormat 2.0"),
                                                        kBarcodeOn));
  print(article(), false, {true, "10.00", "0.250", "40.00", "2012345010000"});
  EXPECT_EQ(bar.Value().toString(), QStringLiteral("2012345010000"));
  EXPECT_FALSE(paper.lines.isEmpty());
}

// The switch must read "Si" with its capital, and the code must have a length that EAN allows: 13
// and 8 digits give bars, 6 digits none.
TEST_F(SingleLabelTest, BarcodeNeedsTheExactSwitchAndAnEanLength) {
  struct Case {
    QString on;
    int64_t code;
    bool bars;
  } cases[] = {{"Si", kCode, true}, {"si", kCode, false}, {"No", kCode, false}, {"Si", 12345678, true},
               {"Si", 123456, false}};
  for (const Case& c : cases) {
    QStringList closing = kBarcodeOn;
    closing[0] = QStringLiteral("Codigo:     ") + c.on;
    LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {}, QStringLiteral("VORANTEK PrintFormat 2.0"),
                                                          closing));
    // Lines left from the previous case would make a label without bars look as if it had some.
    paper.lines.clear();
    PluRecord rec = article();
    rec.Codigo = Vb::Currency::fromDouble(double(c.code));
    print(rec);
    EXPECT_EQ(!paper.lines.isEmpty(), c.bars) << c.on.toStdString() << " " << c.code;
  }
}

// Alignments 1 to 3 ignore the element's X of 0.5: 1 starts at 2 percent of the width, 2 centres
// the text, and 3 ends 3 percent before the right edge. For a width of 9434 twips the left start
// is about 189. Y is used in all four cases.
TEST_F(SingleLabelTest, AlignmentsPlaceTheTextOnTheLabel) {
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(1000, 200,
                                                        {{0.5, 0.1, "A", 0, 1}, {0.5, 0.2, "B", 0, 2},
                                                         {0.5, 0.3, "C", 0, 3}, {0.5, 0.4, "D", 0, 7}}));
  print(article());
  ASSERT_EQ(paper.texts.size(), 4);
  const double lw = 1000 * kTwipsPerFormatUnit;
  // TextWidth measures with the font set at that moment, so the printer gets the printed font and
  // size before the expected places are worked out.
  Printer.setFontName("Arial");
  Printer.setFontSize(paper.texts[1].font.Size);
  EXPECT_NEAR(paper.texts[0].x, 0.02 * lw, 1e-6);
  EXPECT_NEAR(paper.texts[1].x, (lw - Printer.TextWidth("B")) / 2, 1e-6);
  EXPECT_NEAR(paper.texts[2].x, lw - Printer.TextWidth("C") - 0.03 * lw, 1e-6);
  // An unknown alignment starts where the previous line ended: the left edge.
  EXPECT_NEAR(paper.texts[3].x, 0, 1e-6);
  EXPECT_NEAR(paper.texts[3].y, 0.4 * 200 * kTwipsPerFormatUnit, 1e-6);
}

// The setting "PBFsscheck4" decides: "-1", true in Visual Basic, splits a description too long for
// the label, and "0" prints it in one piece.
TEST_F(SingleLabelTest, LongDescriptionSplitsWhenTheSettingIsOn) {
  PluRecord rec = article();
  rec.DescLarga = QStringLiteral("GALLETITAS DE AGUA CON SAL");
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(150, 100, {{0.05, 0.2, {}, 2, 0}}));
  MODULE1::SaveSett("PBFsscheck4", "-1");
  MODULE1::SaveSett("PBFsscheck5", "0");
  print(rec);
  ASSERT_EQ(paper.texts.size(), 2);
  // Joining both lines with one blank gives back the whole text, so the break falls between words
  // and loses no letter.
  EXPECT_EQ(paper.texts[0].text + u' ' + paper.texts[1].text, QStringLiteral("GALLETITAS DE AGUA CON SAL"));
  paper.texts.clear();
  MODULE1::SaveSett("PBFsscheck4", "0");
  print(rec);
  EXPECT_EQ(printed(), QStringList{"GALLETITAS DE AGUA CON SAL"});
}

// The replacement shows in the font name recorded with the text, and the label is still printed.
TEST_F(SingleLabelTest, UnknownFontPrintsInArial) {
  Element e{0.1, 0.1, "X", 0, 0};
  e.font = QStringLiteral("NoSuchFontAnywhere");
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {e}));
  print(article());
  EXPECT_EQ(only().font.Name, QStringLiteral("Arial"));
}

// The format reader shows the message and returns nothing, so printing stops before the barcode
// and the roll counter stays at 0. The text expected here is a part of the full message.
TEST_F(SingleLabelTest, VersionOneShowsItsMessageDrawsNothingAndCountsNothing) {
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {{0.1, 0.1, "X", 0, 0}},
                                                        QStringLiteral("VORANTEK PrintFormat")));
  prompts().expectMsgBox("versión 1.0 del Editor de Formatos");
  print(article());
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(prompts().shown().last().title, QStringLiteral("Vendal"));
  EXPECT_EQ(prompts().shown().last().style, vbCritical);
  EXPECT_EQ(roll.Counter, 0);
}

// A label that failed used no label of the roll.
TEST_F(SingleLabelTest, FailuresTellTheirStepAndCountNothing) {
  struct Case {
    QByteArray file;
    QString message;
  } cases[] = {
      {LabelFixture::FormatFile(212, 106, {{0.1, 0.1, "X", 0, 0}}, "VORANTEK PrintFormat 2.0", {}),
       "Sub 002. 5 Informe"},
      {LabelFixture::FormatFile(212, 106, {}).left(40), "Sub 002. 3 Informe"},
  };
  for (const Case& c : cases) {
    LabelFixture::WriteFormat(1, c.file);
    prompts().expectMsgBox(c.message);
    print(article());
    EXPECT_TRUE(paper.texts.isEmpty()) << c.message.toStdString();
    EXPECT_EQ(roll.Counter, 0);
  }
  // Makes sure that both announced messages were really shown; a silent failure would leave one
  // waiting.
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(MODULE1::GetSett("EtqCounter", "0"), "0");
}

// A new installation has no format files: the first label writes the default one and
// prints from it, without a word.
TEST_F(SingleLabelTest, AMissingFormatIsWrittenWithTheDefaultLabelAndPrints) {
  // Without the file the reader writes the default format and goes on with it, so printing needs
  // no special case for a new installation.
  QFile::remove(TestEnvironment::localDataFile("formato1.egf"));
  print(article());
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_TRUE(TestEnvironment::readDataFile("formato1.egf").startsWith("VORANTEK PrintFormat 2.0\r\n"));
  QStringList texts;
  for (const PrintedText& t : paper.texts) texts << t.text;
  // The texts are searched rather than compared as a whole, because the default label carries
  // other content too, such as the date of the price.
  EXPECT_TRUE(texts.contains("ARTICULO 7790001000013"))
      << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("12.50")) << texts.join('|').toStdString();
  EXPECT_FALSE(paper.lines.isEmpty()) << "the barcode";
  EXPECT_EQ(roll.Counter, 1);
}

// A format that cannot be read is told by its name, with a blank before the place.
TEST_F(SingleLabelTest, AFormatThatCannotBeReadIsToldByItsName) {
  // The folder does not exist, so neither reading the format nor writing the default can succeed.
  // The path error then ends up in the message, with the full file name and no step number before
  // "Informe".
  M1.DataPath = TestEnvironment::localDataDir() + "/no-existe/";
  prompts().expectMsgBox("No se ha encontrado la ruta de acceso " + TestEnvironment::localDataDir() +
                         "/no-existe/formato1.egf en module1.getprec. Sub 002.  Informe");
  print(article());
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(roll.Counter, 0);
}

// The guide is compared as a whole, without regard to case or trailing blanks, and just within the
// counted records. An empty guide finds nothing.
TEST_F(SingleLabelTest, CategoryNameMatchesOnlyTheGuideOfACountedRecord) {
  // "LM" occurs inside ALMACEN; "BE" is a record past the count; "al" is ALMACEN's guide.
  CatalogueFixture::WriteCategoryFile({"AL,ALMACEN", "LI,LIMPIEZA"});
  QByteArray bytes = TestEnvironment::readFile(TestEnvironment::localDataFile("Rubr.dbe"));
  // Added behind the writer's back, so the count in the file stays at two and this third 46-byte
  // record lies beyond it.
  bytes += QByteArray("BE,BEBIDAS").leftJustified(46, ' ');
  TestEnvironment::writeDataFile("Rubr.dbe", bytes);
  EXPECT_EQ(SingleLabel::CategoryName("al "), QStringLiteral("ALMACEN"));
  EXPECT_EQ(SingleLabel::CategoryName("LI"), QStringLiteral("LIMPIEZA"));
  EXPECT_EQ(SingleLabel::CategoryName("LM"), QString());
  EXPECT_EQ(SingleLabel::CategoryName("BE"), QString());
  EXPECT_EQ(SingleLabel::CategoryName(""), QString());
}

// The counter is shown with four digits, and a stored 12000 is loaded as 0. The bar is 435 wide
// when full: 50 of 100 gives 217.5, cut to 217, and 101 of 100 stays at 435 instead of running
// over.
TEST_F(SingleLabelTest, RollCounterLoadsShowsAndResets) {
  MODULE1::SaveSett("EtqCounter", "12000");
  MODULE1::SaveSett("EtqCounterMax", "100");
  LabelRoll loaded = LabelRoll::Load();
  EXPECT_EQ(loaded.Text(), QStringLiteral("0000"));
  EXPECT_EQ(loaded.BarWidth(), 0);
  loaded.Counter = 50;
  EXPECT_EQ(loaded.BarWidth(), 217);
  loaded.Counter = 101;
  EXPECT_TRUE(loaded.Ended());
  EXPECT_EQ(loaded.BarWidth(), 435);
  loaded.Count();
  EXPECT_EQ(loaded.Text(), QStringLiteral("0102"));
  // Reset takes the new maximum, sets the counter to 0 and saves both. A maximum of 0 means no bar
  // and no end of the roll, and the width must then be found without dividing by it.
  loaded.Reset(0);
  EXPECT_EQ(MODULE1::GetSett("EtqCounter", ""), QStringLiteral("0"));
  EXPECT_EQ(MODULE1::GetSett("EtqCounterMax", ""), QStringLiteral("0"));
  EXPECT_EQ(loaded.BarWidth(), 0);
  EXPECT_FALSE(loaded.Ended());
}

}  // namespace

namespace {

// With true the amount keeps two decimals and the point is dropped: 12.5 becomes 01250, and 1000
// would need six digits, so nothing is returned. With false it is rounded to a whole number,
// halves up, so 12.5 gives 00013. A negative amount has no code either, and callers must check for
// the empty result.
TEST(ScaleAmountTest, FiveDigitsOrNothing) {
  EXPECT_EQ(SingleLabel::ScaleAmount(12.5, true), QStringLiteral("01250"));
  EXPECT_EQ(SingleLabel::ScaleAmount(10, true), QStringLiteral("01000"));
  EXPECT_EQ(SingleLabel::ScaleAmount(999.99, true), QStringLiteral("99999"));
  EXPECT_EQ(SingleLabel::ScaleAmount(1000, true), std::nullopt);
  EXPECT_EQ(SingleLabel::ScaleAmount(12.5, false), QStringLiteral("00013"));
  EXPECT_EQ(SingleLabel::ScaleAmount(99999, false), QStringLiteral("99999"));
  EXPECT_EQ(SingleLabel::ScaleAmount(100000, false), std::nullopt);
  EXPECT_EQ(SingleLabel::ScaleAmount(-1, false), std::nullopt);
}

}  // namespace
