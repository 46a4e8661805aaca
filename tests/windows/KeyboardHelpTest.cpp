/*
 * Checks the keyboard help from its table of rows to the window that shows them. ShowKeyHelp fills
 * a shared frmhelp window and opens it modally; the fixture's handler stands in for the modal
 * wait, copies what the window displays into `shown` and counts the call. Tests therefore call the
 * function and then read `shown`, which keeps the last window displayed until another one replaces
 * it. The final test works on the live window instead and sends it keys and clicks.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "windows/KeyboardHelp.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "windows/frmhelp.h"
#include "platform/Modal.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

namespace {

// What the help window showed: its inner height and its rows above its lower edge.
struct Shown {
  // Pixels, to be compared with px() of a size in twips.
  int height = 0;
  QStringList rows;  // "Ctrl + L: Ver Lista de Precios.", "Esc: Regresar..."
};

class KeyboardHelpTest : public VendalTest {
 protected:
  // The sound name and the pending flag are set so that opening the help has a beep to play, which
  // the sales window test checks.
  void SetUp() override {
    M1.SoundFiles[0] = QStringLiteral("beep.wav");
    M1.BeepPending = true;
    // The handler is found by the form's name and runs in place of the modal loop, so ShowKeyHelp
    // returns without anyone closing the window.
    Modal::SetHandler(QStringLiteral("frmhelp"), [this](QWidget& form) {
      ++showings;
      shown = read(static_cast<frmhelp&>(form));
    });
  }

  // Builds one line from the parts of the row that are not hidden: with a modifier "Ctrl + L:
  // ...", without one "Esc: ...".
  static QString rowText(const frmhelp& help, size_t r) {
    QString text;
    // isHidden looks at the widget's own flag. isVisible would be false for the whole row once the
    // window is closed, and the last test reads the rows after closing it.
    if (!help.cmdc[r]->isHidden()) text += help.cmdc[r]->text();
    if (!help.lblplus[r]->isHidden()) text += QStringLiteral(" + ");
    if (!help.cmdkey[r]->isHidden()) text += help.cmdkey[r]->text();
    return text + QStringLiteral(": ") + help.lblhelp[r]->text();
  }
  // The window has a fixed set of kRows rows and is cut to the height it needs. A row counts as
  // shown when its lower edge lies inside that height, so rows below the cut are left out whatever
  // text they hold.
  static Shown read(const frmhelp& help) {
    Shown seen{help.height(), {}};
    for (size_t r = 0; r < frmhelp::kRows; ++r)
      if (help.lblhelp[r]->geometry().bottom() < help.height()) seen.rows << rowText(help, r);
    return seen;
  }

  RecordingSound sound;
  int showings = 0;
  Shown shown;
};

TEST_F(KeyboardHelpTest, TheTableHoldsEveryContextWithItsRows) {
  const std::pair<const char*, int> contexts[] = {
      {"frmmain", 11},   {"frmbusq", 15},  {"frmbusq0", 9},   {"frmbusq1", 14},  {"frmdeud", 7},
      {"frmdeud2", 3},   {"frmdeud3", 3},  {"frmdeud4", 2},   {"frmdeud5", 5},   {"frmdeud6", 5},
      {"frmfalt", 3},    {"frmfalt2", 4},  {"frmfalt3", 4},   {"frmcalc", 8},    {"frmtodo", 4},
      {"orgtel", 7},     {"frmrubros", 3}, {"FrmRegCli", 5},  {"frmcuentas", 5}, {"frmcuentas2", 4},
      {"frmcuentas3", 4}};
  // The sum guards the list in this test: with each context matching its own number, dropping an
  // entry would change the total of 125.
  int total = 0;
  for (const auto& [context, rows] : contexts) {
    EXPECT_EQ(MODULE1::KeyHelpRows(QString::fromLatin1(context)).size(), rows) << context;
    total += rows;
  }
  EXPECT_EQ(total, 125);
  EXPECT_TRUE(MODULE1::KeyHelpRows(QStringLiteral("frmregcli")).isEmpty()) << "names keep their case";
}

TEST_F(KeyboardHelpTest, TheSalesWindowListsItsCtrlKeys) {
  MODULE1::ShowKeyHelp(QStringLiteral("frmmain"));
  EXPECT_EQ(showings, 1);
  EXPECT_EQ(sound.played(), QStringList{M1.DataPath + "beep.wav"});
  ASSERT_EQ(shown.rows.size(), 11);
  EXPECT_EQ(shown.rows.first(), "Ctrl + L: Ver Lista de Precios.");
  EXPECT_EQ(shown.rows[5], "Ctrl + O: Ver el Organizador Telefónico.");
  EXPECT_EQ(shown.rows.last(), "Ctrl + S: Salir del Programa y de Windows.");
}

TEST_F(KeyboardHelpTest, TheWindowIsAsHighAsItsRows) {
  // The height is 30 twips plus 425 for each row: 15 rows give 6405, 2 rows give 880. An unknown
  // context still opens the window, with no rows and a height of 30. Going from many rows to few
  // also shows that rows left from the previous context are cut off.
  const std::pair<const char*, int> cases[] = {{"frmbusq", 15}, {"frmdeud4", 2}, {"sin ayuda", 0}};
  for (const auto& [context, rows] : cases) {
    MODULE1::ShowKeyHelp(QString::fromLatin1(context));
    EXPECT_EQ(shown.height, px(30 + 425 * rows)) << context;
    EXPECT_EQ(shown.rows.size(), rows) << context;
  }
}

TEST_F(KeyboardHelpTest, ARowWithoutModifierShowsOnlyItsKeyCap) {
  // The first row gets a modifier here before the next context needs the same row without one, so
  // a "Ctrl" cap that was not hidden again would show up.
  MODULE1::ShowKeyHelp(QStringLiteral("frmfalt3"));
  EXPECT_EQ(shown.rows[0], "Ctrl + N: Crear Nueva Lista.");
  MODULE1::ShowKeyHelp(QStringLiteral("frmdeud2"));
  EXPECT_EQ(shown.rows, QStringList({"Enter: Sin texto: Ver cuentas de Clientes Varios.",
                                     "Enter: Con texto: Anota el nombre de cliente ingresado.",
                                     "Esc: Cancelar y Regresar a Facturación."}));
}

TEST_F(KeyboardHelpTest, TheCatalogueFillsAllFifteenRows) {
  MODULE1::ShowKeyHelp(QStringLiteral("frmbusq"));
  // ASSERT stops the test when rows are missing, since the indexes up to 14 below would run past
  // the end of the list.
  ASSERT_EQ(shown.rows.size(), 15);
  EXPECT_EQ(shown.rows[10], "Ctrl + Del: Eliminar el PLU seleccionado.");
  EXPECT_EQ(shown.rows[12], "?: Ver Índice de Rubros.");
  EXPECT_EQ(shown.rows[14], "Esc: Regresar a Facturación.");
}

// The modifiers must be exactly Ctrl: adding Shift makes it another key. The return value tells
// the caller whether the key was taken, and it must agree with whether the window opened.
TEST_F(KeyboardHelpTest, CtrlAIsTheKeyThatAsksForHelp) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    bool help;
  };
  const Case cases[] = {{Qt::ControlModifier, Qt::Key_A, true},
                        {Qt::NoModifier, Qt::Key_A, false},
                        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_A, false},
                        {Qt::ControlModifier, Qt::Key_B, false}};
  for (const Case& c : cases) {
    showings = 0;
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(MODULE1::KeyHelp(event, QStringLiteral("orgtel")), c.help);
    EXPECT_EQ(showings, c.help ? 1 : 0);
  }
  // Only the first case opened the window, so `shown` still holds its seven rows.
  EXPECT_EQ(shown.rows.size(), 7);
}

TEST_F(KeyboardHelpTest, AnyKeyOrClickHidesTheWindowAndItKeepsItsRows) {
  MODULE1::ShowKeyHelp(QStringLiteral("frmcalc"));
  frmhelp& help = frmhelp::Instance();
  const auto pressKey = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&help, &event);
  };
  const auto click = [](QWidget* target) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  };
  // The list includes Shift pressed alone, and Tab and Backtab, which Qt would otherwise use to
  // move the focus between the caps. Clicks go to the labels and the key caps as well as the bare
  // window, because a child widget receives the mouse before its parent does.
  const std::function<void()> closers[] = {
      [&] { pressKey(Qt::Key_Escape, Qt::NoModifier); },  [&] { pressKey(Qt::Key_L, Qt::ControlModifier); },
      [&] { pressKey(Qt::Key_Return, Qt::NoModifier); },  [&] { pressKey(Qt::Key_Shift, Qt::ShiftModifier); },
      [&] { pressKey(Qt::Key_Tab, Qt::NoModifier); },     [&] { pressKey(Qt::Key_Backtab, Qt::ShiftModifier); },
      [&] { pressKey(Qt::Key_F5, Qt::NoModifier); },      [&] { pressKey(Qt::Key_Delete, Qt::ControlModifier); },
      [&] { click(help.lblplus[0]); },
      [&] { click(&help); },                             [&] { click(help.lblhelp[2]); },
      [&] { help.cmdkey[0]->click(); },                  [&] { help.cmdc[1]->click(); }};
  for (const auto& close : closers) {
    // Each closer hides the window, so it has to be shown again or the next check would pass
    // without testing anything.
    help.show();
    close();
    EXPECT_FALSE(help.isVisible());
  }
  // Hiding must not clear the rows: the eight of "frmcalc" can still be read from the same
  // instance.
  EXPECT_EQ(read(help).rows.size(), 8);
  EXPECT_EQ(&frmhelp::Instance(), &help) << "hidden, not unloaded";
}

}  // namespace
