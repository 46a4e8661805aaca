// The price window on the catalogue's Ctrl+P and its commit.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "articles/PriceStockFixture.h"
#include "articles/FrmPrec.h"
#include "catalogue/CatalogueList.h"
#include "controls/ComboAuto.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluJournal.h"
#include "core/VbDate.h"
#include "mainwindow/BulkRecovery.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "support/ProcessEnd.h"
#include "support/TestEnvironment.h"

using namespace Qt::StringLiterals;

namespace {

// April is the month behind the chart letters the tests expect, which end in A.
const QDateTime kNow(QDate(2026, 4, 15), QTime(10, 20, 30));
const double kStoredDate = Vb::ToOADate(QDateTime(QDate(2026, 1, 10), QTime(8, 0)));

// The figures the tests calculate from: a stored cost of 10 for one unit and a margin kept as a
// factor, 1.3 being 30 %. The price date is older than the fixed clock, so a test can tell a date
// that was kept from one newly stamped.
PluRecord article(int64_t code, const QString& desc, float price, float cost = 10) {
  PluRecord rec = CatalogueFixture::Article(code, "ABA", desc, price);
  rec.Costo = cost;
  rec.UnidPack = 1;
  rec.Margen = 1.3f;
  rec.FechaPrecio = kStoredDate;
  return rec;
}

class PriceWindowTest : public PriceStockTest {
 protected:
  void SetUp() override {
    PriceStockTest::SetUp();
    Clock::Fix(kNow);
    // The value memory is static and outlives the window, so a commit of an earlier test would
    // otherwise be offered here.
    FrmPrec::ValueMemory = {};
  }

