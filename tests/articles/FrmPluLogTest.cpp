// The article change journal browser and the undo and redo of its rows.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "articles/FrmPluLog.h"
#include "articles/PluLogRows.h"
#include "articles/RowNavigator.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluJournal.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "mainwindow/BulkRecovery.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/CatalogueFixture.h"
#include "support/ProcessEnd.h"

using ArticleFixture::Article;
using ArticleFixture::Code;

namespace {

// The refusal text for an undo that would break a rule of the article file. A failed write shows a
// different message, so a test that expects this one proves the operation was turned down before
// it changed anything.
const QString kFailure = "No se pudo realizar la operación.";

// Each test sets up article records with articles, adds journal rows with Log_PluChange, then
// works the browser through browse. Results are read back from Plu.dbe, the code index in memory
// and on disk, the words sent to other stations and M1.DialogResult. Log_PluChange takes the new
// image before the old one, and undo writes the old image back. Swapping the two arguments would
// turn every undo in these tests into a redo.
class FrmPluLogTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    M1.MoneyFormat = "0.00";
    // The fixed moment has a time of day on purpose: undo stamps dates at midnight, so a stamp
    // that kept 10:20:30 would fail the comparisons below.
    Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)));
  }

  // The article file and its code index, as this station keeps them.
  void articles(const QList<PluRecord>& records) {
    // Some tests call this more than once, so the previous Plu.dbe must be closed before a new one
    // takes its place. The index is then built from the same records, set in memory and saved, so
    // that file, memory and Codebar.dbp agree before the action under test.
    OpenFiles::Close(MODULE1::kPluFile);
    ArticleFixture::OpenPluFileWith(records);
    MODULE1::SetCodeIndex(ArticleFixture::IndexOf(records));
    MODULE1::SaveCodeIndex();
  }
  // The browser opened from the menu; `act` runs in it before it is closed.
  void browse(const std::function<void(FrmPluLog&)>& act) {
    // The handler must be in place before the menu click, since the click is what opens the
    // window. It copies act because it is stored beyond this statement.
    Modal::SetHandler("FrmPluLog", [act](QWidget& form) {
      auto& log = static_cast<FrmPluLog&>(form);
      act(log);
      log.close();
    });
    // Clearing here means sentWords afterwards covers this visit to the browser alone, not the
    // setup or an earlier visit.
    clearSent();
    main->mnuPLU_Click(1);
  }
  static PluRecord record(int n) { return ArticleFixture::RecordOf("Plu.dbe", n); }
  // Record 1 is the file header, and its Stock field holds the number of the next free record
  // rather than a quantity. With two articles in records 2 and 3 it is 4.
  static int nextFree() { return int(record(1).Stock); }
  // Each index entry is 14 characters, a 13 character code and a comma, and the first one belongs
  // to record 2. Record 4 therefore starts at (4 - 2) * 14 = 28.
  static QString entry(int n) { return M1.CodeIndex.mid((n - 2) * 14, 14); }
  static QString diskIndex() { return QString::fromLatin1(ArticleFixture::FileBytes("Codebar.dbp")); }
  static QString detail(FrmPluLog& log, const QString& label) {
    for (int row = 0; row < log.Grd->rowCount(); ++row)
      if (log.Grd->item(row, 0)->text() == label) return log.Grd->item(row, 1)->text();
    // A visible marker instead of an empty text, so that a missing row cannot pass for a field
    // with no value.
    return "(none)";
  }
};

TEST_F(FrmPluLogTest, AnEmptyJournalHasNothingToShow) {
  articles({Article(100)});
  browse([](FrmPluLog& log) {
    EXPECT_EQ(log.Label2[1]->text(), "No existen datos disponibles.");
    EXPECT_EQ(log.CMD[0]->text(), "");
    EXPECT_EQ(log.CMD[1]->text(), "");
    EXPECT_TRUE(log.CMD[0]->isHidden()) << "no captionless button shows";
    EXPECT_TRUE(log.CMD[1]->isHidden());
    EXPECT_EQ(log.windowTitle(), "Registro de Actividades sobre Plu.dbe");
  });
  // 0 tells the caller that no undo or redo button was clicked, so there is nothing to reload.
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("PluLog.mdb"))) << "the browser creates no journal";
}

