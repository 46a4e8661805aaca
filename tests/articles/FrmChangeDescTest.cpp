// The description editor: the three texts of an article, checked and rewritten in place.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "articles/ArticleEditorFixture.h"
#include "articles/FrmChangeDesc.h"
#include "catalogue/CatalogueLines.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/TestEnvironment.h"

using CatalogueFixture::Line;

namespace {

// Opens the editor over the catalogue of ArticleEditorTest and reads the results back from the
// data files, so the checks see what was really written and not what the window holds.
class FrmChangeDescTest : public ArticleEditorTest {
 protected:
  // The line is selected first because the editor takes its article from the list when it is
  // built. Each call replaces the window before, so a reference from an earlier call must not be
  // used again.
  FrmChangeDesc& open(const QString& letters, double code) {
    showList(letters, code);
    window = std::make_unique<FrmChangeDesc>(&busq());
    activate(*window);
    return *window;
  }
  static PluRecord recordOf(int code) {
    for (const PluRecord& rec : articles())
      if (rec.Codigo == ArticleFixture::Code(code)) return rec;
    // A code that is not in the file gives an empty record, so a text comparison fails instead of
    // the test crashing.
    return {};
  }
  QByteArray pluBytes() { return ArticleFixture::FileBytes("Plu.dbe"); }

  std::unique_ptr<FrmChangeDesc> window;
};

}  // namespace

TEST_F(FrmChangeDescTest, OpensOnTheSelectedArticle) {
  FrmChangeDesc& w = open("cd", 3001);
  EXPECT_EQ(w.windowTitle(), "  Edición de Descripciones:");
  EXPECT_EQ(w.LblPlu->text(), "3001");
  EXPECT_EQ(w.TXTlarga->text(), "Helado de crema");
  EXPECT_EQ(w.TXTcorta->currentText(), "HELADO CREMA");
  EXPECT_EQ(w.TXTindice->text(), "CDH");
  EXPECT_TRUE(w.TXTlarga->hasFocus());
  // The whole text is selected, so typing replaces it.
  EXPECT_EQ(w.TXTlarga->selectedText(), "Helado de crema");
}

TEST_F(FrmChangeDescTest, ChangingOnlyTheShortDescriptionTellsNoListChange) {
  FrmChangeDesc& w = open("ab", 102);
  const PluRecord before = recordOf(102);
  w.TXTcorta->setEditText("total x");
  w.CMDok_Click();

  EXPECT_EQ(w.result(), QDialog::Accepted);
  const PluRecord after = recordOf(102);
  // The short text is stored in capitals and with a star for the O: "total x" becomes "T*TAL X".
  EXPECT_EQ(after.DescCorta.str().trimmed(), "T*TAL X");
  EXPECT_EQ(after.DescLarga.str(), before.DescLarga.str());
  // No "ModLista" among the words: the lines of the lists do not show the short description, so
  // the other stations have nothing to redraw.
  EXPECT_EQ(sentWords(), (QStringList{"PluDirty", "ClrLNStr"}));
  EXPECT_TRUE(M1.PluChanged);
  const QList<QSqlRecord> rows = journal();
  ASSERT_EQ(rows.size(), 1);
  // One rewrite leaves one journal row: action 3, then the whole record as it is now and as it was
  // before.
  EXPECT_EQ(rows[0].value(0).toInt(), 3);
  EXPECT_EQ(rows[0].value(1).toByteArray(), after.ToBytes());
  EXPECT_EQ(rows[0].value(2).toByteArray(), before.ToBytes());
  EXPECT_TRUE(activities().last().endsWith("Cambio de Descripción Plu: 102 a ACEITE 102"));
}

