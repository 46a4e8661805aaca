#pragma once
#include <QString>

// Turns the path texts the till keeps in its settings and captions ("c:\vendal\Plu.dbe",
// "\\CAJA2\Vendal\Settings.dbp") into Linux paths, at the file-system boundary only.
//  - "\" becomes "/";
//  - a drive letter "x:" maps to its drive root (VENDAL_DRIVE_X, else
//    ~/.local/share/Vendal/drives/x);
//  - a share "\\STATION\Vendal\" maps to <shares root>/STATION/ (VENDAL_SHARES, else /mnt/vendal);
//  - a Linux path stays as it is.
// Existing files and folders are matched without regard to case, since the till spells
// some names differently in different places.
namespace PathMapper {

QString ToLocal(const QString& platformPath);
// The Linux path as the text spells it, without matching existing names in another case:
// the same as ToLocal whenever that path exists.
QString Spelled(const QString& platformPath);
// A path of either form cut at its last separator ("\" or "/", or the ":" of a drive
// letter): the folder keeps its separator, the name is what follows it.
//   "c:\vendal\Plu.dbe" -> "c:\vendal\" and "Plu.dbe"; "/srv/vendal/" -> "/srv/vendal/" and "";
//   "Plu.dbe" -> "" and "Plu.dbe".
struct PathParts {
  QString folder;
  QString name;
};
PathParts Split(const QString& path);

// The local folder under which every station's share is mounted, one folder per station.
QString SharesRoot();

// Overrides (tests, and shops that configure their roots in code paths).
void SetDriveRoot(QChar drive, const QString& root);
void SetSharesRoot(const QString& root);
void ResetRoots();

}  // namespace PathMapper
