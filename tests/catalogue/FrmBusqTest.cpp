/*
 * Drives the catalogue window with key presses, mouse events and direct handler calls, then checks
 * its lists, header, labels and the shared M1 state. The fixture builds three categories and six
 * articles under a fixed clock before each of its tests. M1.ShownList ties the steps together: 0
 * is the index, 1 to 3 are the categories in file order, and 4, 5 and 6 are the XX, ZZ and YY
 * lists. Typed letters change that number, and the next key goes to whichever list it then names.
 */
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "catalogue/CatalogueLines.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "platform/Clock.h"
#include "support/CatalogueFixture.h"

using CatalogueFixture::Article;
using CatalogueFixture::Line;

namespace {

// Two categories start with B, so that a single letter on the index has two lines to step between.
const QStringList kCategories = {"AB,ALMACEN", "BE,BEBIDAS", "BO,BOTILLERIA"};

// Sorted, the AB list reads ACEITE, ARROZ, FIDEOS (103), FIDEOS (104), TE, which puts guide code
// ABF on rows 2 and 3. The marked COLA is the one article expected in the XX list.
QList<PluRecord> shop() {
  PluRecord marked = Article(201, "BEC", "COLA");
  marked.PrecioModif = true;
  return {Article(101, "ABA", "ACEITE"), Article(102, "ABA", "ARROZ"),  Article(103, "ABF", "FIDEOS"),
          Article(104, "ABF", "FIDEOS"), Article(105, "ABT", "TE"),      marked};
}

QColor colour(const QWidget* widget, QPalette::ColorRole role) { return widget->palette().color(role); }
// Visual Basic keeps red in the lowest byte of a colour number: 255 is red and 16711680 is blue.
QColor vb(uint32_t value) { return Vb::ColorFromVb(value); }

class FrmBusqTest : public CatalogueTest {
 protected:
  // The clock is fixed before the lists are built, so whatever reads Clock during the build or the
  // test sees 10:20:30.
  void SetUp() override {
    CatalogueTest::SetUp();
    Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)));
    build(kCategories, shop());
  }

  // Characters typed on the list on show, as the cashier types them.
  void type(const QString& text) {
    // Shown() is asked again for each character: after "ab" opens list 1, a following "f" must
    // reach that list and not the index.
    for (QChar c : text) QTest::keyClick(busq().Shown(), c.toLatin1());
  }
  QString header() { return busq().lstrubr->item(0)->text(); }
  int selected() { return busq().Shown()->ListIndex(); }
};

}  // namespace

// Checks each control by object name against its design rectangle, held in twips and converted by
// px(). List1_0 and List1_6 share one rectangle because the lists lie on top of each other and one
// shows at a time; 6 is the last number with three categories.
TEST_F(FrmBusqTest, WindowDesign) {
  const struct {
    const char* name;
    QRect twipsRect;
    QString tip;
  } controls[] = {
      {"Label1", {165, 360, 1095, 525}, "Letras Guía"},
      {"carat", {240, 780, 300, 45}, ""},
      {"Led", {2130, 205, 225, 240}, ""},
      {"ImgBarCode1", {3240, 255, 1695, 615}, ""},
      {"LBLcosto_4", {5010, 360, 540, 255}, "Descuento"},
      {"LBLcosto_3", {5610, 360, 255, 255}, "Formato de Impresión"},
      {"LBLfecha", {5940, 360, 960, 255}, "Fecha Ult. Modif."},
      {"LblQty", {6945, 360, 795, 255}, "Arts./Total Arts."},
      {"LBLcosto_2", {5010, 660, 855, 270}, "Precio 2"},
      {"LBLcosto_1", {5940, 660, 855, 270}, "Costo sin Iva"},
      {"LBLcosto_0", {6885, 660, 855, 270}, "Costo Final"},
      {"Label3_2", {5010, 240, 555, 195}, "Alias"},
      {"Label3_0", {5940, 240, 855, 195}, "Costo sin Iva"},
      {"Label3_1", {6885, 240, 795, 195}, "Costo final"},
      {"lstrubr", {120, 960, 7665, 285}, ""},
      {"List1_0", {120, 1200, 7665, 5685}, ""},
      {"List1_6", {120, 1200, 7665, 5685}, ""},
  };
  for (const auto& c : controls) {
    const QWidget* control = busq().findChild<QWidget*>(c.name);
    // Stops the test here, since the lines below dereference the control.
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control->geometry(), QRect(px(c.twipsRect.x()), px(c.twipsRect.y()), px(c.twipsRect.width()),
                                         px(c.twipsRect.height())))
        << c.name;
    EXPECT_EQ(control->toolTip(), c.tip) << c.name;
  }
  QStringList tips;
  for (const QAction* button : busq().Toolbar1->actions()) tips << button->toolTip();
  EXPECT_EQ(tips, (QStringList{"Atrás (Alt + Cur. Izq.)", "Adelante (Alt + Cur. Dér.)", "Actualizar Listas (F5)",
                               "Listado de Rubros (Alt + Inicio)", "Buscar (Ctrl + B)"}));
  EXPECT_TRUE(busq().Timer2->isActive());
  EXPECT_EQ(busq().Timer2->interval(), 1000);
}

