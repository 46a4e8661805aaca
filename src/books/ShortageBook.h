#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The shortage book, "Faltantes.mdb" (data file 3): table `Main` holds one row per noted
// shortage, table `Proveedor` the supplier lists those rows belong to. List 0 is the
// general list; a row written without a list number belongs to it.
namespace ShortageBook {

constexpr qint64 kGeneralList = 0;
constexpr int kTypedLength = 64;     // a shortage as typed or edited
constexpr int kListNameLength = 20;  // a list's name

struct Shortage {
  qint64 Id = 0;
  QString Fecha;  // dd-Mmm
  QString Guia;   // three characters, "-" filled
  QString Faltante;
  qint64 Proveedor = kGeneralList;
};

struct ShortageList {
  qint64 Id = 0;
  QString Descripcion;
};

QString DatabasePath();

// The day as a shortage is dated: "dd-Mmm".
QString Fecha(const QDate& day);
// A guide code as stored: the text's first three characters, blanks trimmed, in upper
// case and filled up to three with "-" ("---" for none).
QString Guide(const QString& text);

// The rows of one list, in order of entry.
QList<Shortage> Rows(qint64 list);
// Appends one row dated `day` to `list`, `guia` and `faltante` stored as given (the guide
// cut to three characters). Returns the row's Id.
qint64 Add(const QString& guia, const QString& faltante, qint64 list, const QDate& day);
// Appends the rows in the given order, all in one write; their Ids in that order.
QList<qint64> AddAll(const QList<Shortage>& rows, qint64 list, const QDate& day);
void Update(qint64 id, const QString& guia, const QString& faltante);
void Remove(qint64 id);

// The supplier lists by name, letter case aside.
QList<ShortageList> Lists();
// A new list named by the name's first kListNameLength characters; its Id.
qint64 AddList(const QString& name);
// The list goes; its rows stay in `Main`.
void RemoveList(qint64 id);

}  // namespace ShortageBook