TEST_F(FrmChangeDescTest, ChangingTheLongDescriptionUpdatesTheLinesAndTellsTheStations) {
  // Any text that is not empty will do; it is there so that the check below can see the index
  // being dropped when a long description changes.
  M1.LongNameIndex = QString(6 * 30, u'x');
  FrmChangeDesc& w = open("cd", 3001);
  w.TXTlarga->setText("Helado de chocolate");
  w.CMDok_Click();

  EXPECT_EQ(recordOf(3001).DescLarga.str().trimmed(), "Helado de chocolate");
  const QList<NetPeer::Received> sent = sentCommands();
  ASSERT_EQ(sent.size(), 3);
  EXPECT_EQ(sent[2].word, "ModLista");
  EXPECT_EQ(sent[2].param, "LongName;3001");
  EXPECT_TRUE(M1.LongNameIndex.isEmpty());
  const QString line = Line("CDH", "Helado de chocolate", "10.00", "3001", true, u' ', u'+');
  // The same line is expected in two lists: number 2, the category CD, and the one after the last
  // category, which holds the marked articles.
  EXPECT_EQ(lines(2), QStringList{line});
  EXPECT_EQ(lines(M1.RubroCount + 1), QStringList{line});  // the article is marked
}

TEST_F(FrmChangeDescTest, EditingFromTheNewsListUpdatesTheCategoryLineToo) {
  FrmChangeDesc& w = open("xx", 3001);
  ASSERT_EQ(M1.ShownList, M1.RubroCount + 1);
  // P is also the initial of "Postre helado", so the question about the third letter does not come
  // up and OK goes straight through.
  w.TXTindice->setText("CDP");
  w.TXTlarga->setText("Postre helado");
  w.CMDok_Click();
  const QString line = Line("CDP", "Postre helado", "10.00", "3001", true, u' ', u'+');
  EXPECT_EQ(lines(2), QStringList{line});
  EXPECT_EQ(lines(M1.RubroCount + 1), QStringList{line});
}

TEST_F(FrmChangeDescTest, ChecksRefuseAndWriteNothing) {
  const QByteArray before = pluBytes();
  FrmChangeDesc& w = open("ab", 101);
  // The three refusals come one at a time: each field is put right before the next is spoiled, so
  // each message has a single cause. The focus must land on the field at fault.
  w.TXTindice->setText("AB");
  prompts().expectMsgBox("No se ha especificado correctamente las letras del INDICE para la búsqueda del producto.");
  w.CMDok_Click();
  EXPECT_TRUE(w.TXTindice->hasFocus());
  EXPECT_EQ(prompts().shown().last().title, "Creación de Nuevo PLU");

  w.TXTindice->setText("ABA");
  // "PLU" followed by the number counts as no description at all, though the field is not empty.
  w.TXTcorta->setEditText("PLU 101");
  prompts().expectMsgBox("No se ha introducido la DESCRIPCION BREVE del producto.");
  w.CMDok_Click();
  EXPECT_TRUE(w.TXTcorta->hasFocus());

  w.TXTcorta->setEditText("ACEITE");
  w.TXTlarga->setText("Descripcion de PLU 101");
  prompts().expectMsgBox("No se ha introducido la DESCRIPCION COMPLETA del producto.");
  w.CMDok_Click();
  EXPECT_TRUE(w.TXTlarga->hasFocus());
  // Compared only after all three refusals, so a write by any of them would show.
  EXPECT_EQ(pluBytes(), before);
  EXPECT_TRUE(sentWords().isEmpty());
  EXPECT_TRUE(w.isVisible());

  w.TXTcorta->setEditText("PLUMAS");  // "PLU" and another letter is a description
  w.TXTlarga->setText("Aceite de oliva");
  w.CMDok_Click();
  EXPECT_EQ(recordOf(101).DescCorta.str().trimmed(), "PLUMAS");
}

TEST_F(FrmChangeDescTest, TheBrandInitialQuestion) {
  // Both answers save. Cancel puts the initial of "Cocina 1l" in the third place, giving ABC,
  // while OK keeps the X as typed. The second round works on the record left by the first.
  for (const auto& [answer, guide] : {std::pair{vbCancel, "ABC"}, std::pair{vbOK, "ABX"}}) {
    FrmChangeDesc& w = open("ab", 103);
    w.TXTindice->setText("ABX");
    w.TXTlarga->setText("Cocina 1l");
    prompts().expectMsgBox("La tercera letra del INDICE no coincide", answer);
    w.CMDok_Click();
    EXPECT_EQ(recordOf(103).Guia.str(), guide);
  }
}