// Two letters choose the list and a third completes a guide code: "ab" opens list 1 on its first
// row, then "f" selects the first line of ABF.
TEST_F(FrmBusqTest, GuideLettersOpenAListAndAGuideCode) {
  type("ab");
  EXPECT_EQ(M1.ShownList, 1);
  EXPECT_FALSE(busq().ListAt(1)->isHidden());
  // The prefix with its name takes 18 characters, so the cut at 63 keeps 45 of the 49 dashes.
  EXPECT_EQ(header(), ("AB  | --- ALMACEN " + QString("-").repeated(49)).left(63));
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(busq().Label1->text(), "AB");
  // Each letter moves the mark 330 twips from its start at 240, so two letters put it at 900.
  EXPECT_EQ(busq().carat->x(), px(330 * 2 + 240));  // the typing mark follows the letters
  type("f");
  EXPECT_EQ(selected(), 2);  // the first FIDEOS
  EXPECT_EQ(busq().Label1->text(), "");  // the letters do not stay
}

// With RubroPersistent at "Si" the pair AB stays typed, so each further letter is a new search for
// a guide code. Repeating F walks rows 2, 3 and back to 2, in either case of the letter.
TEST_F(FrmBusqTest, PersistentLettersStepThroughAGuideCode) {
  type("ab");
  M1.RubroPersistent = "Si";
  type("F");
  EXPECT_EQ(selected(), 2);
  type("f");
  EXPECT_EQ(selected(), 3);  // the next line of guide code ABF
  type("F");
  EXPECT_EQ(selected(), 2);  // past the last one, back to the first
  type("z");
  EXPECT_EQ(selected(), 0);  // no line of that guide code: the first line
  EXPECT_EQ(busq().Label1->text(), "AB");
}

// The three special lists open by their pairs in upper, lower or mixed case, as the category lists
// do.
TEST_F(FrmBusqTest, SpecialListsByTheirLetters) {
  // With three categories this is list 5, the search results.
  const int16_t found = M1.RubroCount + 2;
  // The line is stale on purpose: its code 105 belongs to TE at 1.00, and opening the list must
  // replace the old name and price.
  busq().ListAt(found)->AddItem(Line("ABT", "TE VIEJO", "9.00", "105"));
  type("XX/");  // "/" clears the letters for the next pair
  EXPECT_EQ(M1.ShownList, M1.RubroCount + 1);
  EXPECT_EQ(busq().Shown()->List(0), Line("BEC", "COLA", "1.00", "201", true));
  type("zz/");
  EXPECT_EQ(M1.ShownList, found);
  EXPECT_EQ(busq().Shown()->List(0), Line("ABT", "TE", "1.00", "105"));  // rewritten from its record
  EXPECT_EQ(header(), ("ZZ  | --- RESULTADOS DE LA BÚSQUEDA: " + QString("-").repeated(49)).left(63));
  type("yY");
  EXPECT_EQ(M1.ShownList, M1.RubroCount + 3);
}

// "be" opens list 2 and the slash clears the pair. "qq" then matches nothing, so list and header
// stay while the letters are dropped.
TEST_F(FrmBusqTest, LettersOfNoListLeaveTheListOnShow) {
  type("be/qq");
  EXPECT_EQ(M1.ShownList, 2);
  EXPECT_EQ(busq().Label1->text(), "");
  EXPECT_EQ(header(), ("BE  | --- BEBIDAS " + QString("-").repeated(49)).left(63));
}

// Whatever list is on show and whatever letters came before, a digit must reach both
// M1.EntryBuffer and the label on the main window, without the letters.
TEST_F(FrmBusqTest, DigitsGoToTheSale) {
  const struct {
    QString persistent;
    int16_t shown;
    QString typed;
    QString entry;
  } cases[] = {
      {"Si", 1, "a5", "5"},   // on a category list, even after a letter, with persistent letters
      {"No", 0, "0", "0"},    // while no letter is typed
      {"No", 0, "a7", "7"},   // after a letter: guide letters are letters
      {"No", 0, "a0", "0"},
      {"No", 0, "ab7", "7"},  // after the two letters that opened a list
      {"Si", 1, "ab0", "0"},  // a 0 too, with persistent letters
      {"Si", 0, "b7", "7"},   // on the index, where letters move the selection
  };
  // The window is shared by all the cases, so the buffer, the intro label and the typed letters
  // are emptied before each one; otherwise a digit or letter would carry over.
  for (const auto& c : cases) {
    M1.RubroPersistent = c.persistent;
    M1.ShownList = c.shown;
    M1.EntryBuffer.clear();
    main->SetCaption(main->LblIntro, "");
    busq().SetLabel1("");
    type(c.typed);
    EXPECT_EQ(M1.EntryBuffer, c.entry) << c.typed.toStdString();
    EXPECT_EQ(main->LblIntro->text(), c.entry) << c.typed.toStdString();
  }
}