TEST_F(FrmPluLogTest, OpensOnTheNewestRowAndMovesThroughThem) {
  PluRecord rice = Article(100, "ARROZ");
  articles({rice});
  // These four rows carry equal old and new images, because only their captions and order matter
  // here. With the price row added next there are five, and the browser is expected to start at
  // the last.
  for (int16_t action : {3, 7, 6, 8}) MODULE1::Log_PluChange(action, rice, rice);
  PluRecord dearer = rice;
  dearer.Precio = 1.25f;
  MODULE1::Log_PluChange(MODULE1::kLogPrice, dearer, rice);
  browse([](FrmPluLog& log) {
    EXPECT_EQ(log.Data1->caption(), "5 de 5");
    EXPECT_EQ(log.Label1->text(), "Cambio de Precio");
    EXPECT_EQ(log.Label2[0]->text(), "ARROZ                         ");
    EXPECT_EQ(log.Label2[1]->text(), "Cód.: 100");
    EXPECT_EQ(log.Label2[2]->text(), "de: $1.00 a: $1.25");
    EXPECT_EQ(log.CMD[0]->text(), "Deshacer el cambio");
    EXPECT_EQ(log.CMD[1]->text(), "Volver a aplicar el cambio");
    EXPECT_TRUE(log.CMD[0]->isEnabled());
    EXPECT_EQ(detail(log, "Precio"), "1.25");
    EXPECT_EQ(detail(log, "Código"), "100");
    EXPECT_EQ(detail(log, "Grupo"), detail(log, "Perteneciente a Grupo"));
    EXPECT_EQ(log.Grd->item(0, 0)->text(), "Código");  // alphabetical: "Código" before "Código Alias"
    // Walking back from row 5 gives action 8, the whole edit. First goes to action 3, the
    // description, and Next to action 7, the stock, so rows keep the order in which they were
    // logged.
    log.Data1->Previous->click();
    EXPECT_EQ(log.Data1->caption(), "4 de 5");
    EXPECT_EQ(log.Label1->text(), "Edición Total");
    log.Data1->First->click();
    EXPECT_EQ(log.Label1->text(), "Cambio de Descripción");
    EXPECT_EQ(log.Label2[2]->text(), "Descr. Anterior: ARROZ                         ");
    log.Data1->Next->click();
    EXPECT_EQ(log.Label2[2]->text(), "de Stock: 0 a Stock: 0");
    log.Data1->Last->click();
    EXPECT_EQ(log.Data1->caption(), "5 de 5");
  });
  EXPECT_EQ(M1.DialogResult, 0);
}

TEST_F(FrmPluLogTest, ASlaveCodeRowNamesItsMaster) {
  const PluRecord slave = ArticleFixture::SlaveCode(3005, 3001, 6);
  articles({Article(3001), slave});
  MODULE1::Log_PluChange(MODULE1::kLogNewPlu, slave, slave);
  browse([](FrmPluLog& log) {
    EXPECT_EQ(log.Label1->text(), "Nuevo PLU Esclavo");
    EXPECT_EQ(log.Label2[2]->text(), "Cód. Máster: 3001");
    EXPECT_EQ(log.CMD[0]->text(), "Eliminar este PLU");
    EXPECT_TRUE(log.CMD[0]->isEnabled());
    EXPECT_FALSE(log.CMD[1]->isEnabled());
    log.CMD[0]->click();  // the slave code record itself goes, not its master
  });
  // A raw code of -10000 marks a deleted record; the index writes the same code as -1. Record 3 is
  // the slave and record 2 the master, which must keep its code.
  EXPECT_EQ(record(3).Codigo.raw, -10000);
  EXPECT_EQ(record(2).Codigo, Code(3001));
  EXPECT_EQ(M1.DialogResult, -1);
}

