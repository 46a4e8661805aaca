#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The notes book: table `Main` of "Notas.mdb" (data file 2), one dated line a note, in the
// order the notes were written.
namespace NotesBook {

struct Note {
  qint64 Id = 0;
  QString Fecha;  // dd-Mmm-yy
  QString Nota;
};

constexpr int kNoteLength = 130;

QString DatabasePath();
// Every note, the oldest first.
QList<Note> All();
// A new note of `day`: its first letter in capitals, the rest as typed. Returns its Id.
qint64 Add(const QString& text, const QDate& day);
// The note's text, as typed, cut to kNoteLength characters.
void Update(qint64 id, const QString& text);
void Remove(qint64 id);

}  // namespace NotesBook