  // Ctrl+P in the catalogue with `act` working the window.
  void editPrice(std::function<void(FrmPrec&)> act) {
    // The handler works the window in place of a user. It keeps its own copy of `act`, and it
    // shows the form itself because several tests ask whether the window or one of its buttons is
    // visible.
    Modal::SetHandler("FrmPrec", [act](QWidget& form) {
      form.show();
      act(static_cast<FrmPrec&>(form));
    });
    int16_t key = 'P';
    busq().Form_KeyDown(key, KeyCodes::kCtrlMask);
  }
  // setText() replaces the text without the signal that Qt sends for a user's edit; the Return key
  // is what enters the figure. A test that depends on real typing uses type() instead.
  void enter(QLineEdit* box, const QString& text) {
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Types `text` over the box's text, as the user does.
  static void type(QLineEdit* box, const QString& text) {
    // With the old text selected, the first key replaces it. Each key goes through the box as an
    // edit by the user, which setText() does not.
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Commits `price` as the new price of `code`.
  void commitPrice(const QString& price) {
    editPrice([&](FrmPrec& form) {
      form.txt[2]->setText(price);
      // Button 0 is OK and writes the record; button 1 is Cancel.
      form.CMD_Click(0);
    });
  }
};

// The entry is split: 12 goes to the units box and 24.00 stays as the cost. One unit costs 2.00,
// times the margin of 1.3 gives the price 2.60. Against the stored cost of 10 a unit, 2.00 is a
// fall of 80 %.
TEST_F(PriceWindowTest, ACostWithItsUnitsSuggestsThePrice) {
  open({article(1001, "ARROZ", 10)}, 1001);
  QStringList shown;
  editPrice([&](FrmPrec& form) {
    enter(form.txt[1], "24.00/12");
    shown << form.txt[3]->text() << form.txt[1]->text() << form.txt[2]->text() << form.LblVar->text()
          << form.LBLreal->text() << form.Label4->text();
    form.CMD_Click(1);
  });
  EXPECT_EQ(shown, QStringList({"12", "24.00", "2.60", "Variac. Costo: -80 %", "% real: 1.30", "(c/u 2.00)"}));
}

TEST_F(PriceWindowTest, TheCostVariationIsAgainstTheStoredCostPerUnit) {
  open({article(1001, "ARROZ", 10)}, 1001);
  QStringList shown;
  QString months;
  editPrice([&](FrmPrec& form) {
    enter(form.txt[1], "12");
    shown << form.LblVar->text();
    // The second cost is still measured against the stored 10. Measured against the 12 just
    // entered, it would show -17 %.
    enter(form.txt[1], "9.99");
    shown << form.LblVar->text();
    for (int i = 1; i <= 12; ++i) months += form.LblMonth[size_t(i)]->text();
    form.CMD_Click(1);
  });
  EXPECT_EQ(shown, QStringList({"Variac. Costo: 20 %", "Variac. Costo: -1 %"}));
  EXPECT_EQ(months, "MJJASONDEFMA");
}

// 10 to 70 is a rise of 600 %, above the limit of 500 %, so the variation is stored as 0 while the
// price, the mark and the dates change as in the other cases. A price of 0 is a fall of 100 %,
// stored as -1000.
TEST_F(PriceWindowTest, APriceChangeStoresItsVariationInTenthsOfAPerCent) {
  const struct {
    const char* price;
    int16_t stored;
  } cases[] = {{"12.50", 250}, {"70.00", 0}, {"0", -1000}};
  open({article(1001, "ARROZ", 10), article(1002, "AVENA", 10), article(1003, "AZUCAR", 10)}, 1001);
  for (int i = 0; i < 3; ++i) {
    // The list shows the three articles in the order of their names, which is also that of their
    // codes, so line i is article 1001 + i.
    busq().Shown()->SetListIndex(i);
    commitPrice(cases[i].price);
    const PluRecord rec = onDisk(1001 + i);
    EXPECT_EQ(rec.VariacionPrecio, cases[i].stored) << cases[i].price;
    EXPECT_TRUE(rec.PrecioModif);
    EXPECT_EQ(rec.PrecioAnt, 10.0f);
    EXPECT_EQ(rec.FechaPrecioAnt, kStoredDate);
    EXPECT_EQ(rec.FechaPrecio, Vb::ToOADate(kNow));
  }
}

TEST_F(PriceWindowTest, APriceChangeIsSentAfterTheRecordAndPeersShowIt) {
  open({article(1001, "ARROZ", 10)}, 1001);
  const QString oldLine = busq().Shown()->List(busq().Shown()->ListIndex());
  commitPrice("12.50");
  QStringList words;
  QString listChange;
  for (const auto& command : sentCommands()) {
    // Captured is a record of the capture itself and not a word of the editor.
    if (command.word == "Captured") continue;
    words << command.word;
    if (command.word == "ModLista") listChange = command.param;
  }
  EXPECT_EQ(words, QStringList({"ReloadCB", "ModLista", "PluDirty"}));
  // The message names the article and the kind of change but carries no price. The station that
  // receives it has to look the figure up, which is why the record must be written before the word
  // is sent.
  EXPECT_EQ(listChange, "Precio;1001");
  const QString newLine = busq().Shown()->List(busq().Shown()->ListIndex());
  // The price takes eight characters from column 38 of the line, the last one being the mark of a
  // modified price.
  EXPECT_EQ(newLine.mid(38, 8), "  12.50*");
  // A station still showing the old line takes the new price from the message.
  busq().Shown()->SetList(busq().Shown()->ListIndex(), oldLine);
  main->ApplyListChange(listChange);
  EXPECT_EQ(busq().Shown()->List(0).mid(38, 8), "  12.50*");
}

TEST_F(PriceWindowTest, ACostOfZeroIsStoredAsOneCentOnASingleArticleOnly) {
  open({article(1001, "ARROZ", 10), article(1002, "AVENA", 10)}, 1001);
  editPrice([&](FrmPrec& form) {
    form.txt[1]->setText("0");
    form.CMD_Click(0);
  });
  // The bytes are those of the cost in record 2, the first article. 0A D7 23 3C is the Single
  // nearest to 0.01, lowest byte first.
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe").mid(PluRecord::kLength + 79, 4), QByteArray::fromHex("0AD7233C"));

  editPrice([&](FrmPrec& form) {
    form.txt[1]->setText("0");
    // With a group in its box the commit is no longer for a single article, and the 0 is stored as
    // it is.
    form.txt[6]->setText("1001");
    form.CMD_Click(0);
  });
  EXPECT_EQ(onDisk(1001).Costo, 0.0f);
}

// The member starts with its own price, date and mark, and ends with the leader's price and date
// and no mark: 11 becomes 10 although nothing was typed. The outsider has no group and keeps its
// mark. Without a price change no ModLista is sent.
TEST_F(PriceWindowTest, AGroupCommitWithoutChangesKeepsTheEditedDateAndClearsMarks) {
  PluRecord leader = article(1001, "ARROZ", 10);
  leader.Grupo = ArticleFixture::Code(1001);
  PluRecord member = article(1002, "AVENA", 11);
  member.Grupo = ArticleFixture::Code(1001);
  member.PrecioModif = true;
  member.FechaPrecio = kStoredDate - 30;
  member.PrecioAnt = 9;
  PluRecord outsider = article(1003, "AZUCAR", 12);
  outsider.PrecioModif = true;
  open({leader, member, outsider}, 1001);
  editPrice([&](FrmPrec& form) { form.CMD_Click(0); });
  for (int64_t code : {1001, 1002}) {
    const PluRecord rec = onDisk(code);
    EXPECT_EQ(rec.FechaPrecio, kStoredDate) << code;
    EXPECT_FALSE(rec.PrecioModif) << code;
    EXPECT_EQ(rec.Precio, 10.0f) << code;
  }
  EXPECT_EQ(onDisk(1002).PrecioAnt, 9.0f);  // previous values untouched without a change
  EXPECT_TRUE(onDisk(1003).PrecioModif);
  EXPECT_EQ(sentByEditor(), QStringList({"ReloadCB", "BlinkLed"}));
}

TEST_F(PriceWindowTest, AGroupPriceChangeReachesEveryMemberAndItsLines) {
  PluRecord leader = article(1001, "ARROZ", 10);
  leader.Grupo = ArticleFixture::Code(1001);
  PluRecord member = article(1002, "AVENA", 11);
  member.Grupo = ArticleFixture::Code(1001);
  open({leader, member}, 1001);
  commitPrice("15");
  const PluRecord rec = onDisk(1002);
  EXPECT_EQ(rec.Precio, 15.0f);
  EXPECT_TRUE(rec.PrecioModif);
  EXPECT_EQ(rec.FechaPrecio, Vb::ToOADate(kNow));
  // The member's own price was 11, but the commit gives it the 10 of the edited article as its
  // previous price.
  EXPECT_EQ(rec.PrecioAnt, 10.0f);  // the edited article's values before the change
  // The list after the last category holds the modified articles, one line for each member of the
  // group.
  const QStringList news = lines(M1.RubroCount + 1);
  EXPECT_EQ(news.size(), 2);
  for (const QString& line : lines(1)) EXPECT_EQ(line.mid(38, 8), "  15.00*") << line.toStdString();
}

// The process ends after the commit's first write, part way through a group of 300: the
// next start writes the rest, says so, and every member has the new price.
TEST_F(PriceWindowTest, AGroupPriceChangeEndedPartWayIsWholeAfterTheNextStart) {
  QList<PluRecord> group;
  for (int i = 0; i < 300; ++i) {
    PluRecord rec = article(1001 + i, u"ARTICULO %1"_s.arg(i), 10);
    rec.Grupo = ArticleFixture::Code(1001);
    group.append(rec);
  }
  open(group, 1001);
  // The commit runs in a child process that ends at the first record. Its writes stay in the
  // files, while the memory of this process still knows nothing of the change.
  ProcessEnd::InChild([&] {
    ProcessEnd::AtBulkStep("record", 1);
    commitPrice("15");
  });
  // These two checks prove that the group was really left half written. If the child had written
  // all or none of it, the rest of the test would say nothing about the recovery.
  ASSERT_EQ(onDisk(1001).Precio, 15.0f);
  ASSERT_EQ(onDisk(1300).Precio, 10.0f) << "the child ended part way";

  // The message box has to be announced before the recovery runs, since the recovery shows it.
  prompts().expectMsgBox("Vendal se cerró durante el cambio de precios del grupo 1001.\nLa operación se completó al "
                         "iniciar: todos sus cambios quedaron guardados.");
  BulkRecovery::FinishAtStart(*main);
  for (int i = 0; i < 300; ++i) {
    const PluRecord rec = onDisk(1001 + i);
    ASSERT_EQ(rec.Precio, 15.0f) << i;
    ASSERT_TRUE(rec.PrecioModif) << i;
    ASSERT_EQ(rec.FechaPrecio, Vb::ToOADate(kNow)) << i;
  }
}

TEST_F(PriceWindowTest, TheCommitJournalsLogsAndKeepsTheHistoryRow) {
  // A code of this kind also gets its price change written to PluBalanza.log, and Historial set to
  // -1 makes the commit add a history row.
  PluRecord scale = article(2012345, "QUESO", 10);
  scale.Historial = -1;
  open({scale}, 2012345);
  commitPrice("12.5");
  const QList<QSqlRecord> journal = journalRows();
  ASSERT_EQ(journal.size(), 1);
  EXPECT_EQ(journal[0].value(0).toInt(), MODULE1::kLogPrice);
  // The journal keeps both whole records, the old one in the third column and the new one in the
  // second, so each is read back as a record and not as a price.
  EXPECT_EQ(PluRecord::FromBytes(journal[0].value(2).toByteArray()).Precio, 10.0f);
  EXPECT_EQ(PluRecord::FromBytes(journal[0].value(1).toByteArray()).Precio, 12.5f);
  ASSERT_EQ(activities().size(), 1);
  EXPECT_TRUE(activities()[0].endsWith("Cambio de Precio Plu: 2012345 a $12.50")) << activities()[0].toStdString();
  EXPECT_TRUE(ArticleFixture::FileBytes("PluBalanza.log").contains("Cambio de Precio"));
  const QList<QSqlRecord> rows = historyRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("Op").toInt(), 1);
  // For a price change the Qty column holds the new price.
  EXPECT_EQ(rows[0].value("Qty").toDouble(), 12.5);
  // The commit leaves the header's FechaStock equal to the time of the code index file, so the two
  // still agree after the record is written.
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 1).FechaStock, MODULE1::CodeIndexFileTime());