TEST_F(FrmPluLogTest, UndoAndRedoOfADeletion) {
  const PluRecord rice = Article(500, "ARROZ");
  articles({Article(100), ArticleFixture::Deleted()});  // record 3 is the deleted rice
  MODULE1::Log_PluChange(MODULE1::kLogDeleted, rice, rice);
  browse([&](FrmPluLog& log) {
    EXPECT_EQ(log.CMD[0]->text(), "Deshacer eliminar");
    EXPECT_TRUE(log.CMD[0]->isEnabled());
    EXPECT_FALSE(log.CMD[1]->isEnabled());
    log.CMD[0]->click();
    EXPECT_FALSE(log.CMD[0]->isEnabled());
    EXPECT_TRUE(log.CMD[1]->isEnabled());
  });
  // The deleted place in record 3 is not reused. The article goes to record 4, which was the next
  // free one, and the header moves on to 5.
  EXPECT_EQ(nextFree(), 5);
  EXPECT_EQ(record(4).ToBytes(), rice.ToBytes());
  EXPECT_EQ(record(3).Codigo.raw, -10000);
  EXPECT_EQ(entry(4), "0000000000500,");
  EXPECT_EQ(diskIndex(), M1.CodeIndex + "\r\n");
  // The header carries the time of the index file as a stamp that ties the two together. It has to
  // be taken after the index is saved, or the stamp would not match the file.
  EXPECT_EQ(record(1).FechaStock, MODULE1::CodeIndexFileTime());
  EXPECT_EQ(sentWords(), QStringList({"ReloadCB", "BlinkLed"}));
  EXPECT_EQ(M1.DialogResult, -1);

  browse([](FrmPluLog& log) {
    EXPECT_EQ(log.CMD[1]->text(), "Volver a eliminar");
    log.CMD[1]->click();
  });
  // Deleting keeps the record in its place and overwrites it with a marker: the short description
  // keeps the old name, and the creation date becomes the day of deletion. The next free record
  // stays at 5, since nothing is removed from the file.
  const PluRecord gone = record(4);
  EXPECT_EQ(gone.Guia.str(), "^^^");
  EXPECT_EQ(gone.Codigo.raw, -10000);
  EXPECT_EQ(Vb::Trim(gone.DescLarga), "Artículo eliminado.");
  EXPECT_EQ(Vb::Trim(gone.DescCorta), "ARROZ");
  EXPECT_EQ(gone.FechaCreacion, Vb::ToOADate(QDateTime(QDate(2026, 12, 12), QTime(0, 0))));
  EXPECT_EQ(entry(4), "00000000000-1,");
  EXPECT_EQ(diskIndex(), M1.CodeIndex + "\r\n");
  EXPECT_EQ(nextFree(), 5);
}

TEST_F(FrmPluLogTest, UndoOfACodeChangeSwapsTheRow) {
  PluRecord before = Article(700, "LECHE");
  PluRecord after = before;
  after.Codigo = Code(701);
  articles({Article(100), after});
  MODULE1::Log_PluChange(MODULE1::kLogCode, after, before);
  browse([](FrmPluLog& log) {
    EXPECT_EQ(log.Label2[1]->text(), "Cód. Anterior: 700");
    EXPECT_EQ(log.Label2[2]->text(), "Cód. Actual: 701");
    EXPECT_TRUE(log.CMD[0]->isEnabled());
    EXPECT_FALSE(log.CMD[1]->isEnabled());
    log.CMD[0]->click();
    // After the undo the row's two images trade places, so 700 is now the current code and 701 the
    // previous one. A second undo would thus lead back to 701.
    EXPECT_EQ(log.Label2[1]->text(), "Cód. Anterior: 701");
    EXPECT_EQ(log.Label2[2]->text(), "Cód. Actual: 700");
  });
  EXPECT_EQ(record(3).Codigo, Code(700));
  EXPECT_EQ(entry(3), "0000000000700,");
  EXPECT_EQ(diskIndex(), M1.CodeIndex + "\r\n");
  // A separate reader opens the journal again, to show that the swap was stored and not just
  // displayed.
  PluLogRows rows(MODULE1::PluLogPath());
  rows.Refresh();
  rows.MoveLast();
  EXPECT_EQ(rows.Current()->newImage.Codigo, Code(700));
  EXPECT_EQ(rows.Current()->oldImage.Codigo, Code(701));
}

