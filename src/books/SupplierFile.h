#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "core/VbFormat.h"

// The supplier file: table `Main` of "Proveedores.mdb" (data file 6; the master's copy on
// a slave whose flag 6 of CentralFiles is "Si"), one row a supplier, read by column name.
namespace SupplierFile {

constexpr int kDays = 7;  // day 1 is Sunday
const QString kNewName = QStringLiteral("Nuevo Proveedor");

struct Supplier {
  qint64 Id = 0;
  QString Empresa = kNewName;
  QString Cli, Corredor, TelE1, TelE2, TelC1, TelC2;
  bool FreqDiaria = false, FreqSemanal = false, FreqQuincenal = false;
  std::array<bool, kDays> DiaPedido{};   // [0] Sunday
  std::array<bool, kDays> DiaEntrega{};
  QString Mermas, Notas;
  double Saldo = 0;
  QString FechaSaldo;  // dd-Mmm-yyyy
  QString Historial;   // lines of kHistoryLine characters, newest first
  bool operator==(const Supplier&) const = default;
};

constexpr int kEmpresaLength = 30;
constexpr int kPhoneLength = 14;
constexpr int kHistoryLine = 22;
constexpr int kHistoryAmountWidth = 9;

QString DatabasePath();
QList<Supplier> All();  // in table order
std::optional<Supplier> Find(qint64 id);
// Writes every column of the supplier with its Id.
void Save(const Supplier& supplier);
// Stores a new supplier under one more than the greater of the table's highest Id and
// `lastGiven`, decided under the database's write lock so that two stations adding at
// once never share an Id. Returns the Id given.
qint64 Insert(const Supplier& supplier, qint64 lastGiven);
void Remove(qint64 id);

// The lines a tab lists, each with its supplier's Id, sorted: tab 0 every company; tab d
// (1 Sunday to 7 Saturday) "ENTREGA: " and "PEDIDO: " lines of the suppliers who deliver
// or take orders that day.
QList<std::pair<QString, qint64>> ListLines(const QList<Supplier>& suppliers, int tab);

// A changed balance: today's date text and the history with the new balance's line on
// top, cut to `keptLines` lines; none when the balance does not fit its 9 characters
// whole, even without its zero decimals. The lines keep their 22 characters, since the
// history is cut by counting them.
struct BalanceChange {
  QString FechaSaldo;
  QString Historial;
};
std::optional<BalanceChange> ChangeBalance(const QString& history, double balance, const QDate& today,
                                           int keptLines);

}  // namespace SupplierFile
