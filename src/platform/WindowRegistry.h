#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

// The till's list of loaded windows, in load order. A window is loaded once it exists
// (shown or not); hiding keeps it loaded, unloading closes and deletes it. The shutdown
// unloads from the newest down.
namespace WindowRegistry {

void Load(QWidget* form);
void Unload(QWidget* form);
bool IsLoaded(const QWidget* form);
// Loaded windows, oldest first.
QList<QWidget*> Forms();
// The first loaded window of the class, or nullptr.
QWidget* Find(const char* className);
// Unloads every window loaded after `keep` (all of them when keep is nullptr), newest first.
void UnloadAllAfter(QWidget* keep);

}  // namespace WindowRegistry