  editPrice([&](FrmPrec& form) { form.CMD_Click(1); });  // Cancel adds no row
  EXPECT_EQ(historyRows().size(), 1);
}

TEST_F(PriceWindowTest, ANewSupplierIsLearnedOnceAndAnEmptyOneNever) {
  open({article(1001, "ARROZ", 10)}, 1001);
  const auto commitSupplier = [&](const QString& supplier) {
    editPrice([&](FrmPrec& form) {
      form.ComboAuto1->setText(supplier);
      form.CMD_Click(0);
    });
  };
  commitSupplier("");
  commitSupplier("LA SERENISIMA");
  commitSupplier("LA SERENISIMA");
  commitSupplier("DOZOR");
  // The file has one name to a line, each closed by a line end, so splitting it leaves one empty
  // string after the last. An empty supplier saved by the first commit would make a second one.
  const QStringList names = QString::fromLatin1(ArticleFixture::FileBytes("Proveedores.dbe")).split("\r\n");
  EXPECT_EQ(names.count("LA SERENISIMA"), 1);
  EXPECT_EQ(names.count("DOZOR"), 1);
  EXPECT_EQ(names.count(""), 1);  // only the end of the last line
  // The record's field has a fixed width, filled up with spaces.
  EXPECT_EQ(onDisk(1001).Proveedor.str(), "DOZOR               ");
}

