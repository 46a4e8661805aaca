#pragma once
#include <QByteArray>
#include <QStringList>
#include <array>

// The to-do lists' file To_Do.dbe (data file 5): pairs of lines, the list's index "0" to
// "6", then the entry's text, in the Windows code page with CR LF line ends.
namespace ToDoFile {

constexpr int kLists = 7;  // Monday to Saturday, then the pending list
using Lists = std::array<QStringList, kLists>;

// Each entry appended to its list, in the file's order, whatever the order of the pairs.
// A pair whose index is no list, and a last line without its pair, are passed over.
Lists Parse(const QByteArray& bytes);
// The pairs list by list from 0 to 6, each list's entries in their order.
QByteArray Compose(const Lists& lists);

// The lists of the file; empty lists when it does not exist.
Lists Read();
// The file written anew, whole; false when it could not be written (the old file stays).
bool Write(const Lists& lists);

}  // namespace ToDoFile
