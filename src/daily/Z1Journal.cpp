/*
 * Turns the record of a close in progress into "key=value" lines and back, by way of PendingFile.
 * Read and Write must agree on every key and text form, because a later start reads what an
 * earlier one wrote. Write puts down all the fields each time, so they must be set before it is
 * called.
 */
#include "daily/Z1Journal.h"

#include "core/PendingFile.h"

namespace {

// These names stand in the file: a changed one makes a record already on disk unreadable. Write
// looks them up with at(), which throws for a step without an entry.
const std::map<Z1Journal::Step, QString> kStepNames = {
    {Z1Journal::Step::Started, QStringLiteral("Iniciado")},
    {Z1Journal::Step::ZDone, QStringLiteral("ZHecho")},
    {Z1Journal::Step::Reported, QStringLiteral("Informado")},
};

const QString kMomentFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// A moment not yet set is written as empty text, which momentOf reads back as an invalid
// QDateTime.
QString momentText(const QDateTime& moment) { return moment.isValid() ? moment.toString(kMomentFormat) : QString(); }
QDateTime momentOf(const QString& text) { return QDateTime::fromString(text, kMomentFormat); }

}  // namespace

QString Z1Journal::FileName() { return QStringLiteral("Z1_Pendiente.tmp"); }

std::optional<Z1Journal> Z1Journal::Read() {
  std::optional<PendingFile::Values> values = PendingFile::Read(FileName());
  if (!values) return std::nullopt;
  PendingFile::Values& v = *values;
  const std::optional<Step> step = PendingFile::StepNamed(kStepNames, v[QStringLiteral("Etapa")]);
  // Without a known step there is no telling where to resume, so the record counts as none.
  if (!step) return std::nullopt;
  Z1Journal j;
  j.step = *step;
  j.previousLastExec = v[QStringLiteral("UltimoZ1")];
  j.lastZBefore = v[QStringLiteral("ZAnterior")].toInt();
  // Amounts travel as raw integers, so they come back without rounding.
  j.consignment = Vb::Currency::fromRaw(v[QStringLiteral("Comision")].toLongLong());
  j.deposits = Vb::Currency::fromRaw(v[QStringLiteral("Envases")].toLongLong());
  j.consignmentListSize = v[QStringLiteral("LargoComision")].toLongLong();
  j.depositListSize = v[QStringLiteral("LargoEnvases")].toLongLong();
  j.registerMoment = momentOf(v[QStringLiteral("MomentoRegistro")]);
  j.historyMoment = momentOf(v[QStringLiteral("MomentoHistorial")]);
  return j;
}

void Z1Journal::Write() const {
  const QStringList lines = {
      QStringLiteral("Etapa=") + kStepNames.at(step),
      QStringLiteral("UltimoZ1=") + previousLastExec,
      QStringLiteral("ZAnterior=") + QString::number(lastZBefore),
      QStringLiteral("Comision=") + QString::number(consignment.raw),
      QStringLiteral("Envases=") + QString::number(deposits.raw),
      QStringLiteral("LargoComision=") + QString::number(consignmentListSize),
      QStringLiteral("LargoEnvases=") + QString::number(depositListSize),
      QStringLiteral("MomentoRegistro=") + momentText(registerMoment),
      QStringLiteral("MomentoHistorial=") + momentText(historyMoment),
  };
  PendingFile::Write(FileName(), lines);
}

void Z1Journal::Remove() { PendingFile::Remove(FileName()); }

std::function<void(const char*)>& Z1Journal::StepHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

void Z1Journal::Reached(const char* step) {
  if (StepHook()) StepHook()(step);
}