TEST_F(PriceWindowTest, TheValueMemoryCarriesTheLastCommitToTheNextArticle) {
  open({article(1001, "ARROZ", 10), article(1002, "AVENA", 20)}, 1001);
  // It starts as true so that the check for false fails if the window never opens.
  bool offered = true;
  editPrice([&](FrmPrec& form) {
    // The button is there only when a commit has left values to offer. F4 is tried as well, and
    // with an empty memory it must leave the figures alone.
    offered = form.SSCommand1[1]->isVisible();
    int16_t f4 = KeyCodes::vbKeyF1 + 3;
    form.Form_KeyDown(f4, 0);  // an empty memory does nothing
    form.txt[2]->setText("13.00");
    form.CMD_Click(0);
  });
  EXPECT_FALSE(offered);
  EXPECT_EQ(onDisk(1001).Precio, 13.0f);
  busq().Shown()->SetListIndex(1);
  editPrice([&](FrmPrec& form) {
    offered = form.SSCommand1[1]->isVisible();
    // The button fills in the remembered 13.00 and commits it, with no OK needed: the second
    // article goes from 20 to 13.
    form.SSCommand1_Click(1);
  });
  EXPECT_TRUE(offered);
  EXPECT_EQ(onDisk(1002).Precio, 13.0f);
}

