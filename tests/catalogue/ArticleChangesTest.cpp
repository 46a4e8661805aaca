// The catalogue's changes to one article: Ctrl+Delete deletes it into the recycle bin,
// the change-code key gives it a new code and F9 a new alias. What the user sees: the
// records of Plu.dbe and Papelera.dbe, the code index, the lists, the journal, the
// activity log and the words sent to the other stations.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlRecord>
#include <QTimer>

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/PathMapper.h"
#include "support/CatalogueFixture.h"
#include "support/FileCalls.h"

using ArticleFixture::Code;
using ArticleFixture::FileBytes;
using ArticleFixture::RecordOf;
using CatalogueFixture::Article;
using CatalogueFixture::Marked;

namespace {

// AB comes first and is read as list 1 in the tests. The news list follows the categories, at
// M1.RubroCount + 1.
const QStringList kCategories = {"AB,ALMACEN", "BE,BEBIDAS"};
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 20, 30));
constexpr int16_t kMinusKey = 109;  // the keypad minus, the change-code key by default

// Records 2 to 7 of Plu.dbe.
QList<PluRecord> shop() {
  // Five articles fall under AB and one under BE. FIDEOS is marked, so it also stands in the news
  // list. Codes 100 to 104 are taken without a gap, which makes 105 the next free one, and QUESO
  // occupies 2500003 among the scale codes.
  return {Article(100, "ABA", "ACEITE"),          // 2
          Article(101, "ABA", "ARROZ"),           // 3
          Marked(Article(102, "ABF", "FIDEOS")),  // 4
          Article(103, "ABL", "LECHE"),           // 5
          Article(104, "ABM", "MANTECA"),         // 6
          Article(2500003, "BEQ", "QUESO", 7)};   // 7
}

class ArticleChangesTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    Clock::Fix(kNow);
    // A stopped timer cannot fire between the simulated keys.
    main->TmrKey->stop();
    M1.KeyAsign[9] = QString::number(kMinusKey);
    build(kCategories, shop());
    busq().show();
    // Comes last, so that words sent while building and showing the catalogue are not counted in a
    // test.
    clearSent();
  }

  // Sends press and release together, as a real key would, so that no key is left held down for
  // the next step.
  void keyDown(int16_t keyCode, int16_t shift = 0) {
    busq().Form_KeyDown(keyCode, shift);
    busq().Form_KeyUp(keyCode, shift);
  }
  // Opens the list of two guide letters and selects the line of that description.
  void select(const QString& letters, const QString& description) {
    // The slash opens the search by guide letters: "ab" is typed as slash, a, b, and "xx" leads to
    // the news list.
    for (QChar c : "/" + letters) {
      int16_t ascii = int16_t(c.unicode());
      busq().Form_KeyPress(ascii);
    }
    // The position among the descriptions is also the position in the list, as both follow the
    // same line order.
    const int at = int(descriptions(M1.ShownList).indexOf(description));
    ASSERT_GE(at, 0) << description.toStdString();
    busq().Shown()->SetListIndex(at);
  }
  QStringList descriptions(int list) {
    QStringList texts;
    // A list line holds its description in 30 columns from position 6, padded with blanks.
    for (const QString& line : lines(list)) texts << line.mid(6, 30).trimmed();
    return texts;
  }
  QStringList sent() {
    QStringList words;
    // Word and parameter are joined by a blank, so a command without parameter ends in one, as in
    // "ReloadCB ".
    for (const auto& command : sentCommands()) words << command.word + " " + command.param;
    return words;
  }
  static QList<QSqlRecord> journal() {
    // A journal that does not exist yet means nothing was journaled, so it counts as empty and is
    // not opened.
    if (!QFile::exists(PathMapper::ToLocal(MODULE1::PluLogPath()))) return {};
    Database db(MODULE1::PluLogPath(), {}, false);
    // Ordering by rowid gives the entries in the order they were written, so first() and last()
    // can be relied on.
    return db.Select("SELECT \"Acción\", \"Plu\", \"OldPlu\" FROM Main ORDER BY rowid");
  }
  static QStringList activities() {
    Database db(M1.DataPath + "Actividades.mdb", {}, false);
    QStringList texts;
    for (const QSqlRecord& row : db.Select("SELECT Actividad FROM Main ORDER BY rowid")) texts << row.value(0).toString();
    return texts;
  }
  // An entry is a code of 13 characters and a comma. The first article is record 2, so record 2
  // starts at 0 and record 3 at 14.
  static QString entryOf(int record) { return M1.CodeIndex.mid((record - 2) * 14, 14); }
  // Answers the change-code box with `answer` on the selected line, and then the message
  // holding `message` when one is given.
  void changeCode(const QString& answer, const QString& message = {}) {
    // The answers are queued before the key is sent, because the boxes open and are answered while
    // the key is being handled.
    prompts().expectInputBox("Introduzca el nuevo Código para el producto:", answer);
    if (!message.isEmpty()) prompts().expectMsgBox(message, vbOK);
    keyDown(kMinusKey);
  }
  static QString scaleLog() { return QString::fromLatin1(FileBytes("PluBalanza.log")); }
};

