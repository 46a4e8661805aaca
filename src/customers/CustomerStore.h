#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "customers/CustomerFigures.h"

// The customers of Cli.mdb as the customer information window reads and writes them:
// one record, the look-ups of its four search boxes, the free search, the two short
// lists, and the edit lock that keeps two stations off the same customer. Every
// statement takes bound values; failures are the database layer's VbError.
namespace CustomerStore {

// One row of Cli.
struct Customer {
  int32_t Codigo = 0;
  QString Nombre;
  QString Dir;
  QString Localidad;
  QString Tel1;
  QString CUIT;
  int Resp = 0;  // tax condition index
  int Doc = 0;   // document type index
  QString CP;
  QString IngB;
  QString Tel2;
  int32_t CC = 0;  // the debt-book account, 0 none
  int32_t Visitas = 0;
  QDateTime UltimaVisita;  // invalid: never
  QDateTime FechaAlta;
  QString Nota;
  int32_t Remito = 0;
  QString Perfil = QStringLiteral(";");
  int MesCompras = 0;
  CustomerFigures::MonthSlots Compras{};
};

// The search boxes of the window, by their index.
enum class SearchBox { Number = 0, Name = 1, Address = 2, Phone = 3 };

QList<Customer> All();  // by number
std::optional<Customer> Find(int32_t codigo);
// The first customer by number whose number is the leading number of `text` (Number),
// or whose name, address or first phone equals `text` without regard to case.
std::optional<Customer> FindBy(SearchBox box, const QString& text);
// Every customer, by name, with `text` (letters in any case) in its number, name,
// address, town or first phone.
QList<Customer> FreeSearch(const QString& text);
// The most visited customers, and the last invoiced, at most `limit` each.
QList<Customer> MostFrequent(int limit);
QList<Customer> LastInvoiced(int limit);
// The highest number on file plus 1 (1 on an empty table).
int32_t NextNumber();

// Appends the customer when `isNew` (a number another station took meanwhile fails with
// the database's error), else writes the columns the window edits: the boxes, the two
// lists, the two dates and the note. Visits, purchases and profile start empty and are
// the sale close's.
void Save(const Customer& customer, bool isNew);
void Remove(int32_t codigo);

// How long an edit lock holds when its station never releases it (a station that
// stopped with the window open).
constexpr int kLockMinutes = 30;
// Takes the edit lock of customer `codigo` for `station`: false when another station
// holds a lock that is not yet stale. A station may take its own lock again.
bool Lock(int32_t codigo, const QString& station);
void Unlock(int32_t codigo, const QString& station);

}  // namespace CustomerStore
