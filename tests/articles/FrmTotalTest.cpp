// The whole-record editor opened from the catalogue with Ctrl+T.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QScrollBar>
#include <QTest>

#include "articles/FrmTotal.h"
#include "articles/WholeRecordFields.h"
#include "articles/PluLogRows.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/OpenFiles.h"
#include "core/CodeIndex.h"
#include "core/RecordFile.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/CatalogueFixture.h"
#include "support/WindowFit.h"

using ArticleFixture::Code;
using CatalogueFixture::Article;

namespace {

// Drives the whole-record editor against a small article file built afresh for each test, and
// checks both what the boxes show and what reaches the disk. A test picks a catalogue line and
// sends Ctrl+T; a handler set beforehand then works the editor as a modal window and closes it.
// Assertions after that read the article file, the journal, the words sent to other stations and
// the shared state in M1. Since closing has effects of its own, what a test checks inside the
// handler is the state before the close, and what it checks afterwards includes it.
const QStringList kCategories = {"AB,ALMACEN", "CD,CONGELADOS"};
// F8 goes towards the first record and F9 towards the last; these are the codes Form_KeyDown
// takes.
constexpr int16_t kF8 = 119;
constexpr int16_t kF9 = 120;

// Records 2 to 26: 25 articles of category AB (codes 100 to 124), then code 12 and a
// deleted record; 123 and 12 stand apart for the code searches.
QList<PluRecord> store() {
  QList<PluRecord> records;
  // Code 100 + i lies at record i + 2, so 107 is record 9 and 102 is record 4; the tests rely on
  // this. The two-digit suffix gives each article a description of its own to search for.
  for (int i = 0; i < 25; ++i) records << Article(100 + i, "ABA", QStringLiteral("ARROZ %1").arg(i, 2, 10, QChar('0')));
  records << Article(12, "CDH", "HELADO") << ArticleFixture::Deleted();
  return records;
}

// Keeps the steps the tests share: opening the editor on a code, sending keys and focus, and
// reading back the file and the journal.
class FrmTotalTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // The clock stands still, so a stamp written by a save can be compared for equality with
    // Clock::Now() afterwards.
    Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)));
    build(kCategories, store());
    busq().show();
  }

  // The catalogue on the line of `code` in category AB; Ctrl+T runs `act` in the editor,
  // which is then closed.
  void edit(int64_t code, const std::function<void(FrmTotal&)>& act, const QString& letters = "ab") {
    type(letters);
    CatalogueList& list = *busq().Shown();
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i).endsWith(QString::number(code))) list.SetListIndex(i);
    Modal::SetHandler("FrmTotal", [act](QWidget& form) {
      auto& editor = static_cast<FrmTotal&>(form);
      act(editor);
      editor.close();
    });
    // Drops what was sent while getting here, so sentWords() starts with the editor's opening.
    clearSent();
    int16_t key = 'T';
    // Shift value 2 is Ctrl; 1 is Shift and 3 is both together.
    busq().Form_KeyDown(key, 2);
  }
  void type(const QString& letters) {
    for (QChar c : letters) {
      int16_t ascii = int16_t(c.unicode());
      busq().Form_KeyPress(ascii);
    }
  }
  static void key(FrmTotal& editor, int16_t code, int16_t shift = 0) { editor.Form_KeyDown(code, shift); }
  // The box gets the focus as a click would give it.
  static void focus(FrmTotal& editor, int box) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(editor.txt[box], &in);
  }
  // Reads the article file itself, not the editor or M1, so it shows what was really written.
  static PluRecord record(int n) { return ArticleFixture::RecordOf("Plu.dbe", n); }
  QList<PluLogRow> journal() {
    QList<PluLogRow> rows;
    PluLogRows log(MODULE1::PluLogPath());
    log.Refresh();
    // A negative position covers an empty journal. The bound on the row count ends the loop even
    // if MoveNext stays on the last row.
    for (log.MoveFirst(); log.Position() >= 0 && rows.size() < log.Count(); log.MoveNext()) rows << *log.Current();
    return rows;
  }
};