// Two records never share a code.
TEST_F(FrmPluLogTest, ACodeThatIsTakenAgainIsNotGivenBack) {
  PluRecord before = Article(700, "LECHE");
  PluRecord after = before;
  after.Codigo = Code(701);
  // Record 2 now holds code 700, the very code that undoing the change of record 3 from 701 would
  // need.
  articles({Article(700, "OTRA LECHE"), after});
  MODULE1::Log_PluChange(MODULE1::kLogCode, after, before);
  const QByteArray file = ArticleFixture::FileBytes("Plu.dbe");
  const QString index = M1.CodeIndex;
  browse([this](FrmPluLog& log) {
    prompts().expectMsgBox(kFailure);
    log.CMD[0]->click();
    EXPECT_EQ(log.Label2[1]->text(), "Cód. Anterior: 700");
  });
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), file);
  EXPECT_EQ(M1.CodeIndex, index);
  EXPECT_TRUE(sentWords().isEmpty());
  // The result is -1 even though nothing was changed: it reports that a button was clicked, not
  // that the operation succeeded.
  EXPECT_EQ(M1.DialogResult, -1);
}

TEST_F(FrmPluLogTest, PriceUndoOfAGroupMarksEveryMemberByWhetherThePriceChanged) {
  struct Case {
    float priceNow;
    bool marked;
  };
  // The journal row always says 10 to 12, but the file holds either price. From 12 the undo really
  // changes the price, so members are marked and dated today. From 10 the price stays, so
  // PrecioModif remains false and the date 100, while cost and supplier are still restored.
  for (const Case& c : {Case{12, true}, Case{10, false}}) {
    QList<PluRecord> records;
    for (int i = 0; i < 3; ++i) {
      PluRecord member = Article(200 + i, "GALLETITAS", c.priceNow);
      member.Grupo = Code(9);
      member.Costo = 8;
      member.PrecioModif = false;
      member.FechaPrecio = 100;
      records << member;
    }
    records << Article(300, "OTRO", 5);
    articles(records);
    PluRecord old = records[1];
    old.Precio = 10;
    old.Costo = 7;
    old.Proveedor = QStringLiteral("MOLINOS");
    PluRecord changed = records[1];
    changed.Precio = 12;
    // Starts a fresh journal, so that the second case does not find the row of the first.
    QFile::remove(TestEnvironment::localDataFile("PluLog.mdb"));
    MODULE1::Log_PluChange(MODULE1::kLogPrice, changed, old);
    browse([](FrmPluLog& log) { log.CMD[0]->click(); });
    const double date = c.marked ? Vb::ToOADate(QDateTime(QDate(2026, 12, 12), QTime(0, 0))) : 100;
    // Only records[1], in record 3, was logged, yet records 2 to 4 must all change because they
    // share group 9. Record 5 has no such group and keeps its price of 5.
    for (int r = 2; r <= 4; ++r) {
      const PluRecord member = record(r);
      EXPECT_FLOAT_EQ(member.Precio, 10) << r;
      EXPECT_FLOAT_EQ(member.Costo, 7) << r;
      EXPECT_EQ(Vb::Trim(member.Proveedor), "MOLINOS") << r;
      EXPECT_EQ(member.PrecioModif, c.marked) << r;
      EXPECT_EQ(member.FechaPrecio, date) << r;
    }
    EXPECT_FLOAT_EQ(record(5).Precio, 5);
    EXPECT_EQ(sentWords(), QStringList({"ReloadCB", "BlinkLed"}));
  }
}

TEST_F(FrmPluLogTest, PriceUndoWithoutGroupMarksOnlyARealChange) {
  PluRecord now = Article(100, "ARROZ", 12);
  now.PrecioModif = false;
  articles({now});
  PluRecord old = now;
  old.Precio = 10;
  old.Margen = 1.3f;
  MODULE1::Log_PluChange(MODULE1::kLogPrice, now, old);
  browse([](FrmPluLog& log) { log.CMD[0]->click(); });
  EXPECT_FLOAT_EQ(record(2).Precio, 10);
  EXPECT_FLOAT_EQ(record(2).Margen, 1.3f);
  EXPECT_TRUE(record(2).PrecioModif);
  EXPECT_EQ(sentWords(), QStringList({"ReloadCB", "BlinkLed"}));

  browse([](FrmPluLog& log) { log.CMD[0]->click(); });  // the price is already the old one
  EXPECT_TRUE(sentWords().isEmpty());
}

