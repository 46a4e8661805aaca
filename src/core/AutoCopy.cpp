/*
 * Copies the data files flagged in a settings string to a destination folder one by one, gathering
 * each outcome into a note written after the last; the folder picker only returns a choice and
 * stores nothing.
 */
#include "core/AutoCopy.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "platform/Clock.h"
#include "platform/FolderBrowser.h"

namespace MODULE1 {

void AutoCopyToDisk(bool pumpMessages) {
  // File names are joined straight onto this text, so the setting must end in a separator, as its
  // default does.
  const QString destination = GetSett(QStringLiteral("CopyToDiskSelectedDest"), QStringLiteral("c:\\"));
  const QString selection = GetSett(QStringLiteral("CopyToDiskSelected"), QString(19, QLatin1Char('0')));
  QStringList note = {QStringLiteral("[Modo: AUTOM.]  ") + DayDateTimeText(Clock::Now())};
  for (int i = 0; i < int(kCopyToDiskFiles.size()); ++i) {
    // Past the end of a short selection mid gives empty text, so "01" picks Cajeros.dbe alone.
    if (selection.mid(i, 1) != QLatin1String("1")) continue;
    const QString file = QString::fromUtf8(kCopyToDiskFiles[i].file);
    bool copied = false;
    // An error trapped here leaves copied false, and the loop goes on.
    ResumeNext([&] { copied = CopyFileTo(M1.DataPath + file, destination + file); });
    // The note is what the shop trusts to be on the disk: a file left behind says so.
    note << (copied ? file : file + QStringLiteral(" - NO COPIADO"));
    if (pumpMessages) QCoreApplication::processEvents();
  }
  TextFile::WriteTextAtomically(destination + QStringLiteral("Archivos Guardados.txt"),
                                note.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString BrowseFolder(QWidget* owner) {
  return FolderBrowser::Browse(owner, QStringLiteral("Seleccione la ubicación de las imágenes."));
}

}  // namespace MODULE1
