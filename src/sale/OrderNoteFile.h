#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// The customer order notes kept in the data folder, one text file per note: "Pedido " +
// note number + ".dbe". Line 1 the time the note was first made ("hh:mm"), line 2 the
// alarm moment as a date and time (only its hour and minute count; 00:00 is no alarm),
// then one line per item of the note.
namespace OrderNoteFile {

struct Note {
  QString Created;     // "hh:mm"
  QDateTime Alarm;     // null when line 2 is not a date
  QStringList Lines;   // the note's items, in order
};

// The full name of the note numbered `number` in the data folder.
QString Path(const QString& number);
// The alarm moment as the note file writes it: day/month/year and the time.
QString AlarmText(const QDateTime& alarm);

// Reads a note file (a platform path); VbError when it cannot be read.
Note Read(const QString& path);
// Writes the whole note file anew; VbError when it cannot be written.
void Write(const QString& path, const Note& note);

// The next note number: setting PedidoId plus one, saved back at once.
QString TakeNumber();

// The names of the note files in the data folder, in the folder's listing order.
QStringList Pending();

// The folder the deleted notes are kept in until the first start of the next day.
QString DeletedFolder();
// Copies the deleted notes back into the data folder. A note whose name a pending note
// already has stays where it is; each file copied back, and only such a file, is
// removed from the deleted notes. The number of notes copied back.
int RecoverDeleted();

}  // namespace OrderNoteFile