// A slash or a blank clears the typed letter. While ctrl_mirror is -1 the key handler zeroes the
// letter it was passed by reference, so nothing is typed; releasing Ctrl sets the mirror to 0 and
// letters count again.
TEST_F(FrmBusqTest, SlashBlankAndCtrlKeys) {
  type("a/");
  EXPECT_EQ(busq().Label1->text(), "");
  type("a ");
  EXPECT_EQ(busq().Label1->text(), "");
  busq().ctrl_mirror = -1;
  int16_t letter = 'a';
  busq().Form_KeyPress(letter);
  EXPECT_EQ(letter, 0);  // discarded
  EXPECT_EQ(busq().Label1->text(), "");
  QTest::keyRelease(busq().Shown(), Qt::Key_Control);
  EXPECT_EQ(busq().ctrl_mirror, 0);
  type("a");
  EXPECT_EQ(busq().Label1->text(), "A");
}

// On the index one letter is a whole search. The rows are AB 0, BE 1, BO 2 and then the special
// lists, so repeated B goes 1, 2, 1, and a letter without a match falls back to row 0 without
// leaving the index.
TEST_F(FrmBusqTest, IndexSelectionWithPersistentLetters) {
  M1.RubroPersistent = "Si";
  type("b");
  EXPECT_EQ(selected(), 1);  // BE
  type("B");
  EXPECT_EQ(selected(), 2);  // BO
  type("b");
  EXPECT_EQ(selected(), 1);  // back to the first B
  type("q");
  EXPECT_EQ(selected(), 0);  // none starts with it: the first line
  EXPECT_EQ(M1.ShownList, 0);
}

// A DialogResult of -2 makes the activation open the list of the article in M1.PluRec. Row 3 is
// the line of article 104, the second of the two FIDEOS. The request is used up: DialogResult
// becomes -1 and ParamStr is emptied.
TEST_F(FrmBusqTest, OpeningAtAnArticleEndsOnItsLastLine) {
  M1.PluRec = Article(104, "ABF", "FIDEOS");
  M1.DialogResult = -2;
  M1.ParamStr = "x";
  busq().Form_Activate();
  EXPECT_EQ(M1.ShownList, 1);
  EXPECT_EQ(selected(), 3);
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_EQ(M1.ParamStr, "");
  // The index has six lines, three categories and three special lists, and the six articles are
  // all listed.
  EXPECT_EQ(busq().LblQty->text(), "6/6");  // the count of the list shown before
  EXPECT_EQ(busq().geometry(), QRect(main->x() + px(825), main->y() + px(75), px(7950), px(7035)));
  // The main window's TmrCnslt rests while the catalogue is active and must run again once it is
  // deactivated.
  EXPECT_FALSE(main->TmrCnslt->isActive());
  busq().Form_Deactivate();
  EXPECT_TRUE(main->TmrCnslt->isActive());
}

// A positive DialogResult is taken as a character code, typed as a letter and reset to 0. The
// selection is removed first, so that row 0 can only come from the activation.
TEST_F(FrmBusqTest, OpeningWithALetterTypesIt) {
  busq().ListAt(0)->SetListIndex(-1);
  M1.DialogResult = 'B';
  busq().Form_Activate();
  EXPECT_EQ(busq().Label1->text(), "B");
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_EQ(selected(), 0);  // the index with no selection gets its first line
}

TEST_F(FrmBusqTest, HeaderDoubleClickReturnsToTheIndex) {
  type("be");
  QTest::mouseDClick(busq().lstrubr->viewport(), Qt::LeftButton);
  EXPECT_EQ(M1.ShownList, 0);
  EXPECT_EQ(header(), "       ============= INDICE GENERAL DE RUBROS ==========");
  EXPECT_EQ(busq().Label1->text(), "");
}

