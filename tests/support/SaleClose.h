#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QTcpServer>
#include <functional>
#include <memory>

#include "core/DiarioRecord.h"
#include "fiscal/FiscalEmulator.h"
#include "support/SaleWindow.h"

class FrmCashT;
class QTcpSocket;

// The sales window loaded with a fiscal printer (the emulator of the data folder), its
// day's files open, and a sale closed with the keys and dialogs a cashier uses.
class SaleCloseTest : public SaleWindowTest {
 protected:
  // Loads with printer kind `kind` on the local print server.
  void loadFiscal(int16_t kind = 1, const QList<PluRecord>& records = articles());
  // The station starts again as a new run on the disk as the last one left it: what that
  // run held open or kept in memory goes, and a printer of `model` answers anew.
  // `beforeLoad` sets what this start finds before the window loads.
  void startAsNewRun(int16_t model = FiscalEmulator::kModel614F, const std::function<void()>& beforeLoad = {});

  // The tender dialog chooses entry `index` ("Efectivo" is 0) with the note and the
  // previous balance given; `seen` runs while the dialog is open.
  void tenderWith(int index, const QString& note = {}, const QString& balance = {},
                  std::function<void(FrmCashT&)> seen = {});
  // Escape in the tender dialog.
  void tenderCancelled();
  // Types the amount on the keypad (nothing when empty) and presses Enter.
  void closeWith(const QString& amount = {});
  // Sells `cents` on department key F3.
  void sellOnDepartment(const QString& cents);
  // The sale's buyer: customer `code`, JUAN PEREZ of SAN MARTIN 123, registered for VAT,
  // with the receipt-invoice's mark shown.
  void attachRegisteredBuyer(int code);

  static QByteArray diarioBytes();
  static DiarioRecord diario();
  // The audit tape, line by line.
  static QStringList auditTape();
  static QList<QSqlRecord> rows(const QString& database, const QString& sql);
};
