// The colour window: schemes previewed on the receipt grid, colour scheme files, and the
// colours put in force by "Aceptar" or given back by "Cancelar" and the close box.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "catalogue/FrmBusq.h"
#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "options/FrmColorSel.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"

namespace {

using Swatches = ColourSchemes::Swatches;

// Red is the lowest byte, the reverse of the usual RRGGBB order. Red 206, green 255 and blue 255
// give 206 + 65280 + 16711680 = 16777166.
int32_t vbOf(const QColor& colour) { return colour.red() + 256 * colour.green() + 65536 * colour.blue(); }

// Text, selected text, background, selected background.
std::array<int32_t, 4> colours(const QWidget* widget) {
  // The order differs from Swatches, which puts the two backgrounds first and ends with the
  // disabled one. The inverted swatches 0, 16777166, 16777215, 16711680 therefore appear here as
  // 16777215, 16711680, 0, 16777166.
  const QPalette p = widget->palette();
  return {vbOf(p.color(QPalette::Text)), vbOf(p.color(QPalette::HighlightedText)), vbOf(p.color(QPalette::Base)),
          vbOf(p.color(QPalette::Highlight))};
}

class ColourWindow : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
  }
  // Reads the colours off the window's own swatches, so a test sees what the user sees and not
  // what M1 or the settings hold.
  Swatches shown(const FrmColorSel& w) const {
    Swatches s{};
    for (size_t i = 0; i < s.size(); ++i) s[i] = w.Shape1[i]->FillColor();
    return s;
  }
  // "?" stands for a setting that was never stored, which keeps it apart from a stored "0".
  static QString setting(const char* key) { return MODULE1::GetSett(QString::fromLatin1(key), QStringLiteral("?")); }
};

// Choosing a scheme recolours the receipt grid at once as a preview. "Aceptar" then stores the
// settings, updates M1 and carries the colours over to the catalogue lists.
TEST_F(ColourWindow, TheInvertedSchemeAcceptedIsStoredAndRecoloursTheCatalogueAtOnce) {
  FrmColorSel w;
  EXPECT_EQ(w.windowTitle(), "  Colores de Factura y Lista de Precios");
  EXPECT_TRUE(w.SSOption1[0]->isChecked()) << "no stored option: the standard look";
  w.SSOption1[1]->click();
  EXPECT_EQ(shown(w), (Swatches{0, 16777166, 16777215, 16711680, 3092271}));
  EXPECT_EQ(colours(main.Factura), (std::array<int32_t, 4>{16777215, 16711680, 0, 16777166})) << "previewed";
  w.Command2[0]->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(setting("FacturaBackColor"), "0");
  EXPECT_EQ(setting("FacturaBackColorSel"), "16777166");
  EXPECT_EQ(setting("FacturaForeColor"), "16777215");
  EXPECT_EQ(setting("FacturaForeColorSel"), "16711680");
  EXPECT_EQ(setting("FacturaBackColorDisabled"), "3092271");
  EXPECT_EQ(setting("FrmSelColorOption"), "1");
  EXPECT_EQ(M1.GridBackColorDisabled, 3092271);
  FrmBusq& catalogue = FrmBusq::Instance();
  ASSERT_GT(catalogue.List1.size(), 1);
  // The first and last of the product lists stand for the whole row of them; text and background
  // are compared.
  for (QWidget* list : QList<QWidget*>{catalogue.lstrubr, catalogue.List1[0], catalogue.List1.last()}) {
    EXPECT_EQ(colours(list)[0], 16777215) << list->objectName().toStdString();
    EXPECT_EQ(colours(list)[2], 0) << list->objectName().toStdString();
  }
  EXPECT_EQ(colours(main.Factura), (std::array<int32_t, 4>{16777215, 16711680, 0, 16777166})) << "kept";
}

TEST_F(ColourWindow, OpensOnTheStoredOptionAndTheCustomSchemeShowsTheColoursInForce) {
  MODULE1::SaveSett("FrmSelColorOption", 2);
  // Five different small values, so that a swatch filled from the wrong colour would show.
  M1.GridBackColor = 1;
  M1.GridBackColorSel = 2;
  M1.GridForeColor = 3;
  M1.GridForeColorSel = 4;
  M1.GridBackColorDisabled = 5;
  FrmColorSel w;
  EXPECT_TRUE(w.SSOption1[2]->isChecked());
  EXPECT_EQ(shown(w), (Swatches{1, 2, 3, 4, 5}));
  for (QPushButton* button : w.Command1) EXPECT_TRUE(button->isEnabled());
  for (QPushButton* button : w.Command3) EXPECT_TRUE(button->isEnabled());
  // Picking single colours and using scheme files belong to the custom scheme, so both groups of
  // buttons go dead under the two fixed ones. The handler is called directly, without moving the
  // radio button.
  for (int option : {0, 1}) {
    w.SSOption1_Click(option);
    for (QPushButton* button : w.Command1) EXPECT_FALSE(button->isEnabled()) << option;
    for (QPushButton* button : w.Command3) EXPECT_FALSE(button->isEnabled()) << option;
  }
}

// A click on the panel beside the radio button must do all that the button does: check the option
// and show its swatches, here the black background of the inverted scheme.
TEST_F(ColourWindow, ALabelPanelSelectsItsOption) {
  FrmColorSel w;
  w.show();
  QTest::mouseClick(w.SSPanel3[1], Qt::LeftButton);
  EXPECT_TRUE(w.SSOption1[1]->isChecked());
  EXPECT_EQ(shown(w)[0], 0);
  w.reject();
}

