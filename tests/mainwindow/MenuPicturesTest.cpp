// The pictures beside the menu items: each item of the table carries the picture of its
// key, attached by the item's index.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>

#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MenuPictures.h"
#include "support/TestEnvironment.h"

namespace {

struct Pictured {
  int menu;
  int item;
  QString key;
};

// googletest finds this by argument-dependent lookup and uses it to name a failing case, so
// Pictured{0, 5, "undo"} prints as "0/5 undo" instead of raw bytes.
void PrintTo(const Pictured& p, std::ostream* os) { *os << p.menu << '/' << p.item << ' ' << p.key.toStdString(); }

// QImage equality also compares the pixel format, so both sides of the comparison go through
// ARGB32; otherwise equal pictures could differ by format alone.
QImage imageOf(const QIcon& icon) { return icon.pixmap(MenuPictures::kSize).toImage().convertToFormat(QImage::Format_ARGB32); }

class MenuPictureTable : public VendalTest, public ::testing::WithParamInterface<Pictured> {
 protected:
  void SetUp() override {
    VendalTest::SetUp();
    ResetFiscalState();
  }
  // Turns the menu number of a case into the matching action array of the window. Menu 8, like any
  // number outside 0 to 7, lands on mnuFact.
  QAction* item(FrmMain& main, int menu, int index) {
    switch (menu) {
      case 0: return main.MnuFile[index];
      case 1: return main.MnuFunc[index];
      case 2: return main.mnuVer[index];
      case 3: return main.MnuReportes[index];
      case 4: return main.mnuSistema[index];
      case 5: return main.MnuExec[index];
      case 6: return main.MnuWindow[index];
      case 7: return main.MnuHelp[index];
      default: return main.mnuFact[index];
    }
  }
};

TEST_P(MenuPictureTable, CarriesThePictureOfItsKey) {
  FrmMain main;
  const Pictured& p = GetParam();
  // A missing key would make value() return an empty picture, which would equal the icon of an
  // item that has none. This check keeps the comparison from passing on two empty images.
  ASSERT_TRUE(main.ImgL.contains(p.key));
  QAction* action = item(main, p.menu, p.item);
  ASSERT_TRUE(action);
  EXPECT_EQ(imageOf(action->icon()), main.ImgL.value(p.key).toImage().convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuPictureTable,
    ::testing::Values(Pictured{0, 0, "save"}, Pictured{0, 5, "undo"}, Pictured{0, 13, "closesys"},
                      Pictured{1, 0, "plus"}, Pictured{1, 9, "void"}, Pictured{1, 12, "percent"},
                      Pictured{2, 10, "calendar"}, Pictured{2, 12, "person"}, Pictured{2, 21, "memo"},
                      Pictured{3, 9, "print"}, Pictured{3, 13, "cinta"}, Pictured{4, 0, "opt"},
                      Pictured{4, 8, "reset"}, Pictured{4, 16, "keyb"}, Pictured{5, 1, "folder"},
                      Pictured{5, 16, "acc"}, Pictured{5, 10, "acc"}, Pictured{6, 10, "bann"},
                      Pictured{7, 2, "inet"}, Pictured{7, 4, "lamp"}, Pictured{8, 11, "env"},
                      Pictured{8, 16, "undo"}));

TEST(MenuPictures, EveryKeyHasAPictureOfItsOwn) {
  const QHash<QString, QPixmap> list = MenuPictures::ImageList();
  EXPECT_EQ(list.size(), 54);
  // b starts one past a, so no picture meets itself and each pair is compared once: 54 pictures
  // give 54 * 53 / 2 = 1431 comparisons.
  for (auto a = list.cbegin(); a != list.cend(); ++a) {
    EXPECT_EQ(a.value().size(), QSize(MenuPictures::kSize, MenuPictures::kSize));
    for (auto b = std::next(a); b != list.cend(); ++b)
      EXPECT_NE(a.value().toImage(), b.value().toImage()) << a.key().toStdString() << " looks as " << b.key().toStdString();
  }
}

}  // namespace