// Calls the timer handler directly to step through its two alternating phases. Chat and memo are
// blue in the first phase while mail and debito are white, and the second phase swaps them. The
// colon in Lbl[0] disappears and returns in the same rhythm.
TEST_F(FrmBusqTest, BlinkTimerPhases) {
  M1.ReminderDue = true;
  busq().BlinkLedRefresh = true;
  main->LblTotal->setText("10:20");
  busq().Timer2_Timer();
  EXPECT_EQ(main->Lbl[0]->text(), "10 20");
  EXPECT_EQ(colour(busq().Led, QPalette::WindowText), vb(255));
  EXPECT_EQ(colour(main->IconChat, QPalette::Window), vb(16711680));
  EXPECT_EQ(colour(main->IconMail, QPalette::Window), vb(16777215));
  EXPECT_EQ(colour(main->IconReminder, QPalette::WindowText), vb(16776960));
  EXPECT_EQ(colour(main->IconDebito, QPalette::Window), vb(16777215));
  EXPECT_EQ(colour(main->IconMemo, QPalette::Window), vb(16711680));
  EXPECT_TRUE(main->ShapeBlink->isHidden());
  busq().Timer2_Timer();
  EXPECT_EQ(main->Lbl[0]->text(), "10:20");
  EXPECT_EQ(colour(busq().Led, QPalette::WindowText), vb(128));
  EXPECT_EQ(colour(main->IconChat, QPalette::Window), vb(16777215));
  EXPECT_EQ(colour(main->IconMail, QPalette::Window), vb(16711680));
  EXPECT_EQ(colour(main->IconReminder, QPalette::WindowText), vb(8388608));
  EXPECT_EQ(colour(main->IconDebito, QPalette::Window), vb(16711680));
  EXPECT_FALSE(main->ShapeBlink->isHidden());  // the total shows a time

  // Two ticks cover both phases, so the Led must hold its dark colour 128 in each of them.
  busq().BlinkLedRefresh = false;
  for (int tick = 0; tick < 2; ++tick) {
    busq().Timer2_Timer();
    EXPECT_EQ(colour(busq().Led, QPalette::WindowText), vb(128));
  }
}

// A letter left alone survives two ticks and is cleared on the third, unless the letters are
// persistent.
TEST_F(FrmBusqTest, IdleGuideLettersClear) {
  for (const QString persistent : {"No", "Si"}) {
    M1.RubroPersistent = persistent;
    busq().SetLabel1("A");
    for (int tick = 0; tick < 2; ++tick) busq().Timer2_Timer();
    EXPECT_EQ(busq().Label1->text(), "A");
    busq().Timer2_Timer();
    EXPECT_EQ(busq().Label1->text(), persistent == "No" ? "" : "A");
  }
}

// The conversion changes its argument in place and also returns it. Each accented letter becomes
// one single-byte character, and plain text comes back unchanged.
TEST_F(FrmBusqTest, StringConversionForOrganisers) {
  QString text = "Ñandú ÁÉÍÓÚ áéíóñ Ok";
  const QString converted = busq().StringConversion(text);
  EXPECT_EQ(converted, text);
  // The literal is split after \xA5 because the "a" that follows is itself a hex digit and would
  // be read as part of the escape.
  EXPECT_EQ(Ansi::encode(text), QByteArray("\xA5" "and\xA3 \xB5\x90\xB6\xB7\xB8 \xA0\x82\xA1\xA2\xA4 Ok"));
  QString plain = "SIN ACENTOS";
  EXPECT_EQ(busq().StringConversion(plain), "SIN ACENTOS");
}

// A sort by character code would put Cafe before banana. SetList must sort again as well: row 0
// changes from ACEITE to DULCE and moves to the end.
TEST_F(FrmBusqTest, ListsSortWithoutRegardToCase) {
  CatalogueList& list = *busq().ListAt(M1.RubroCount + 2);
  for (const char* line : {"ABA | banana", "ABA | Cafe", "ABA | ACEITE"}) list.AddItem(line);
  EXPECT_EQ(lines(M1.RubroCount + 2), (QStringList{"ABA | ACEITE", "ABA | banana", "ABA | Cafe"}));
  list.SetList(0, "ABA | DULCE");
  EXPECT_EQ(lines(M1.RubroCount + 2), (QStringList{"ABA | banana", "ABA | Cafe", "ABA | DULCE"}));
}

// Removing the selected row gives -1. Removing row 0 while row 2 is selected shifts the selection
// to 1, which is still the same line.
TEST_F(FrmBusqTest, RemovingTheSelectedLineLeavesNoneSelected) {
  CatalogueList& list = *busq().ListAt(1);
  list.SetListIndex(1);
  list.RemoveItem(1);
  EXPECT_EQ(list.ListIndex(), -1);
  list.SetListIndex(2);
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), 1);  // the selection stays with its line
}

// Runs on the base fixture, without the shop above. With MonoCromo saved as "0" the lit phase is
// white, 16777215, where BlinkTimerPhases expects the red 255.
TEST_F(CatalogueTest, BlinkColourOfAMonochromeScreen) {
  MODULE1::SaveSett("MonoCromo", "0");
  busq().BlinkLedRefresh = true;
  busq().Timer2_Timer();
  EXPECT_EQ(colour(busq().Led, QPalette::WindowText), vb(16777215));
}
