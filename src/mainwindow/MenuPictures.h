#pragma once
#include <QHash>
#include <QPixmap>
#include <QString>

// The small pictures beside the menu items, the program's own: each key of the image
// list ("save", "open", "print", ...) is a 16 x 16 tile in the colour of its kind of
// action with a sign that tells the action.
namespace MenuPictures {

constexpr int kSize = 16;

// Every picture, by key.
QHash<QString, QPixmap> ImageList();

}  // namespace MenuPictures