// ---- Deletion ---------------------------------------------------------------------------------

TEST_F(ArticleChangesTest, CtrlDeleteMovesTheArticleToTheRecycleBin) {
  select("ab", "ARROZ");
  // Taken before the key, since the record is overwritten in place.
  const PluRecord before = RecordOf("Plu.dbe", 3);
  prompts().expectMsgBox("Confirma que desea Eliminar este artículo?", vbYes);
  // Shift value 2 stands for Ctrl.
  keyDown(KeyCodes::vbKeyDelete, 2);
  // The second button, No, is the default, so a stray Return does not delete.
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbExclamation | vbDefaultButton2);

  const double now = Vb::ToOADate(kNow);
  const PluRecord binned = RecordOf("Papelera.dbe", 2);
  EXPECT_EQ(binned.Codigo, Code(101));
  EXPECT_EQ(binned.DescLarga.str().trimmed(), "ARROZ");
  EXPECT_EQ(binned.FechaBaja, now);
  // Record 1 of the bin keeps the next record number in its Stock field: the first article went to
  // record 2, so it reads 3.
  EXPECT_EQ(int(RecordOf("Papelera.dbe", 1).Stock), 3);

  const PluRecord deleted = RecordOf("Plu.dbe", 3);
  // The record is not taken out of the file, so later articles keep their record numbers. It gets
  // the guide ^^^ and code -1, and the article's name moves to the short description.
  EXPECT_EQ(deleted.Guia.str(), "^^^");
  EXPECT_EQ(deleted.Codigo, Code(-1));
  EXPECT_EQ(deleted.DescLarga.str().trimmed(), "Artículo eliminado.");
  EXPECT_EQ(deleted.DescCorta.str().trimmed(), "ARROZ");
  EXPECT_EQ(deleted.Precio, before.Precio);  // the other fields stay

  // The deleted entry keeps its 14 characters, with -1 filled up by zeros, so the entries after it
  // do not shift.
  EXPECT_EQ(entryOf(3), "00000000000-1,");
  EXPECT_EQ(entryOf(2), "0000000000100,");
  // The file on disk must follow the index in memory.
  EXPECT_EQ(FileBytes("Codebar.dbp"), (M1.CodeIndex + "\r\n").toLatin1());
  EXPECT_FALSE(MODULE1::ExistPlu("101"));

  const QList<QSqlRecord> rows = journal();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value(0).toInt(), MODULE1::kLogDeleted);
  // The journal holds the record as it was before deletion, so it still shows code 101.
  EXPECT_EQ(PluRecord::FromBytes(rows[0].value(2).toByteArray()).Codigo, Code(101));
  EXPECT_TRUE(activities().last().endsWith("Plu Eliminado: 101")) << activities().last().toStdString();
  // The last field of the first command, 1, is the article's category list. The other two tell the
  // stations to renew their name and code indexes.
  EXPECT_EQ(sent(), QStringList({"ModLista KillArt;101;1", "ClrLNStr ", "ReloadCB "}));
  EXPECT_TRUE(M1.LongNameIndex.isEmpty());

  EXPECT_EQ(descriptions(1), QStringList({"ACEITE", "FIDEOS", "LECHE", "MANTECA"}));
  // ARROZ was at 1; FIDEOS has moved up into its place and is selected.
  EXPECT_EQ(busq().Shown()->ListIndex(), 1);  // the line that took the deleted one's place
}

TEST_F(ArticleChangesTest, AnsweringNoDeletesNothing) {
  select("ab", "ARROZ");
  const QByteArray before = FileBytes("Plu.dbe");
  prompts().expectMsgBox("Confirma que desea Eliminar", vbNo);
  keyDown(KeyCodes::vbKeyDelete, 2);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_EQ(descriptions(1).size(), 5);
  EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ArticleChangesTest, DeletingAMarkedArticleTakesItsNewsLineToo) {
  select("ab", "FIDEOS");
  // Shows that the article starts out in the news list, without which its absence later would
  // prove nothing.
  ASSERT_EQ(descriptions(M1.RubroCount + 1), QStringList({"FIDEOS"}));
  prompts().expectMsgBox("Confirma que desea Eliminar", vbYes);
  keyDown(KeyCodes::vbKeyDelete, 2);
  EXPECT_TRUE(descriptions(M1.RubroCount + 1).isEmpty());
  EXPECT_FALSE(descriptions(1).contains("FIDEOS"));
}