TEST_F(ColourWindow, AChosenColourIsPreviewedAndACancelledDialogChangesNothing) {
  MODULE1::SaveSett("FrmSelColorOption", 2);
  FrmColorSel w;
  const Swatches before = shown(w);
  prompts().expectColorDialog(std::nullopt);
  w.Command1[0]->click();
  EXPECT_EQ(shown(w), before);
  prompts().expectColorDialog(255);
  w.Command1[0]->click();
  // Both dialogs were offered the same starting colour, which proves the cancelled one left the
  // swatch alone. The chosen 255 is pure red in this byte order.
  EXPECT_EQ(prompts().colorDialogs, (QList<int32_t>{before[0], before[0]}));
  EXPECT_EQ(shown(w)[0], 255);
  EXPECT_EQ(colours(main.Factura)[2], 255);
}

TEST_F(ColourWindow, ASavedSchemeOpensIntoTheSameSwatches) {
  MODULE1::SaveSett("FrmSelColorOption", 2);
  M1.GridBackColor = 0;
  M1.GridBackColorSel = 16777166;
  M1.GridForeColor = 16777215;
  M1.GridForeColorSel = 16711680;
  M1.GridBackColorDisabled = 3092271;
  const QString saved = TestEnvironment::localDataFile("Noche");
  {
    FrmColorSel w;
    // The name is given without an extension; the file is expected as "Noche.color", so the window
    // adds it.
    prompts().expectFileDialog(Prompt::FileDialog::Save, saved);
    w.Command3[1]->click();
    EXPECT_EQ(prompts().proposedNames, QStringList{"Combinación personalizada 1"});
    w.reject();
  }
  EXPECT_EQ(TestEnvironment::readDataFile("Noche.color"), " 0 \r\n 16777166 \r\n 16777215 \r\n 16711680 \r\n 3092271 \r\n");
  // All five colours in force become 7 before the second window opens, so the swatches expected
  // below can come from nowhere but the file.
  M1.GridBackColor = M1.GridBackColorSel = M1.GridForeColor = M1.GridForeColorSel = M1.GridBackColorDisabled = 7;
  FrmColorSel w;
  prompts().expectFileDialog(Prompt::FileDialog::Open, saved + ".color");
  w.Command3[0]->click();
  EXPECT_EQ(shown(w), (Swatches{0, 16777166, 16777215, 16711680, 3092271}));
  EXPECT_EQ(colours(main.Factura), (std::array<int32_t, 4>{16777215, 16711680, 0, 16777166}));
  // Opening a scheme is a preview like any other; the settings wait for "Aceptar".
  EXPECT_EQ(setting("FacturaBackColor"), "?") << "opening stores nothing";
}

// The third line, "tres", is not a number, so the whole file is refused with a message and none of
// its valid lines is taken over.
TEST_F(ColourWindow, ASchemeFileThatIsNotOneIsRefusedAndTheSwatchesStay) {
  MODULE1::SaveSett("FrmSelColorOption", 2);
  TestEnvironment::writeDataFile("Roto.color", " 1 \r\n 2 \r\n tres \r\n 4 \r\n 5 \r\n");
  FrmColorSel w;
  const Swatches before = shown(w);
  prompts().expectFileDialog(Prompt::FileDialog::Open, TestEnvironment::localDataFile("Roto.color"));
  prompts().expectMsgBox("no es una combinación de colores válida");
  w.Command3[0]->click();
  EXPECT_EQ(shown(w), before);
  // An empty name is how the file dialog reports that it was cancelled.
  prompts().expectFileDialog(Prompt::FileDialog::Save, "");
  w.Command3[1]->click();  // a cancelled save writes nothing
}

// Several previews follow one another before leaving, so the grid must return to the colours it
// had when the window opened and not to those of the preview before. The button and the close box
// both end as Rejected and store nothing.
TEST_F(ColourWindow, CancelAndTheCloseBoxGiveTheReceiptGridItsColoursBack) {
  const auto before = colours(main.Factura);
  for (const bool closeBox : {false, true}) {
    FrmColorSel w;
    w.show();
    w.SSOption1_Click(1);
    w.SSOption1_Click(0);
    w.SSOption1_Click(1);
    ASSERT_NE(colours(main.Factura), before);
    if (closeBox) w.close();
    else w.Command2[1]->click();
    EXPECT_EQ(colours(main.Factura), before) << closeBox;
    EXPECT_EQ(w.result(), QDialog::Rejected);
  }
  EXPECT_EQ(setting("FrmSelColorOption"), "?");
}

TEST_F(ColourWindow, TheWindowMenuOpensItModally) {
  bool shownModally = false;
  Modal::SetHandler("FrmColorSel", [&](QWidget& form) {
    shownModally = true;
    // Accepting with the standard option stores "0", which differs from the "?" of a setting never
    // written.
    static_cast<FrmColorSel&>(form).Command2_Click(0);
  });
  main.MnuWindow_Click(5);
  EXPECT_TRUE(shownModally);
  EXPECT_EQ(setting("FrmSelColorOption"), "0");
  // Once the menu call returns, the window must be gone from the registry.
  EXPECT_EQ(WindowRegistry::Find("FrmColorSel"), nullptr);
}

TEST_F(ColourWindow, LooksWholeAtItsDesignSize) {
  // With the custom option the colour and file buttons are enabled, so the look is checked with
  // them in that state.
  MODULE1::SaveSett("FrmSelColorOption", 2);
  FrmColorSel w;
  w.show();
  EXPECT_EQ(LookFaults(&w), QStringList());
  SaveScreenshot(&w, "FrmColorSel");
  w.reject();
}

}  // namespace
