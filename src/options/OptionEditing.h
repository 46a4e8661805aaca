#pragma once
#include <QString>
#include <QStringList>

// The rules of the value editor that need no window: which choice a list opens on, what
// a list accepts, the names taken from a browsed path and the printer-line preview.
namespace OptionEditing {

// The choice a list editor opens on for the shown value: the one equal to it (without
// regard to case), else the one with the same leading number ("3" opens on
// "3 - Port 3"); -1 when none fits.
int ListChoiceIndex(const QStringList& choices, const QString& value);
// What Aceptar writes: the chosen entry, or the old value when nothing is chosen.
QString AcceptedChoice(const QStringList& choices, int chosen, const QString& oldValue);

// A browsed path inside the data folder, relative to it (the whole folder prefix, matched
// without regard to case, with "\" or "/" separators); any other path as it is.
QString RelativeToDataFolder(const QString& path, const QString& dataFolder);
// The station a path under the shares root belongs to: its first folder level
// ("<root>/CAJA2/Vendal/x.exe" gives "CAJA2"); a network path "\\CAJA2\..." gives the
// name after the "\\". Empty for a path elsewhere.
QString MachineNameOf(const QString& path, const QString& sharesRoot);
// A shortcut's caption from its program: the file name without its extension, with its
// first letter in upper case ("c:\windows\calc.exe" gives "Calc").
QString ProgramNameOf(const QString& path);

// The printer line as the receipt printer will print it, for a width of `width` columns:
// a leading "#" centres it, a "@" after it asks for double width (half the columns).
struct PreviewLine {
  QString text;
  bool doubleWidth = false;
};
PreviewLine PreviewOf(const QString& typed, int width);

}  // namespace OptionEditing