TEST_F(FrmTotalTest, OpensOnTheSelectedArticleWithItsTwentyFields) {
  QStringList texts;
  int shown = 0;
  edit(107, [&](FrmTotal& editor) {
    shown = editor.Bar->value();
    for (QLineEdit* box : editor.txt) texts << box->text();
    EXPECT_EQ(editor.Bar->minimum(), 2);
    // The bar reaches record 28, the deleted one, so deleted records can be shown too.
    EXPECT_EQ(editor.Bar->maximum(), 28);
    EXPECT_EQ(editor.lblbarval->text(), "9");
    EXPECT_EQ(editor.Label6->text(), "% Real: 1.00");
    EXPECT_EQ(editor.windowTitle(), "Edicion Total de PLU's");
  });
  EXPECT_EQ(shown, 9);
  EXPECT_EQ(texts.mid(0, 5), QStringList({"107", "", "ABA", "ARROZ 07", "ARROZ 07"}));
  EXPECT_EQ(texts[7], "1.00");
}

// The keys stop at records 3 and 27, one short of the bar's own ends, 2 and 28.
TEST_F(FrmTotalTest, MovesWithF8AndF9OnlyBetweenTheEnds) {
  struct Case {
    int from;
    int16_t key;
    int16_t shift;
    int to;
  };
  // Shift moves ten records, and a jump past the end is dropped, not shortened: from 18 it would
  // reach 28, so the bar stays at 18. Shift with Ctrl is a single step, from 10 to 9.
  const QList<Case> cases = {{3, kF8, 0, 3},   {4, kF8, 0, 3},   {27, kF9, 0, 27}, {26, kF9, 0, 27},
                             {10, kF9, 1, 20}, {18, kF9, 1, 18}, {20, kF8, 1, 10}, {10, kF8, 3, 9}};
  for (const Case& c : cases) {
    int at = 0;
    QString shownCode;
    edit(100, [&](FrmTotal& editor) {
      editor.Bar->setValue(c.from);
      key(editor, c.key, c.shift);
      at = editor.Bar->value();
      shownCode = editor.txt[0]->text();
    });
    EXPECT_EQ(at, c.to) << c.from << " key " << c.key << " shift " << c.shift;
    // The code box must follow the bar, or the editor would show one record under another's
    // number.
    EXPECT_EQ(shownCode, WholeRecordFields::Show(record(c.to))[0]);
  }
}

// A search for text within the code would stop at record 14, whose code 112 contains 12. Reaching
// record 27 shows that the whole code is compared.
TEST_F(FrmTotalTest, CodeSearchFindsOnlyTheEqualCode) {
  int at = 0;
  edit(100, [&](FrmTotal& editor) {
    prompts().expectInputBox("Buscar la siguiente expresión en el campo actualmente seleccionado:", "12");
    editor.Buttons[6]->trigger();  // record 25 holds 123, record 27 holds 12
    at = editor.Bar->value();
  });
  EXPECT_EQ(at, 27);
}

TEST_F(FrmTotalTest, FindNextSearchesEveryOtherRecordOnceGoingRound) {
  int at = 0;
  edit(100, [&](FrmTotal& editor) {
    ASSERT_EQ(editor.Bar->value(), 2);
    focus(editor, 4);
    // Lower case finds "ARROZ 01", and from the middle of the text, so neither case nor the start
    // of the field matters.
    prompts().expectInputBox("Buscar la siguiente", "rroz 01");
    editor.Ask_Search();  // record 3 is the next one and matches
    at = editor.Bar->value();
  });
  EXPECT_EQ(at, 3);

  edit(102, [&](FrmTotal& editor) {
    ASSERT_EQ(editor.Bar->value(), 4);
    focus(editor, 3);
    prompts().expectInputBox("Buscar la siguiente", "RROZ 01");
    editor.Ask_Search();  // to the end, round to record 2 and on to record 3
    at = editor.Bar->value();
    prompts().expectMsgBox("No se ha encontrado el objeto de búsqueda.");
    // Repeats the last search without asking for the text again. The record on show isn't counted
    // as a find, hence the message.
    editor.Buttons[7]->trigger();  // the only other match is the record on show
    EXPECT_EQ(editor.Bar->value(), 3);
    EXPECT_EQ(editor.txt[3]->text(), "ARROZ 01");
  });
  EXPECT_EQ(at, 3);
  EXPECT_EQ(prompts().shown().last().title, "Buscar...");
}

