/*
 * Drives the category dialog over three categories and checks its ticks, its stored line and its
 * cancel. The dialog takes its ticks from the enabled-categories file as it is built, so a test
 * writes that file first, then calls `open()`, then reads the rows or clicks a button.
 * `Command1[0]` stores the ticked letters and `Command1[1]` leaves the file alone. The last test
 * calls the letter rules directly, with no dialog.
 */
#include <QListWidget>
#include <QPushButton>

#include "core/Module1State.h"
#include "printing/AbbrevCategories.h"
#include "printing/FrmTablaPrec3.h"
#include "support/CatalogueFixture.h"
#include "support/TestEnvironment.h"

namespace {

const QString kEnabledFile = "Rubros Habilitados en PriceLookUp.dbe";

}  // namespace

// The category dialog of the price checker, over the categories ALMACEN, BEBIDAS and CARNES.
class EnabledCategories : public VendalTest {
 protected:
  // With the master folder equal to the data folder, the dialog finds the files written here
  // whichever of the two paths it uses.
  void SetUp() override {
    M1.MasterPath = M1.DataPath;
    CatalogueFixture::WriteCategoryFile({"AB,ALMACEN", "BE,BEBIDAS", "CD,CARNES"});
  }

  // One value a row, in list order. `open()` has to come first, as `dialog` is null until then.
  QList<bool> ticks() const {
    QList<bool> ticked;
    for (int i = 0; i < dialog->List1->count(); ++i) ticked << (dialog->List1->item(i)->checkState() == Qt::Checked);
    return ticked;
  }

  void open() { dialog = std::make_unique<FrmTablaPrec3>(); }

  std::unique_ptr<FrmTablaPrec3> dialog;
};

// Every round opens a new dialog, since the ticks are set while it is built. "CD,AB," ticks rows 0
// and 2: the order in the file has no effect, nor has a missing line end.
TEST_F(EnabledCategories, ListsEveryCategoryWithItsTick) {
  struct Case {
    QByteArray file;
    QList<bool> ticked;
  };
  const QList<Case> cases = {
      {"BE,\r\n", {false, true, false}},
      {"CD,AB,", {true, false, true}},
      {"", {true, true, true}},  // an empty line enables every category
      {"XY,\r\n", {false, false, false}},
  };
  for (const Case& c : cases) {
    TestEnvironment::writeDataFile(kEnabledFile, c.file);
    open();
    EXPECT_EQ(ticks(), c.ticked) << c.file.toStdString();
  }
  // Stops the test before `item(1)` could be null.
  ASSERT_EQ(dialog->List1->count(), 3);
  EXPECT_EQ(dialog->List1->item(1)->text(), "BE | BEBIDAS" + QString(36, ' ')) << "the name with its blanks";
  EXPECT_EQ(dialog->windowTitle(), "PriceLookUp - Código Abreviado (4 digitos) - Rubros habilitados");
}

// `SetUp` writes no enabled file, so the one found afterwards was made by opening the dialog.
TEST_F(EnabledCategories, AMissingFileIsCreatedEmptyAndEveryCategoryIsTicked) {
  open();
  EXPECT_EQ(ticks(), (QList<bool>{true, true, true}));
  EXPECT_EQ(TestEnvironment::readDataFile(kEnabledFile), "");
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile(kEnabledFile)));
}

TEST_F(EnabledCategories, NoCategoriesGiveAnEmptyList) {
  CatalogueFixture::WriteCategoryFile({});
  open();
  EXPECT_EQ(dialog->List1->count(), 0);
}

TEST_F(EnabledCategories, AcceptStoresTheTickedLettersInListOrder) {
  struct Case {
    QList<bool> ticked;
    QByteArray stored;
  };
  const QList<Case> cases = {
      {{true, false, true}, "AB,CD,\r\n"},
      {{true, true, true}, "AB,BE,CD,\r\n"},
      {{false, false, false}, "\r\n"},  // nothing ticked: every category again
  };
  for (const Case& c : cases) {
    open();
    // Each row is set explicitly, because the dialog starts from the line the round before stored.
    for (int i = 0; i < 3; ++i) dialog->List1->item(i)->setCheckState(c.ticked[i] ? Qt::Checked : Qt::Unchecked);
    dialog->Command1[0]->click();
    EXPECT_EQ(TestEnvironment::readDataFile(kEnabledFile), c.stored);
  }
}

TEST_F(EnabledCategories, CancelWritesNothing) {
  TestEnvironment::writeDataFile(kEnabledFile, "BE,\r\n");
  open();
  // Had this extra tick been stored, the file would hold "AB,BE," instead.
  dialog->List1->item(0)->setCheckState(Qt::Checked);
  dialog->Command1[1]->click();
  EXPECT_EQ(TestEnvironment::readDataFile(kEnabledFile), "BE,\r\n");
}

// A code is looked up by its first two letters plus a comma, with case counting: "CDX" looks for
// "CD," and finds it, "BCX" looks for "BC," and does not.
TEST(AbbrevCategories, ACategoryIsEnabledByItsTwoLettersAndAComma) {
  EXPECT_TRUE(AbbrevCategories::IsEnabled("", "ZZA"));
  EXPECT_TRUE(AbbrevCategories::IsEnabled("AB,CD,", "CDX"));
  EXPECT_FALSE(AbbrevCategories::IsEnabled("AB,CD,", "BCX")) << "B,C is no category";
  EXPECT_FALSE(AbbrevCategories::IsEnabled("AB,CD,", "ab"));
  EXPECT_EQ(AbbrevCategories::LineOf({"AB | ALMACEN", "CD | CARNES"}), "AB,CD,");
}
