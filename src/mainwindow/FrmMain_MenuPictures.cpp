// The pictures beside the menu items. The platform placed them by the item's position
// among the items shown; here each goes to the item of that index in its menu's array.
#include <QAction>
#include <span>

#include "mainwindow/FrmMain.h"
#include "mainwindow/MenuPictures.h"

using namespace Qt::StringLiterals;

namespace {

struct MenuPicture {
  int item;
  const char* key;
};

// The initializer_list only refers to its elements. They last here because the table below is a
// namespace constant; a copy of a row that outlived its table would point at nothing.
struct MenuRow {
  int menu;
  std::initializer_list<MenuPicture> pictures;
};

// An item index left out gets no picture from this table: the first row sets 0 and 1, then skips
// 2.
const MenuRow kMenuPictures[] = {
    {0, {{0, "save"}, {1, "open"}, {3, "save"}, {4, "open"}, {5, "undo"}, {7, "leafs"}, {9, "save"}, {11, "min"},
         {12, "close"}, {13, "closesys"}}},
    {1, {{0, "plus"}, {1, "igual"}, {3, "leaf"}, {5, "x"}, {7, "c"}, {8, "back"}, {9, "void"}, {10, "undo"},
         {12, "percent"}, {14, "suspend"}, {16, "comb"}}},
    {2, {{0, "prec"}, {1, "calc"}, {2, "book"}, {3, "book"}, {4, "book"}, {5, "tel"}, {8, "cupon"}, {10, "calendar"},
         {11, "timer"}, {12, "person"}, {13, "chat"}, {15, "clock"}, {16, "money"}, {17, "mail"}, {18, "tel"},
         {20, "3w"}, {21, "memo"}, {22, "book"}, {23, "book"}}},
    {3, {{0, "info2"}, {1, "info2"}, {3, "info2"}, {5, "info2"}, {7, "tkt"}, {8, "tkt"}, {9, "print"}, {10, "info2"},
         {11, "info2"}, {12, "open"}, {13, "cinta"}, {14, "info2"}}},
    {4, {{0, "opt"}, {1, "edit"}, {2, "edit"}, {3, "person"}, {8, "reset"}, {12, "edit"}, {13, "net"}, {14, "print"},
         {15, "plug"}, {16, "keyb"}}},
    {5, {{1, "folder"}, {2, "folder"}, {16, "acc"}}},
    {6, {{0, "reduc"}, {1, "centrar"}, {2, "float"}, {4, "texture"}, {5, "color"}, {7, "plu"}, {8, "plu"}, {10, "bann"}}},
    {7, {{0, "help"}, {1, "book"}, {2, "inet"}, {4, "lamp"}}},
    {8, {{0, "suspend"}, {2, "comb"}, {4, "save"}, {5, "open"}, {9, "leafs"}, {10, "cinta"}, {11, "env"}, {13, "undo"},
         {15, "void"}, {16, "undo"}}},
};

// Both ends are included, so items 10 to 18 of menu 5 take the same key.
constexpr int kFirstShortcut = 10, kLastShortcut = 18;

}  // namespace

void FrmMain::SetMenuBitmap(int MenuPosition, int ItemPosition, const QString& Key) {
  // The order here gives the table its menu numbers: {2, {{5, "tel"}}} puts "tel" on mnuVer[5].
  // Moving an entry would shift whole rows of pictures to another menu.
  const std::span<QAction* const> menus[] = {MnuFile,    MnuFunc, mnuVer,    MnuReportes, mnuSistema,
                                             MnuExec,    MnuWindow, MnuHelp, mnuFact};
  if (MenuPosition < 0 || MenuPosition >= static_cast<int>(std::size(menus))) return;
  const std::span<QAction* const> items = menus[MenuPosition];
  // An array slot may hold no action, so the null test must come after the range test and before
  // the icon is set.
  if (ItemPosition < 0 || ItemPosition >= static_cast<int>(items.size()) || !items[ItemPosition]) return;
  items[ItemPosition]->setIcon(QIcon(ImgL.value(Key)));
}

// The picture list is filled first, because SetMenuBitmap looks each key up in ImgL.
void FrmMain::pictureMenus() {
  ImgL = MenuPictures::ImageList();
  for (const MenuRow& row : kMenuPictures)
    for (const MenuPicture& picture : row.pictures) SetMenuBitmap(row.menu, picture.item, QLatin1String(picture.key));
  for (int item = kFirstShortcut; item <= kLastShortcut; ++item) SetMenuBitmap(5, item, u"acc"_s);
}