TEST_F(FrmTotalTest, ClosingWithoutASaveTellsTheStationsAndChangesNothing) {
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  // Cleared first, so that finding it set afterwards proves the close did it.
  M1.PluChanged = false;
  edit(107, [this](FrmTotal& editor) {
    clearSent();
    // Marking only changes the boxes; without Save_Record the file and the journal stay as they
    // were.
    editor.Mark_Deleted();
    EXPECT_EQ(editor.txt[0]->text(), "-1");
    EXPECT_EQ(editor.txt[2]->text(), "^^^");
    EXPECT_EQ(editor.txt[3]->text(), "ARROZ 07");
    EXPECT_EQ(editor.txt[4]->text(), "Artículo eliminado.");
  });
  EXPECT_EQ(sentWords(), QStringList({"PluDirty"}));
  EXPECT_TRUE(M1.PluChanged);
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(journal().isEmpty());
}

// A new code has to reach three places: the record, the code index, where 7070 enters and 107
// leaves, and the catalogue's line.
TEST_F(FrmTotalTest, SavingAChangedCodeReloadsTheCatalogue) {
  edit(107, [](FrmTotal& editor) {
    editor.txt[0]->setText("7070");
    editor.Save_Record();
  });
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_EQ(record(9).Codigo, Code(7070));
  EXPECT_TRUE(MODULE1::ExistPlu("7070"));
  EXPECT_FALSE(MODULE1::ExistPlu("107"));
  EXPECT_TRUE(lines(1).contains(CatalogueFixture::Line("ABA", "ARROZ 07", "1.00", "7070")));
}

TEST_F(FrmTotalTest, PriceStampOnlyWhenThePriceChanges) {
  const PluRecord before = record(9);
  edit(107, [](FrmTotal& editor) {
    editor.txt[6]->setText("0.50");  // the cost alone
    editor.txt[3]->setText("arroz largo");
    editor.Save_Record();
  });
  PluRecord saved = record(9);
  EXPECT_EQ(saved.FechaPrecio, before.FechaPrecio);
  EXPECT_EQ(saved.PrecioModif, before.PrecioModif);
  EXPECT_FLOAT_EQ(saved.Costo, 0.5f);
  // Typed in lower case, the description is stored in capitals.
  EXPECT_EQ(Vb::Trim(saved.DescCorta), "ARROZ LARGO");

  edit(107, [](FrmTotal& editor) {
    editor.txt[7]->setText("2.75");
    editor.Save_Record();
  });
  saved = record(9);
  EXPECT_FLOAT_EQ(saved.Precio, 2.75f);
  EXPECT_TRUE(saved.PrecioModif);
  EXPECT_EQ(saved.FechaPrecio, Vb::ToOADate(Clock::Now()));
}

// Both saves come from one opening, so the second row's old image is still the record as opened,
// not the result of the first save: it goes from the opening stock to 7, not from 5 to 7.
TEST_F(FrmTotalTest, EverySaveJournalsTheRecordAsFirstShown) {
  const PluRecord shown = record(9);
  edit(107, [](FrmTotal& editor) {
    editor.txt[16]->setText("5");
    editor.Save_Record();
    editor.txt[16]->setText("7");
    editor.Save_Record();
  });
  const QList<PluLogRow> rows = journal();
  ASSERT_EQ(rows.size(), 2);
  for (const PluLogRow& row : rows) {
    EXPECT_EQ(row.action, MODULE1::kLogWholeRecord);
    EXPECT_EQ(row.oldImage.ToBytes(), shown.ToBytes());
  }
  EXPECT_FLOAT_EQ(rows[0].newImage.Stock, 5);
  EXPECT_FLOAT_EQ(rows[1].newImage.Stock, 7);
  EXPECT_EQ(rows[1].newImage.ToBytes(), record(9).ToBytes());
}

