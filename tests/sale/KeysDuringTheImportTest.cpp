// A scan typed while the catalogue imports many spreadsheet rows (held at its first write to
// the article file for as long as the scan takes), to the catalogue or to the busy window
// over it, whichever has the keyboard: once the import is over the scan is whole in the
// sale, as the keyboard would have given it, and sells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "catalogue/FrmBusq.h"
#include "core/Module1State.h"
#include "platform/KeyHold.h"
#include "platform/Modal.h"
#include "windows/FrmBusy.h"
#include "support/FileCalls.h"
#include "support/Keyboard.h"
#include "support/SaleWindow.h"

namespace {

bool intoTheArticleFile(const QString& path) { return path.endsWith(QStringLiteral("Plu.dbe"), Qt::CaseInsensitive); }

struct ImportCase {
  const char* name;
  QWidget* (*typedTo)();  // the window that has the keyboard as the scan is typed
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

// The catalogue shown and given the keyboard, as the till brings it up for the cashier.
bool catalogueBroughtUp() {
  FrmBusq& busq = FrmBusq::Instance();
  busq.show();
  KeyHold::BroughtForward(busq);
  return WaitForKeyboard(&busq);
}

// The sales window up with the keyboard, then the catalogue over it.
bool catalogueOverTheSale(QWidget& main) {
  main.show();
  return WaitForKeyboard(&main) && catalogueBroughtUp();
}

QWidget* catalogue() { return &FrmBusq::Instance(); }
QWidget* busyWindow() { return &FrmBusy::Instance(); }  // shown and raised over the catalogue

class KeysDuringTheImport : public SaleWindowTest, public ::testing::WithParamInterface<ImportCase> {
 protected:
  void TearDown() override {
    FileCalls::BeforeWriteTo({}, {});
    Modal::ClearHandlers();
    SaleWindowTest::TearDown();
  }

  // Many rows copied from a spreadsheet, imported from code 3000 (none of them taken) into the category of
  // guide letters "AB".
  static void copyRowsAndAnswer() {
    QString rows;
    for (int i = 1; i <= 300; ++i) rows += QStringLiteral("Articulo %1\t%1\t1\r\n").arg(i);
    QGuiApplication::clipboard()->setText(rows);
    TestEnvironment::prompts().expectInputBox("Introduzca DOS letras", "ab");
    TestEnvironment::prompts().expectInputBox("Introduzca el primer número de código", "3000");
    TestEnvironment::prompts().expectInputBox("Introduzca el margen", "1.2");
    TestEnvironment::prompts().expectInputBox("Introduzca el Departamento", "1");
  }
};

TEST_P(KeysDuringTheImport, AreWholeInTheSaleOnceItIsOver) {
  load();
  ASSERT_TRUE(catalogueOverTheSale(main));
  FrmBusq& busq = FrmBusq::Instance();
  copyRowsAndAnswer();
  const QString scan = QStringLiteral("2112345\r");
  bool typed = false;
  FileCalls::BeforeWriteTo(intoTheArticleFile, [&] {
    typed = true;
    QueueKeysThroughTheWindowSystem(GetParam().typedTo()->windowHandle(), scan);
  });

  bool imported = false;
  QTimer::singleShot(0, &busq, [&] {  // chosen from the catalogue's menu
    busq.mnuExport_Click(1);
    imported = true;
  });

  ASSERT_TRUE(QTest::qWaitFor([&] { return imported; }));
  ASSERT_TRUE(typed) << "the import wrote nothing";
  EXPECT_TRUE(TestEnvironment::prompts().allAnswered());
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2; }))
      << "entry \"" << M1.EntryBuffer.toStdString() << "\": the scan did not reach the sale whole";
  EXPECT_EQ(cell(1, 0), "2112345");
  EXPECT_EQ(cell(1, 2).trimmed(), "ACEITUNAS");
  QCoreApplication::processEvents();
  EXPECT_EQ(main.Linea, 2) << "sold once";
  EXPECT_FALSE(sounds.join(',').contains("error.wav")) << "no key was refused";
}

INSTANTIATE_TEST_SUITE_P(Import, KeysDuringTheImport,
                         ::testing::Values(ImportCase{"TypedToTheCatalogue", catalogue},
                                           ImportCase{"TypedToTheBusyWindow", busyWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scan typed to the catalogue: its first digit begins an entry on the sales window, which
// the till brings forward with the keyboard at once; the digits and the Enter that the
// window system still sends to the catalogue (a window manager answers later) are the same
// scan: the sale gets it whole and sells it, once, and the catalogue stays up behind it.
using KeysGivenToTheCatalogue = SaleWindowTest;

TEST_F(KeysGivenToTheCatalogue, AScanGivenAtOnceSellsWhole) {
  load();
  ASSERT_TRUE(catalogueOverTheSale(main));
  FrmBusq& busq = FrmBusq::Instance();

  QueueKeysThroughTheWindowSystem(busq.windowHandle(), QStringLiteral("2112345\r"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2; }))
      << "entry \"" << M1.EntryBuffer.toStdString() << "\": the scan did not reach the sale whole";
  EXPECT_EQ(cell(1, 0), "2112345");
  EXPECT_EQ(cell(1, 2).trimmed(), "ACEITUNAS");
  QCoreApplication::processEvents();
  EXPECT_EQ(main.Linea, 2) << "sold once";
  EXPECT_EQ(QApplication::activeWindow(), &main);
  EXPECT_TRUE(busq.isVisible()) << "the catalogue stays up behind it";
}

// Once the keyboard has moved, the catalogue's keys are its own again: shown over an entry
// that its digit began and the cashier left on the sales window, a letter typed in it is
// the catalogue's guide letter, and the entry stays as it was.
TEST_F(KeysGivenToTheCatalogue, OnceTheKeyboardHasMovedItsLettersAreItsOwn) {
  load();
  ASSERT_TRUE(catalogueOverTheSale(main));
  FrmBusq& busq = FrmBusq::Instance();
  QTest::keyClick(QApplication::focusWidget(), '2');
  ASSERT_TRUE(WaitForKeyboard(&main));
  ASSERT_EQ(M1.EntryBuffer, "2");

  ASSERT_TRUE(catalogueBroughtUp());
  QTest::keyClick(QApplication::focusWidget(), 'b');
  EXPECT_EQ(busq.Label1->text(), "B");
  EXPECT_EQ(M1.EntryBuffer, "2");
  EXPECT_EQ(QApplication::activeWindow(), &busq);
}

}  // namespace