// The process ends part way through an undo, after its first write of a group larger than
// one write holds: the next start finishes it, says which operation it was, and the
// article file, the code index and the journal row agree.
TEST_F(FrmPluLogTest, AGroupPriceUndoEndedPartWayIsWholeAfterTheNextStart) {
  constexpr int kMembers = 300;
  QList<PluRecord> records;
  for (int i = 0; i < kMembers; ++i) {
    PluRecord member = Article(200 + i, "GALLETITAS", 12);
    member.Grupo = Code(9);
    records << member;
  }
  articles(records);
  // The undo runs in a child process that ends after its first record write. What it wrote to disk
  // remains for the parent, which then plays the next start.
  ProcessEnd::InChild([&] {
    PluRecord old = records[0];
    old.Precio = 10;
    MODULE1::Log_PluChange(MODULE1::kLogPrice, records[0], old);
    ProcessEnd::AtBulkStep("record", 1);
    browse([](FrmPluLog& log) { log.CMD[0]->click(); });
  });
  // Both checks are needed before recovery: record 2 at 10 shows that the undo had begun, and
  // record 301 at 12 that it had not finished. Otherwise the test would pass without recovering
  // anything.
  ASSERT_FLOAT_EQ(record(2).Precio, 10);
  ASSERT_FLOAT_EQ(record(kMembers + 1).Precio, 12) << "the child ended part way";

  prompts().expectMsgBox("Vendal se cerró durante la operación «Deshacer el cambio» de Deshacer & Rehacer.\nLa "
                         "operación se completó al iniciar: todos sus cambios quedaron guardados.");
  BulkRecovery::FinishAtStart(*main);
  for (int r = 2; r <= kMembers + 1; ++r) ASSERT_FLOAT_EQ(record(r).Precio, 10) << r;
}

TEST_F(FrmPluLogTest, ACodeUndoEndedAfterTheIndexIsWholeAfterTheNextStart) {
  PluRecord before = Article(700, "LECHE");
  PluRecord after = before;
  after.Codigo = Code(701);
  articles({Article(100), after});
  ProcessEnd::InChild([&] {
    MODULE1::Log_PluChange(MODULE1::kLogCode, after, before);
    // Ends the child once the index file is written but before the article record is. At that
    // point the disk index has code 700 while record 3 still has 701.
    ProcessEnd::AtBulkStep("file");
    browse([](FrmPluLog& log) { log.CMD[0]->click(); });
  });
  ASSERT_EQ(record(3).Codigo, Code(701)) << "the child ended before the record";

  prompts().expectMsgBox("Vendal se cerró durante la operación «Deshacer el cambio» de Deshacer & Rehacer.\nLa "
                         "operación se completó al iniciar");
  BulkRecovery::FinishAtStart(*main);
  EXPECT_EQ(record(3).Codigo, Code(700));
  const QString index = ArticleFixture::IndexOf({Article(100), before});
  EXPECT_EQ(M1.CodeIndex, index);
  EXPECT_TRUE(diskIndex().startsWith(index));
  PluLogRows rows(MODULE1::PluLogPath());
  rows.Refresh();
  rows.MoveLast();
  // Recovery must neither add a row nor swap the images twice, as a second swap would put 701 back
  // as the new code.
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Current()->newImage.Codigo, Code(700));
  EXPECT_EQ(rows.Current()->oldImage.Codigo, Code(701));
}

TEST_F(FrmPluLogTest, DescriptionAliasAndStockGoBackAndForth) {
  PluRecord now = Article(100, "ARROZ LARGO");
  now.Alias = Code(55);
  now.Stock = 8;
  articles({now});
  PluRecord old = Article(100, "ARROZ");
  old.Alias = Code(44);
  old.Stock = 3;
  // Each pass logs the same pair of images under another action and undoes it. The values checked
  // after the loop come from the three undos together.
  for (int16_t action : {MODULE1::kLogDescription, MODULE1::kLogAlias, MODULE1::kLogStock}) {
    QFile::remove(TestEnvironment::localDataFile("PluLog.mdb"));
    MODULE1::Log_PluChange(action, now, old);
    browse([](FrmPluLog& log) { log.CMD[0]->click(); });
  }
  EXPECT_EQ(Vb::Trim(record(2).DescLarga), "ARROZ");
  EXPECT_EQ(record(2).Alias, Code(44));
  EXPECT_FLOAT_EQ(record(2).Stock, 3);
  browse([](FrmPluLog& log) { log.CMD[1]->click(); });  // the stock again
  EXPECT_FLOAT_EQ(record(2).Stock, 8);
  // This covers the last visit alone, the redo of the stock: such a change is not announced to the
  // other stations.
  EXPECT_TRUE(sentWords().isEmpty());
}