TEST_F(FrmTotalTest, ANumberBeyondItsFieldIsRefused) {
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  edit(107, [&](FrmTotal& editor) {
    // A valid change beside the bad one: the refusal must hold back the whole record, not just the
    // faulty field.
    editor.txt[3]->setText("OTRO");
    editor.txt[18]->setText("40000");
    prompts().expectMsgBox("U/P/Stock: \"40000\" está fuera de lo permitido");
    editor.Save_Record();
  });
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(journal().isEmpty());
  EXPECT_EQ(M1.DialogResult, 0);
}

// Today's figures show whole and a save keeps them: no box's length cuts a price of
// 12345.67 to 12345.6, a margin of 1500.5 to 1500 or 120 units per pack to 12. A figure
// typed is taken whole, or refused by its field's name.
TEST_F(FrmTotalTest, TodaysFiguresShowWholeAndASaveKeepsThem) {
  PluRecord rec = record(9);
  rec.Precio = 12345.67f;
  rec.Precio2 = 125000.5f;
  rec.Costo = 1250000.5f;
  rec.Margen = 1500.5f;
  rec.UnidPack = 120;
  OpenFiles::Get(MODULE1::kPluFile).Put(9, rec.ToBytes());
  QStringList shown, cut;
  QString typed;
  edit(107, [&](FrmTotal& editor) {
    // The boxes need their final widths before CutBoxTexts can tell which texts are cut.
    editor.layout()->activate();
    for (int box : {5, 6, 7, 10, 15}) shown << editor.txt[box]->text();
    cut = CutBoxTexts(&editor);
    editor.txt[3]->setText("OTRO");  // a change, so that the save writes
    editor.Save_Record();
    editor.txt[7]->clear();
    // Typed key by key because setText would bypass a validator; the box must accept all twenty
    // digits and leave the refusal to the save.
    QTest::keyClicks(editor.txt[7], "99999999999999999999");
    typed = editor.txt[7]->text();
    prompts().expectMsgBox("Precio: \"99999999999999999999\" está fuera de lo permitido");
    editor.Save_Record();
  });
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(shown, QStringList({"1500.500", "1250000.50", "12345.67", "120", "125000.50"}));
  EXPECT_EQ(cut, QStringList());
  EXPECT_EQ(typed, "99999999999999999999");
  const PluRecord saved = record(9);
  EXPECT_EQ(saved.Precio, 12345.67f);
  EXPECT_EQ(saved.Precio2, 125000.5f);
  EXPECT_EQ(saved.Costo, 1250000.5f);
  EXPECT_EQ(saved.Margen, 1500.5f);
  EXPECT_EQ(saved.UnidPack, 120);
}

// The comma counts as the decimal sign, so "2,75" is 2.75. "2,7x" must not be read as 2.7, and
// after the refusal the same editor can still correct and save.
TEST_F(FrmTotalTest, AFigureTypedWithACommaIsTakenWholeAndTextIsRefused) {
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  QByteArray afterRefusal;
  edit(107, [&](FrmTotal& editor) {
    editor.txt[7]->setText("2,7x");
    prompts().expectMsgBox("\"2,7x\" no es un número válido.");
    editor.Save_Record();
    afterRefusal = ArticleFixture::FileBytes("Plu.dbe");
    editor.txt[7]->setText("2,75");
    editor.Save_Record();
  });
  EXPECT_EQ(afterRefusal, before);
  EXPECT_FLOAT_EQ(record(9).Precio, 2.75f);
}

