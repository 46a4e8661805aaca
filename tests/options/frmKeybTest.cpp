/*
 * Checks the keyboard-profile window against its file, KeybProf.dbe. Lines are read into List1
 * when frmKeyb is made, changed there by Command1[0] (add) and Command1[1] (remove), and written
 * when reject() closes the window. Pressing a button makes the close rewrite the file without
 * blank lines, even if nothing was added; with no button pressed the file stays as it was.
 */
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QPushButton>

#include "core/Module1State.h"
#include "options/frmKeyb.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"

// The keyboard-profile window over the assignments 100 to 118 on station CAJA2.
class KeyboardProfileWindow : public VendalTest {
 protected:
  void SetUp() override {
    M1.StationName = "CAJA2";
    // Nineteen distinct values, so a saved line shows which assignments went into it and in what
    // order.
    for (int i = 0; i < 19; ++i) M1.KeyAsign[i] = QString::number(100 + i);
  }
  QByteArray file() const { return TestEnvironment::readDataFile("KeybProf.dbe"); }
};

TEST_F(KeyboardProfileWindow, SavingAppendsTheProfileLineWrittenAtClose) {
  TestEnvironment::writeDataFile("KeybProf.dbe", "Uno                   :1\r\n\r\n");
  frmKeyb window;
  EXPECT_EQ(window.windowTitle(), "Perfiles de Teclado");
  ASSERT_EQ(window.List1->count(), 1);
  EXPECT_EQ(window.List1->currentRow(), 0);
  // The answer must be set up before the click, because the click itself asks for the name.
  prompts().expectInputBox("Asigne un nombre para esta configuración de Teclado:", "Teclado CAJA2");
  window.Command1[0]->click();
  EXPECT_EQ(window.List1->count(), 2);
  EXPECT_EQ(window.List1->currentRow(), 1);
  EXPECT_EQ(file(), "Uno                   :1\r\n\r\n") << "nothing written before the window closes";
  window.reject();
  // The name is padded to 22 characters before the colon. Only the first 17 assignments follow,
  // 100 to 116; 117 and 118 are not part of a profile.
  EXPECT_EQ(file(), "Uno                   :1\r\nTeclado CAJA2         :"
                    "100;101;102;103;104;105;106;107;108;109;110;111;112;113;114;115;116\r\n");
}

TEST_F(KeyboardProfileWindow, AnEmptyNameAddsNothingButTheFileIsWrittenAgain) {
  TestEnvironment::writeDataFile("KeybProf.dbe", "A:1\r\n\r\nB:2");
  frmKeyb window;
  prompts().expectInputBox("Asigne un nombre", "");
  window.Command1[0]->click();
  EXPECT_EQ(window.List1->count(), 2);
  window.reject();
  // The blank line is gone and B:2, which had no line end, has gained one.
  EXPECT_EQ(file(), "A:1\r\nB:2\r\n");
}

TEST_F(KeyboardProfileWindow, DeletingTheLastProfileLeavesAnEmptyFile) {
  TestEnvironment::writeDataFile("KeybProf.dbe", "A:1\r\nB:2\r\n");
  frmKeyb window;
  EXPECT_EQ(window.List1->currentRow(), 1) << "the last profile ends selected";
  window.Command1[1]->click();
  // The selection moves to the remaining profile, so the next click removes that one.
  EXPECT_EQ(window.List1->currentRow(), 0);
  window.Command1[1]->click();
  EXPECT_EQ(window.List1->count(), 0);
  window.Command1[1]->click();  // nothing selected: nothing removed
  window.reject();
  EXPECT_EQ(file(), "");
}

TEST_F(KeyboardProfileWindow, OpeningAndClosingLeavesTheFileAlone) {
  TestEnvironment::writeDataFile("KeybProf.dbe", "A:1\r\n\r\n");
  {
    frmKeyb window;
    window.reject();
  }
  EXPECT_EQ(file(), "A:1\r\n\r\n");
}

TEST_F(KeyboardProfileWindow, AMissingFileIsCreatedEmptyAndALostNetworkLocksTheButtons) {
  // Set before the window is made, since the buttons are checked right after construction.
  M1.NetDown = true;
  frmKeyb window;
  EXPECT_EQ(window.List1->count(), 0);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("KeybProf.dbe")));
  EXPECT_FALSE(window.Command1[0]->isEnabled());
  EXPECT_FALSE(window.Command1[1]->isEnabled());
}

TEST_F(KeyboardProfileWindow, ShowsTheNamesWholeAndScrollsToTheKeys) {
  TestEnvironment::writeDataFile("KeybProf.dbe", "Teclado CAJA1         :13;107;46;8;520;559;560;191;220;109;189;111;619;19;585;704;221\r\n"
                                                 "Teclado CAJA2         :100;101;102;103;104;105;106;107;108;109;110;111;112;113;114;115;116\r\n");
  frmKeyb window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();  // the list lays its lines out
  EXPECT_TRUE(window.List1->horizontalScrollBar()->isVisible());
  // A maximum above zero means the lines are wider than the list.
  EXPECT_GT(window.List1->horizontalScrollBar()->maximum(), 0) << "the keys are reached by scrolling";
  SaveScreenshot(&window, "frmKeyb");
}