TEST_F(FrmPluLogTest, WholeRecordEditsUndoneAndRedone) {
  PluRecord before = Article(100, "ARROZ");
  PluRecord after = before;
  after.Codigo = Code(150);
  after.Dpto = 7;
  articles({Article(90), after});
  MODULE1::Log_PluChange(MODULE1::kLogWholeRecord, after, before);
  browse([](FrmPluLog& log) {
    EXPECT_EQ(log.CMD[0]->text(), "Deshacer los cambios");
    EXPECT_EQ(log.CMD[1]->text(), "Volver a aplicar los cambios");
    log.CMD[0]->click();
  });
  EXPECT_EQ(record(3).ToBytes(), before.ToBytes());
  EXPECT_EQ(entry(3), "0000000000100,");
  browse([](FrmPluLog& log) { log.CMD[1]->click(); });
  EXPECT_EQ(record(3).ToBytes(), after.ToBytes());
  EXPECT_EQ(entry(3), "0000000000150,");
  EXPECT_EQ(diskIndex(), M1.CodeIndex + "\r\n");

  // An edit that left the record deleted is undone by appending the article again.
  PluRecord deleted = ArticleFixture::Deleted();
  // Record 3 is deleted and the next free record is 4, so the article must come back in record 4
  // and the header must move to 5.
  articles({Article(90), deleted});
  QFile::remove(TestEnvironment::localDataFile("PluLog.mdb"));
  MODULE1::Log_PluChange(MODULE1::kLogWholeRecord, deleted, before);
  browse([](FrmPluLog& log) {
    EXPECT_TRUE(log.CMD[0]->isEnabled());
    log.CMD[0]->click();
  });
  EXPECT_EQ(record(4).ToBytes(), before.ToBytes());
  EXPECT_EQ(nextFree(), 5);
}

TEST_F(FrmPluLogTest, AFailedIndexWriteLeavesTheArticleAsItWas) {
  const PluRecord rice = Article(500, "ARROZ");
  articles({Article(100), rice});
  MODULE1::Log_PluChange(MODULE1::kLogNewPlu, rice, rice);
  const QByteArray file = ArticleFixture::FileBytes("Plu.dbe");
  const QString index = M1.CodeIndex;
  QFile::remove(TestEnvironment::localDataFile("Codebar.dbp"));
  // A folder with the name of the index file makes writing that file fail. The article must not be
  // marked deleted before the index is written, or the two would disagree after this failure.
  QDir().mkpath(TestEnvironment::localDataFile("Codebar.dbp"));  // a folder where the index goes
  browse([this](FrmPluLog& log) {
    prompts().expectMsgBox("FrmPluLog.Delete_Plu");
    log.CMD[0]->click();
  });
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), file);
  EXPECT_EQ(M1.CodeIndex, index);
  EXPECT_TRUE(sentWords().isEmpty());
}

TEST_F(FrmPluLogTest, TheMenuReloadsTheListsAfterAClick) {
  CatalogueFixture::WriteCategoryFile({"AA,ALMACEN"});
  const PluRecord rice = Article(500, "ARROZ");
  articles({Article(100), rice});
  // Fills the lists while both articles exist, so that the count of 1 at the end can only come
  // from a reload after the deletion.
  main->Load_List(0);
  MODULE1::Log_PluChange(MODULE1::kLogNewPlu, rice, rice);
  browse([](FrmPluLog& log) { log.CMD[0]->click(); });
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_EQ(FrmBusq::Instance().ListAt(1)->ListCount(), 1) << "the deleted article left the lists";
}

TEST_F(FrmPluLogTest, Screenshot) {
  PluRecord rice = Article(100, "ARROZ LARGO FINO");
  articles({rice});
  MODULE1::Log_PluChange(MODULE1::kLogWholeRecord, rice, rice);
  browse([](FrmPluLog& log) {
    // The picture is saved only if the environment variable names a folder. The width checks run
    // either way and fail if a caption needs more room than its button or label has.
    const QString path = QString::fromLocal8Bit(qgetenv("VENDAL_SCREENSHOTS"));
    if (!path.isEmpty()) log.grab().save(path + "/FrmPluLog.png");
    for (QPushButton* button : log.CMD) EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
    EXPECT_LE(log.Label1->sizeHint().width(), log.Label1->width());
  });
}

}  // namespace