TEST_F(PriceWindowTest, PreviousValuesAreShownAndRestored) {
  PluRecord rec = article(1001, "ARROZ", 12);
  rec.PrecioAnt = 10;
  // Discount and cost share the field, the discount in the millions: 10 * 1000000 + 8.
  rec.CostoDescAnt = 10000008.0f;  // discount 10, cost 8
  rec.UnidPackAnt = 2;
  rec.FechaPrecioAnt = kStoredDate;
  rec.Precio2 = 14;
  open({rec}, 1001);
  QStringList shown;
  editPrice([&](FrmPrec& form) {
    // The previous cost is shown per unit and net of its discount: 8 / 2 less 10 % is 3.60. The
    // previous price of 10 over that cost gives the margin 2.78.
    shown << form.Label7[4]->text() << form.Label7[5]->text() << form.Label7[6]->text() << form.Label7[7]->text();
    // Button 4 brings the previous values back. The cost returns as the net 3.60 for one unit, so
    // the units go to 1 and the discount to 0; with the old 2 and 10 they would be applied a
    // second time.
    form.CMD_Click(4);
    shown << form.txt[1]->text() << form.txt[2]->text() << form.txt[3]->text() << form.txt[4]->text()
          << form.txt[7]->text();
    form.CMD_Click(1);
  });
  EXPECT_EQ(shown, QStringList({"3.60", "10.00", "2.78", "10-Ene-26", "3.60", "10.00", "1", "12", "0"}));
}

// Every box of the window refuses, by its name, a figure typed by a slip of the keys or one
// its field of the record cannot hold, and OK writes nothing; the window stays on the box.
TEST_F(PriceWindowTest, FiguresBeyondTheirFieldsAreRefusedByNameAndNothingIsWritten) {
  open({article(1001, "ARROZ", 10)}, 1001);
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  // The names stand in the order of the boxes, so the index of a name is also the index of its
  // box.
  const QStringList names = {"Margen", "Costo Final", "Precio", "Unidades por Bulto", "Precio 2", "Formato de Impresión",
                             "Grupo", "Descuento", "Costo de Pedido"};
  for (int box = 0; box < 9; ++box) {
    // 1e39 is beyond what a Single can hold. 1e5 would fit one and is refused as a slip of the
    // keys.
    for (const QString typed : {"1e39", "1e5", "99999999999999999999", "-1e39", "70000"}) {
      // 70000 is beyond the 16-bit fields only.
      if (typed == "70000" && box != 3 && box != 5) continue;
      SCOPED_TRACE((names[box] + ": " + typed).toStdString());
      bool open = false;
      QString selected;
      prompts().expectMsgBox(names[box] + ": \"" + typed + "\"");
      editPrice([&](FrmPrec& form) {
        type(form.txt[size_t(box)], typed);
        form.CMD_Click(0);
        open = form.isVisible();
        // The refused text is left selected, so the next key typed replaces it.
        selected = form.txt[size_t(box)]->selectedText();
        // After a refusal the window is still open, and Cancel closes it without writing.
        form.CMD_Click(1);
      });
      EXPECT_TRUE(prompts().allAnswered());
      EXPECT_TRUE(open);
      EXPECT_EQ(selected, typed);
      EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), before);
    }
  }
}

// The units are judged as the record keeps them, rounded: 32767,4 is 32767 and fits, 32767,5
// is 32768 and does not. A price is kept to the cent or refused: 999999,99 would come back
// from the record's Single as 1000000,00.
TEST_F(PriceWindowTest, AFigureIsJudgedAsTheRecordKeepsIt) {
  // A Single has 24 significant bits, so its steps grow with the figure. Just under 1000000 they
  // are 0.0625 wide, and 999999,99 falls on 1000000. From 131072 on they are 0.015625, and
  // 131072,01 would come back as 131072,02. 125000,50 is held exactly. Rows with a refusal have no
  // reader for the stored figure, which is called only for rows that are taken.
  const struct {
    int box;
    QString typed;
    QString refusal;  // empty: taken
    std::function<double(const PluRecord&)> stored;
    double expected;
  } cases[] = {
      {3, "32767,4", {}, [](const PluRecord& r) { return r.UnidPack; }, 32767},
      {3, "32767,5", "Unidades por Bulto: \"32767,5\" está fuera de lo permitido", {}, 0},
      {2, "125000,50", {}, [](const PluRecord& r) { return r.Precio; }, 125000.5},
      {2, "999999,99", "Precio: \"999999,99\" no se puede guardar exacto: se guardaría como 1000000,00", {}, 0},
      {4, "999999,99", "Precio 2: \"999999,99\" no se puede guardar exacto", {}, 0},
      {1, "131072,01", "Costo Final: \"131072,01\" no se puede guardar exacto", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    OpenFiles::Close(MODULE1::kPluFile);  // the catalogue built anew for each case
    open({article(1001, "ARROZ", 10)}, 1001);
    const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
    if (!c.refusal.isEmpty()) prompts().expectMsgBox(c.refusal);
    editPrice([&](FrmPrec& form) {
      type(form.txt[size_t(c.box)], c.typed);
      form.CMD[0]->click();
      // A taken figure closes the window by itself; a refused one leaves it open, to be cancelled
      // here.
      if (form.isVisible()) form.CMD_Click(1);
    });
    EXPECT_TRUE(prompts().allAnswered());
    if (c.refusal.isEmpty()) EXPECT_EQ(c.stored(onDisk(1001)), c.expected);
    else EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), before);
  }
}