TEST_F(FrmChangeDescTest, ScaleCodesGetAScaleLogLine) {
  // Three and six digits must leave the log empty; the seven digits of 2100001 below add one line.
  // OK is pressed without any edit, so the code alone makes the difference.
  for (const int code : {100, 210001}) {  // no scale codes
    open("ab", code).CMDok_Click();
    EXPECT_EQ(TestEnvironment::readDataFile("PluBalanza.log").size(), 0) << code;
  }
  open("ab", 2100001).CMDok_Click();
  const QString log = QString::fromLatin1(TestEnvironment::readDataFile("PluBalanza.log"));
  EXPECT_EQ(log.count("\r\n"), 1);
  EXPECT_TRUE(log.contains("2100001")) << log.toStdString();
}

TEST_F(FrmChangeDescTest, AListChangeWhileOpenNeverTurnsTheEditOntoAnotherArticle) {
  FrmChangeDesc& w = open("ab", 102);
  // Both the selected line and the article last looked up are now 104, while the editor was opened
  // on 102. OK has to write to the article it opened with.
  busq().Shown()->SetListIndex(MODULE1::FindCodeLine(*busq().Shown(), 104));  // the lines moved meanwhile
  QString other = "104";
  ASSERT_TRUE(MODULE1::Get_Plu(other, false));
  w.TXTlarga->setText("Aceite nuevo");
  w.CMDok_Click();
  EXPECT_EQ(recordOf(102).DescLarga.str().trimmed(), "Aceite nuevo");
  EXPECT_EQ(recordOf(104).DescLarga.str().trimmed(), "ACEITE 104");
}

TEST_F(FrmChangeDescTest, WithNoArticleOkWritesNothing) {
  const QByteArray before = pluBytes();
  FrmChangeDesc& w = open("ab", 0);
  EXPECT_EQ(w.TXTlarga->text(), "Descripción Completa");
  EXPECT_EQ(w.TXTcorta->currentText(), "Descr/Ticket");
  EXPECT_EQ(w.TXTindice->text(), "AB*");
  // Texts that would pass the checks, so that nothing but the missing article can be what keeps OK
  // from writing.
  w.TXTindice->setText("ABD");
  w.TXTlarga->setText("Dulce");
  w.CMDok_Click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(pluBytes(), before);
  EXPECT_TRUE(sentWords().isEmpty());
}

TEST_F(FrmChangeDescTest, CtrlEOpensTheEditorOnArticleListsOnly) {
  int opened = 0;
  // Stands in for the user while the editor is modal: it counts the opening and presses cancel, so
  // that Form_KeyDown can return.
  Modal::SetHandler("FrmChangeDesc", [&](QWidget& form) {
    ++opened;
    static_cast<FrmChangeDesc&>(form).CMDcancelar->click();
  });
  // No list is open yet, only the index, so the key must do nothing. The 2 is the mask for Ctrl.
  int16_t key = 'E';
  busq().Form_KeyDown(key, 2);
  busq().Form_KeyUp(key, 2);
  EXPECT_EQ(opened, 0);
  showList("ab", 100);
  key = 'E';
  busq().Form_KeyDown(key, 2);
  EXPECT_EQ(opened, 1);
  // The key code is passed by reference and comes back as 0, which marks the key as used.
  EXPECT_EQ(key, 0);
}

TEST_F(FrmChangeDescTest, CtrlCReachingTheWindowShowsTheCalculatorButNotFromAField) {
  FrmChangeDesc& w = open("cd", 3001);
  QStringList modes;
  Modal::SetHandler("FrmCalc2", [&](QWidget& form) {
    // The mode has to be noted while the calculator is open, because M1.ParamStr is empty again
    // once it has closed.
    modes << M1.ParamStr;
    form.close();
  });
  // With the focus in a text field Ctrl+C stays with the field; from the button, which has no use
  // for it, the key reaches the window.
  QTest::keyClick(w.TXTlarga, Qt::Key_C, Qt::ControlModifier);  // the field copies
  EXPECT_TRUE(modes.isEmpty());
  QTest::keyClick(w.CMDok, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(modes, QStringList{"especial"});
  EXPECT_EQ(M1.ParamStr, "");
}