TEST_F(ArticleChangesTest, DeletingTheOnlyLineLeavesAnEmptyListAndAScaleLogLine) {
  select("be", "QUESO");
  // Noted before deletion, because the total covers more than the list being shown.
  const int listed = M1.ListedCount;
  prompts().expectMsgBox("Confirma que desea Eliminar", vbYes);
  keyDown(KeyCodes::vbKeyDelete, 2);
  EXPECT_EQ(busq().Shown()->ListCount(), 0);
  EXPECT_EQ(busq().Shown()->ListIndex(), -1);
  EXPECT_EQ(M1.ListedCount, listed - 1);
  EXPECT_TRUE(busq().LblQty->text().startsWith("0/")) << busq().LblQty->text().toStdString();
  // QUESO is a scale article, so its deletion is also written to the scale log.
  EXPECT_TRUE(scaleLog().contains("Artículo Eliminado"));
  // Ctrl+Delete on the emptied list asks nothing.
  keyDown(KeyCodes::vbKeyDelete, 2);
  // Still 3: one article was binned, and the second key press added none. No prompt was queued for
  // it either.
  EXPECT_EQ(int(RecordOf("Papelera.dbe", 1).Stock), 3);
}

// A recycle bin that cannot take the article (a folder in its place, a disk that refuses
// its writes): the user is told which file refused it and that the article was not deleted;
// the article stays in Plu.dbe, its list and the code index, unjournaled, and no station is
// told to drop it.
struct BinFault {
  const char* name;
  std::function<void()> make;
  const char* told;
};
// Lets the test framework print a case by its name.
void PrintTo(const BinFault& c, std::ostream* os) { *os << c.name; }

class ArticleDeletionRefusedByTheBin : public ArticleChangesTest, public ::testing::WithParamInterface<BinFault> {};