// A timer or a network message that reads another article meanwhile changes nothing of
// what the editor writes.
TEST_F(FrmTotalTest, SavesItsOwnRecordWhateverTheSharedBufferHolds) {
  edit(107, [](FrmTotal& editor) {
    editor.txt[12]->setText("10");
    // Were the save to start from this buffer, record 9 would end up with code 999.
    M1.PluRec = Article(999, "ZZZ", "OTRO ARTICULO");
    editor.Save_Record();
  });
  const PluRecord saved = record(9);
  EXPECT_EQ(saved.Codigo, Code(107));
  EXPECT_EQ(Vb::Trim(saved.DescLarga), "ARROZ 07");
  EXPECT_FLOAT_EQ(saved.Descuento, 10);
}

TEST_F(FrmTotalTest, UndoPutsBackTheTextsAsShown) {
  edit(107, [](FrmTotal& editor) {
    editor.txt[6]->setText("4");
    editor.txt[7]->setText("6");
    // 1.500 is the price over the cost, 6 / 4, worked out again as the boxes change.
    EXPECT_EQ(editor.Label6->text(), "% real: 1.500");
    editor.Mark_Deleted();
    // One undo takes back the deletion mark and the typed figures together, returning to the texts
    // first shown and not to the step before.
    editor.Undo_Changes();
    EXPECT_EQ(editor.txt[0]->text(), "107");
    EXPECT_EQ(editor.txt[4]->text(), "ARROZ 07");
    EXPECT_EQ(editor.txt[6]->text(), "0.00");
    EXPECT_EQ(editor.Label6->text(), "% Real: 1.00");
  });
}

// The article of record 2 is the one the opening leaves unmoved: closing refreshes its
// catalogue line instead of reloading the lists.
TEST_F(FrmTotalTest, ClosingOnTheFirstRecordRefreshesItsLine) {
  PluRecord changed = record(2);
  changed.Precio = 3.5f;
  // Written behind the catalogue's back: 3.50 can appear in its line only if closing reads the
  // record again.
  RecordFile file(M1.DataPath + "Plu.dbe", PluRecord::kLength);
  file.Put(2, changed.ToBytes());
  edit(100, [](FrmTotal&) {});
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_EQ(busq().Shown()->List(busq().Shown()->ListIndex()), CatalogueFixture::Line("ABA", "ARROZ 00", "3.50", "100"));
}

TEST_F(FrmTotalTest, EnterInTheCostBoxRepricesAndGoesToTheNextBox) {
  M1.RoundModePrice = 0;
  edit(107, [](FrmTotal& editor) {
    editor.txt[5]->setText("1.5");
    editor.txt[10]->setText("2");
    editor.txt[6]->setFocus();
    editor.txt[6]->setText("10");
    key(editor, 13);
    // Cost times margin over units per pack: 10 * 1.5 / 2 = 7.50.
    EXPECT_EQ(editor.txt[7]->text(), "7.50");
    // The window's own focusWidget() is asked, which answers even when the window isn't active.
    EXPECT_EQ(editor.focusWidget(), editor.txt[7]);
    editor.txt[10]->setText("0");
    editor.txt[6]->setFocus();
    key(editor, 13);  // no units per pack: the price stays
    EXPECT_EQ(editor.txt[7]->text(), "7.50");
    editor.txt[19]->setFocus();
    key(editor, 13);  // from the last box round to the first
    EXPECT_EQ(editor.focusWidget(), editor.txt[0]);
  });
}

TEST_F(FrmTotalTest, CtrlTOnTheIndexOpensNothing) {
  int16_t key = 'T';
  busq().Form_KeyDown(key, 2);  // the index is on show: no editor (an unexpected window fails the test)
  EXPECT_EQ(M1.ShownList, 0);
}

// The picture is saved only when VENDAL_SCREENSHOTS names a folder; the check that no caption is
// wider than its label runs either way.
TEST_F(FrmTotalTest, Screenshot) {
  edit(107, [](FrmTotal& editor) {
    editor.layout()->activate();
    const QString path = QString::fromLocal8Bit(qgetenv("VENDAL_SCREENSHOTS"));
    if (!path.isEmpty()) editor.grab().save(path + "/FrmTotal.png");
    for (QLabel* caption : editor.lbl) EXPECT_LE(caption->sizeHint().width(), caption->width()) << caption->text().toStdString();
  });
}

}  // namespace
