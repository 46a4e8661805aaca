#pragma once
#include <QString>

class QAction;
class QKeySequence;
class QMenu;

// The items of every menu of the program, as they show:
// - a key shows in the key column at the right of the caption, in the words of Qt's
//   translation ("Control+Mayúsculas+S", "Borrar"): the form Qt gives the shortcuts of the
//   items it runs itself, and the one given to a key a designed caption names;
// - a separator is a line alone.
namespace MenuItems {

// A key in the menus' form.
QString KeyText(const QKeySequence& key);

// The caption an item shows for its designed caption: a key named at the end of it
// ("Cerrar el Sistema   [Ctrl+Shift+S]", "Nuevo Memo   (Ctrl+Ñ)", "Salir   (Alt+F4)",
// "Eliminar   Ctrl+Del") moves to the key column in the form of KeyText(); a caption that
// names no key stays as it is.
QString Caption(const QString& designed);

// Adds the item of a designed caption to `menu`: "-" a separator, any other caption an
// item captioned as Caption() gives it.
QAction* Add(QMenu* menu, const QString& designed);

}  // namespace MenuItems
