#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The register of customers whose identity was verified, who may pay with coupons and
// cards: "Clientes Identificados.dbe", one name a line, kept in alphabetical order.
namespace IdentifiedCustomers {

QString Path();  // in the station's own data folder
// The names of a register file: Windows-1252 lines, empty or blank ones skipped.
QStringList Names(const QByteArray& bytes);
// The whole file for `names` in their order: one name a line, each ended by CR LF.
QByteArray FileBytes(const QStringList& names);

// A name as the register keeps one typed in: each word a capital and small letters.
QString Proper(const QString& typed);
// The place at which `name` goes in the alphabetical list `names` (Spanish order,
// capitals and accents aside), after the names that compare equal to it.
int SortedPlace(const QStringList& names, const QString& name);
void Sort(QStringList& names);

}  // namespace IdentifiedCustomers
