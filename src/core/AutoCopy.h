#pragma once
#include <QString>

class QWidget;

// The copy of a chosen set of data files to an outside folder (a removable disk, as a
// rule), besides the till's own backups.
namespace MODULE1 {

// Copies each file chosen in setting CopyToDiskSelected (character i "1" for file i of
// the fixed list of 18) from the data folder into setting CopyToDiskSelectedDest, and
// writes the note "Archivos Guardados.txt" there: a header line with the moment, then
// one line per chosen file, marked " - NO COPIADO" when its copy failed. A file that
// cannot be copied is passed over; a note that cannot be written is a VbError for the
// caller. With `pumpMessages` the window stays responsive between files.
void AutoCopyToDisk(bool pumpMessages);

// The folder picker with which the copy's options choose the destination: the chosen
// folder's full path, or the empty text when the user cancels.
QString BrowseFolder(QWidget* owner);

}  // namespace MODULE1
