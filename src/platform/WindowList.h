#pragma once
#include <QStringList>
#include <functional>

// The titles of the desktop's top-level windows, this program's own among them.
namespace WindowList {

QStringList TopLevelTitles();

// Tests: the titles come from `source` instead; nullptr goes back to the desktop.
void SetSource(std::function<QStringList()> source);

}  // namespace WindowList
