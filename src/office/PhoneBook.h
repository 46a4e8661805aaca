#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The phone organizer's table `tel` in "Organizador Telefónico.mdb" (data file 4): names,
// addresses and two phone numbers, with the favourite mark, the use count and the date
// of the last save. The organizer's five views read it in their orders.
namespace PhoneBook {

struct Entry {
  qint64 Serial = 0;
  QString Nombre;
  QString Direccion;
  QString Telefono1;
  QString Telefono2;
  bool Favorito = false;
  qint64 Hits = 0;  // an empty count reads 0
  QString ModifStr;
  bool Modif = false;
  QDateTime ModifDate;
};

// The views, by the organizer's tab.
enum View { kAlphabetical = 0, kFavorites = 1, kMostUsed = 2, kByDate = 3, kSearch = 4 };

QString DatabasePath();

// The digits of the text, in their order; everything else is dropped.
QString ExtractNum(const QString& text);

// The entries a view shows, in its order. The search view holds the entries whose name
// or address contains `searchText` in any letter case, by name.
QList<Entry> Listed(View view, const QString& searchText = {});
std::optional<Entry> Find(qint64 serial);

// A new entry (its serial is the database's), stamped with `now`; Modif stays false.
qint64 Add(const Entry& entry, const QDateTime& now);
// An edited entry: its texts and favourite mark, Modif set and the stamps of `now`.
void Update(const Entry& entry, const QDateTime& now);
// The entry this station saved last (Add or Update), 0 before any.
qint64 LastSaved();

void Remove(qint64 serial);
void SetFavorite(qint64 serial, bool favorite);
// One more use: an empty count becomes 1.
void CountUse(qint64 serial);
// Every empty (null) text of every entry becomes an empty text.
void KillNull();

}  // namespace PhoneBook
