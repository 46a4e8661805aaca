#include "sale/CloseJournal.h"

#include <QStringList>
#include <map>

#include "core/PendingFile.h"
#include "core/VbFormat.h"

namespace {

const std::map<CloseJournal::Step, QString> kStepNames = {
    {CloseJournal::Step::Printing, QStringLiteral("Imprimiendo")},
    {CloseJournal::Step::Printed, QStringLiteral("Impreso")},
    {CloseJournal::Step::Records, QStringLiteral("Registros")},
    {CloseJournal::Step::Totals, QStringLiteral("Totales")},
    {CloseJournal::Step::Articles, QStringLiteral("Articulos")},
    {CloseJournal::Step::Archived, QStringLiteral("Archivado")},
};

// Amounts travel as their exact ten-thousandths, never through a decimal text.
QString amount(double value) { return QString::number(Vb::Currency::fromDouble(value).raw); }
double amountOf(const QString& text) { return Vb::Currency::fromRaw(text.toLongLong()).toDouble(); }

}  // namespace

QString CloseJournal::FileName() { return QStringLiteral("Cierre_Pendiente.tmp"); }
QString CloseJournal::SaleFileName() { return QStringLiteral("Cierre_Pendiente.dbp"); }

std::optional<CloseJournal> CloseJournal::Read() {
  std::optional<PendingFile::Values> read = PendingFile::Read(FileName());
  if (!read) return std::nullopt;
  PendingFile::Values& values = *read;
  const std::optional<Step> step = PendingFile::StepNamed(kStepNames, values[QStringLiteral("Etapa")]);
  if (!step) return std::nullopt;
  CloseJournal j;
  j.step = *step;
  j.document = values[QStringLiteral("Documento")];
  j.printerNumber = values[QStringLiteral("NumeroImpresora")].toInt();
  j.receiptNumber = values[QStringLiteral("Tique")].toInt();
  j.dialogResult = static_cast<int16_t>(values[QStringLiteral("Opcion")].toInt());
  j.paymentForm = values[QStringLiteral("FormaDePago")];
  j.tendered = amountOf(values[QStringLiteral("Abonado")]);
  j.previousBalance = amountOf(values[QStringLiteral("SaldoAnterior")]);
  j.cashierNumber = static_cast<int16_t>(values[QStringLiteral("Cajero")].toInt());
  j.cashierName = values[QStringLiteral("NombreCajero")];
  j.homeDelivery = values[QStringLiteral("EnvioDomicilio")] == QLatin1String("Si");
  j.stockMove = values[QStringLiteral("MovStock")] == QLatin1String("Si");
  j.deliveryNoteFrom = values[QStringLiteral("RemitoDesde")].toInt();
  j.deliveryNoteTo = values[QStringLiteral("RemitoHasta")].toInt();
  return j;
}

bool CloseJournal::Write() const {
  const auto yesNo = [](bool b) { return b ? QStringLiteral("Si") : QStringLiteral("No"); };
  const QStringList lines = {
      QStringLiteral("Etapa=") + kStepNames.at(step),
      QStringLiteral("Documento=") + document,
      QStringLiteral("NumeroImpresora=") + QString::number(printerNumber),
      QStringLiteral("Tique=") + QString::number(receiptNumber),
      QStringLiteral("Opcion=") + QString::number(dialogResult),
      QStringLiteral("FormaDePago=") + paymentForm,
      QStringLiteral("Abonado=") + amount(tendered),
      QStringLiteral("SaldoAnterior=") + amount(previousBalance),
      QStringLiteral("Cajero=") + QString::number(cashierNumber),
      QStringLiteral("NombreCajero=") + cashierName,
      QStringLiteral("EnvioDomicilio=") + yesNo(homeDelivery),
      QStringLiteral("MovStock=") + yesNo(stockMove),
      QStringLiteral("RemitoDesde=") + QString::number(deliveryNoteFrom),
      QStringLiteral("RemitoHasta=") + QString::number(deliveryNoteTo),
  };
  return PendingFile::Write(FileName(), lines);
}

void CloseJournal::Remove() {
  PendingFile::Remove(FileName());
  PendingFile::Remove(SaleFileName());
}

std::function<void(const char*)>& CloseJournal::StepHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

void CloseJournal::Reached(const char* step) {
  if (StepHook()) StepHook()(step);
}