// A second price is stored only when the user gives one: a price typed and OK clicked,
// or a price entered with Enter, leave an article without one still without one.
TEST_F(PriceWindowTest, AnArticleWithoutASecondPriceKeepsNoneUnlessOneIsTyped) {
  // The box for the second price shows the first price when the article has none: 150.00 on
  // opening, 175.50 after Enter. The text in the box therefore cannot decide what is stored; only
  // an edit of that box by the user makes it a second price. This is why the test types its
  // figures and does not set them.
  open({article(1001, "ARROZ", 150), article(1002, "AVENA", 150), article(1003, "AZUCAR", 150)}, 1001);
  QStringList shown;
  editPrice([&](FrmPrec& form) {
    shown << form.txt[4]->text();
    type(form.txt[2], "175.50");
    form.CMD[0]->click();
  });
  busq().Shown()->SetListIndex(1);
  editPrice([&](FrmPrec& form) {
    type(form.txt[2], "175.50");
    QTest::keyClick(form.txt[2], Qt::Key_Return);
    shown << form.txt[4]->text();
    form.CMD[0]->click();
  });
  busq().Shown()->SetListIndex(2);
  editPrice([&](FrmPrec& form) {
    type(form.txt[4], "180");
    form.CMD[0]->click();
  });
  EXPECT_EQ(shown, QStringList({"150.00", "175.50"})) << "the box follows the price";
  for (int64_t code : {1001, 1002}) {
    EXPECT_EQ(onDisk(code).Precio, 175.5f) << code;
    EXPECT_EQ(onDisk(code).Precio2, 0.0f) << code;
  }
  EXPECT_EQ(onDisk(1003).Precio2, 180.0f);
}

// "12,50" is twelve pesos fifty; a text that is not a number is refused, kept as typed,
// and nothing is written.
TEST_F(PriceWindowTest, APriceTypedWithACommaIsTakenWholeAndTextIsRefused) {
  open({article(1001, "ARROZ", 10)}, 1001);
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  QByteArray afterRefusal;
  QString kept;
  // The refusal must leave the window open, because the same window then takes the corrected
  // figures and commits them.
  prompts().expectMsgBox("\"12abc\" no es un número válido.");
  editPrice([&](FrmPrec& form) {
    type(form.txt[2], "12abc");
    form.CMD[0]->click();
    kept = form.txt[2]->text();
    // The file is read between the two clicks, since the second one does write.
    afterRefusal = ArticleFixture::FileBytes("Plu.dbe");
    type(form.txt[2], "12,50");
    type(form.txt[1], "8,25");
    form.CMD[0]->click();
  });
  EXPECT_EQ(kept, "12abc");
  EXPECT_EQ(afterRefusal, before);
  EXPECT_EQ(onDisk(1001).Precio, 12.5f);
  EXPECT_EQ(onDisk(1001).Costo, 8.25f);
}

TEST_F(PriceWindowTest, TheCategoryIndexOpensNoPriceWindow) {
  open({article(1001, "ARROZ", 10)}, 1001);
  // This button puts the category index on show, where the selected line is no article.
  busq().Toolbar1_ButtonClick(4);
  int16_t key = 'P';
  busq().Form_KeyDown(key, KeyCodes::kCtrlMask);  // no handler: a window shown would fail the test
}

TEST_F(PriceWindowTest, CtrlCInABoxShowsTheCalculatorInSpecialMode) {
  open({article(1001, "ARROZ", 10)}, 1001);
  QStringList modes;
  // The calculator opens from within the price window's handler, so its own handler has to be in
  // place first. M1.ParamStr tells it the mode and must be empty again afterwards, or the mode
  // would stay behind in shared state.
  Modal::SetHandler("FrmCalc2", [&](QWidget& form) {
    modes << M1.ParamStr;
    form.close();
  });
  editPrice([&](FrmPrec& form) {
    QTest::keyClick(form.txt[2], Qt::Key_C, Qt::ControlModifier);
    form.CMD_Click(1);
  });
  EXPECT_EQ(modes, QStringList{"especial"});
  EXPECT_EQ(M1.ParamStr, "");
}

}  // namespace