TEST_P(ArticleDeletionRefusedByTheBin, NamesTheBinAndKeepsTheArticle) {
  select("ab", "ARROZ");
  const QByteArray plu = FileBytes("Plu.dbe");
  const QString index = M1.CodeIndex;
  // The fault starts after the article is selected and the files are noted, so that it meets the
  // deletion alone.
  GetParam().make();
  prompts().expectMsgBox("Confirma que desea Eliminar", vbYes);
  prompts().expectMsgBox(QString::fromUtf8(GetParam().told).replace("<datos>", M1.DataPath) + ".\nEl artículo no se eliminó.");
  keyDown(KeyCodes::vbKeyDelete, 2);
  // Lifts the simulated full disk before the files are read back.
  FileCalls::FullFrom(0);

  EXPECT_EQ(FileBytes("Plu.dbe"), plu);
  EXPECT_EQ(M1.CodeIndex, index);
  EXPECT_TRUE(MODULE1::ExistPlu("101"));
  EXPECT_TRUE(descriptions(1).contains("ARROZ"));
  EXPECT_TRUE(journal().isEmpty());
  EXPECT_TRUE(sent().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ArticleDeletionRefusedByTheBin,
    ::testing::Values(
        BinFault{"AFolderInItsPlace",
                 [] {
                   const QString bin = PathMapper::ToLocal(M1.DataPath + "Papelera.dbe");
                   QFile::remove(bin);
                   ASSERT_TRUE(QDir().mkpath(bin));
                 },
                 "No se pudo escribir la papelera de reciclaje <datos>Papelera.dbe (Error de acceso a la ruta o el archivo)"},
        BinFault{"AFullDisk",
                 [] { FileCalls::FullFrom(1, [](const QString& path) { return path.endsWith("/Papelera.dbe"); }); },
                 "Disco lleno: no se pudo escribir Papelera.dbe"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Code change ------------------------------------------------------------------------------

TEST_F(ArticleChangesTest, AnswersGiveTheNewCode) {
  // "b" asks for the next free code, 105, as 100 to 104 are taken. "z25" asks for scale block 25,
  // which starts at 25 times 100000. A minus sign and blanks are dropped, so "-77" gives 77 and "
  // 5 5 " gives 55.
  const struct {
    QString answer;
    QString code;
  } cases[] = {{"b", "105"}, {"B", "105"}, {"z25", "2500000"}, {"-77", "77"}, {" 5 5 ", "55"}, {"123456789012", "123456789012"}};
  for (const auto& c : cases) {
    select("ab", "ACEITE");
    const QString before = MODULE1::CodeText(RecordOf("Plu.dbe", 2).Codigo);
    // Forgets the words sent when the previous round changed the code back.
    clearSent();
    changeCode(c.answer);
    EXPECT_EQ(MODULE1::CodeText(RecordOf("Plu.dbe", 2).Codigo), c.code) << c.answer.toStdString();
    EXPECT_EQ(entryOf(2), MODULE1::CodeIndexEntry(c.code));
    EXPECT_EQ(sent(), QStringList({"PluDirty ", "ReloadCB ", "ModLista ChangeCodeBar;" + before + ";" + c.code + ";1"}));
    EXPECT_TRUE(activities().last().endsWith("Cambio de Cód. Plu: " + before + " a " + c.code));
    // Back to 100 for the next answer.
    changeCode("100");
    // Each round must start from 100; it also frees 105 again, so that "B" gets the same code as
    // "b".
    ASSERT_EQ(RecordOf("Plu.dbe", 2).Codigo, Code(100));
  }
  EXPECT_EQ(journal().first().value(0).toInt(), MODULE1::kLogCode);
  // Answering z25 also stored its block as the one used last, in place of the default.
  EXPECT_EQ(MODULE1::GetSett("LastNewPluBal", "2000000"), "2500000");
  EXPECT_TRUE(M1.PluChanged);
}

TEST_F(ArticleChangesTest, ScaleAnswersFollowTheBlockUsedLast) {
  // A plain z counts on from this number: first 2500001, then 2500002, and then past QUESO's
  // 2500003 to 2500004.
  MODULE1::SaveSett("LastNewPluBal", "2500000");
  select("ab", "ACEITE");
  changeCode("z");
  EXPECT_EQ(RecordOf("Plu.dbe", 2).Codigo, Code(2500001));
  select("ab", "ARROZ");
  changeCode("Z30");  // no block 30: like a plain z
  EXPECT_EQ(RecordOf("Plu.dbe", 3).Codigo, Code(2500002));
  select("ab", "FIDEOS");
  changeCode("z2a");  // only two digits name a block: no block 2, like a plain z (2500003 is QUESO's)
  EXPECT_EQ(RecordOf("Plu.dbe", 4).Codigo, Code(2500004));
  EXPECT_TRUE(scaleLog().contains("Cambio de Código"));
}

// The code made up for "e" has 13 digits, starts with 794 and carries a valid check digit.
TEST_F(ArticleChangesTest, TheAnswerEGivesAStoreEan13) {
  select("ab", "LECHE");
  changeCode("e");
  const QString code = MODULE1::CodeText(RecordOf("Plu.dbe", 5).Codigo);
  EXPECT_EQ(code.size(), 13);
  EXPECT_TRUE(code.startsWith("794"));
  EXPECT_TRUE(FrmMain::CheckCodeBarEAN13(code));
}

TEST_F(ArticleChangesTest, RefusedAnswersChangeNothing) {
  // The first twelve digits give 25 + 3 * 19 = 82, so the check digit would have to be 8, not 0.
  // For the EAN-8 below, 1234567 gives 60 and asks for 0, not 1.
  const QString wrongCheck = "7790001234560";
  ASSERT_FALSE(FrmMain::CheckCodeBarEAN13(wrongCheck));
  ASSERT_FALSE(FrmMain::CheckCodeBarEAN8("12345671"));
  // Malformed codes and codes in use are refused with a message, even the article's own code 100.
  // Letters without a meaning, zero and an empty answer end the change silently. Fourteen digits
  // are one more than an EAN-13 has.
  const struct {
    QString answer;
    QString message;  // empty: none shown
  } cases[] = {{wrongCheck, "Código incorrecto. Repita la lectura, por favor."},
               {"12345671", "Código incorrecto."},  // a wrong EAN-8
               {"12.5", "Código incorrecto."},
               {"1e5", "Código incorrecto."},
               {"12345678901234", "Código incorrecto."},
               {"100", "El número de PLU ya existe:\n\nCód.: 100\nDescr.: ACEITE"},
               {"101", "Cód.: 101\nDescr.: ARROZ"},
               {"abc", ""},
               {"0", ""},
               {"", ""}};
  select("ab", "ACEITE");
  const QByteArray before = FileBytes("Plu.dbe");
  for (const auto& c : cases) {
    // Emptied for each answer, so that the count below is 1 for the input box alone and 2 when a
    // message follows.
    prompts().clear();
    changeCode(c.answer, c.message);
    EXPECT_EQ(prompts().shown().size(), c.message.isEmpty() ? 1 : 2) << c.answer.toStdString();
    EXPECT_TRUE(prompts().allAnswered()) << c.answer.toStdString();
  }
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(journal().isEmpty());
  EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ArticleChangesTest, ANewCodeFromTheNewsListChangesTheCategoryLine) {
  select("xx", "FIDEOS");  // the news list
  ASSERT_EQ(M1.ShownList, M1.RubroCount + 1);
  clearSent();
  changeCode("555");
  // The command names category list 1, where FIDEOS belongs, although the change was made from the
  // news list.
  EXPECT_EQ(sent().last(), "ModLista ChangeCodeBar;102;555;1");
  EXPECT_EQ(MODULE1::CodeOfLine(lines(M1.RubroCount + 1).first()), 555);
  // Both lists must show the new code: a line found gives its position, and a negative result
  // means the old code is gone.
  EXPECT_GE(MODULE1::FindCodeLine(*busq().ListAt(1), 555), 0);
  EXPECT_LT(MODULE1::FindCodeLine(*busq().ListAt(1), 102), 0);
}

// ---- Alias change -----------------------------------------------------------------------------

TEST_F(ArticleChangesTest, F9GivesTheArticleANewAlias) {
  select("ab", "LECHE");
  // Any text will do: it shows that the change empties the index, which might otherwise have been
  // empty already.
  M1.AliasIndex = "stale";
  prompts().expectInputBox("Introduzca el nuevo Alias para este artículo:", "4455");
  keyDown(KeyCodes::vbKeyF1 + 8);
  EXPECT_EQ(RecordOf("Plu.dbe", 5).Alias, Code(4455));
  EXPECT_TRUE(M1.AliasIndex.isEmpty());
  ASSERT_EQ(journal().size(), 1);
  EXPECT_EQ(journal()[0].value(0).toInt(), MODULE1::kLogAlias);
  EXPECT_TRUE(activities().last().endsWith("Cambio de Alias Plu: 103 a 4455"));
  // An alias does not touch the code index, so no ReloadCB is sent as it is for a new code.
  EXPECT_EQ(sent(), QStringList({"PluDirty "}));

  const QByteArray before = FileBytes("Plu.dbe");
  prompts().expectInputBox("Introduzca el nuevo Alias", "12a");
  prompts().expectMsgBox("Código incorrecto.", vbOK);
  // The same question reached through the menu. The wrong alias is refused and nothing is written.
  busq().mnurubro_Click(10);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(prompts().allAnswered());
}

// Another station's change to another article arrives while the alias is asked: the alias
// goes onto the article asked about, and the other article's record stays as it was.
TEST_F(ArticleChangesTest, AChangeFromAnotherStationWhileTheAliasIsAskedLeavesTheOtherArticleWhole) {
  // Delivers the other station's change from inside the input box, just when the alias handler is
  // waiting for its answer, and then answers as usual.
  class ChangeArrivesMeanwhile : public ScriptedPrompts {
   public:
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
      // Concerns article 100, ACEITE, while the alias is being asked for LECHE.
      FrmMain::Instance().ApplyListChange(QStringLiteral("Precio;100"));
      return ScriptedPrompts::inputBox(prompt, title, defaultText);
    }
  } asked;
  asked.expectInputBox("Introduzca el nuevo Alias para este artículo:", "4455");
  select("ab", "LECHE");
  const PluRecord oil = RecordOf("Plu.dbe", 2);
  Prompt::SetHandler(&asked);
  keyDown(KeyCodes::vbKeyF1 + 8);
  // Put back before the local handler goes out of scope, so that no pointer to it remains.
  Prompt::SetHandler(&prompts());
  EXPECT_TRUE(asked.allAnswered());
  const PluRecord milk = RecordOf("Plu.dbe", 5);
  EXPECT_EQ(milk.Codigo, Code(103));
  EXPECT_EQ(milk.DescLarga.str().trimmed(), "LECHE");
  EXPECT_EQ(milk.Alias, Code(4455));
  // Compares whole records: writing the alias onto the record handled last, instead of the one
  // asked about, would show here.
  EXPECT_EQ(RecordOf("Plu.dbe", 2).ToBytes(), oil.ToBytes());
}

}  // namespace
