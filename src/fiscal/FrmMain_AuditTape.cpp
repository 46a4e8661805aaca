// The sales window's audit tape and document register (Cinta Testigo.mdb). Both appends
// are best effort: a row that cannot be stored is lost, and the printing goes on.
#include <QDateTime>

#include "core/DataControl.h"
#include "core/Database.h"
#include "core/Guard.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

namespace {

// The amount cut down to whole cents (a negative one to the next lower cent), worked on
// the exact amount: 0.29 stays 0.29, which truncating the binary 0.29 x 100 would not.
double cutToCents(double amount) {
  const int64_t raw = Vb::Currency::fromDouble(amount).raw;
  int64_t cents = raw / 100;
  if (raw % 100 < 0) --cents;
  return static_cast<double>(cents) / 100.0;
}

}  // namespace

void FrmMain::PrintToCinta(const QString& a, const QDateTime& moment) {
  if (FS.HoldRecords) {
    FS.HeldTape.append(a);
    return;
  }
  ResumeNext([&] {
    Database tape(SaleRecords::BoundOr(*DataZ1, SaleRecords::CintaTestigoPath()), SaleRecords::kCintaTestigoSchema);
    SaleRecords::AppendTapeLine(tape, a, moment.isValid() ? moment : Clock::Now());
  });
}

void FrmMain::Write_FactReg(const QDateTime& Fecha, int32_t Num, double importe, const QString& Cajero, int16_t Cliente,
                            const QString& cond) {
  ResumeNext([&] {
    Database tape(SaleRecords::BoundOr(*DataZ1b, SaleRecords::CintaTestigoPath()), SaleRecords::kCintaTestigoSchema);
    tape.Exec(QStringLiteral("INSERT INTO ListaDocs (Fecha, Numero, Importe, Cajero, Cliente, Condicion) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {SaleRecords::MomentValue(Fecha), Num, cutToCents(importe), Cajero.left(6),
               QString::number(Cliente).left(6), cond});
  });
}
