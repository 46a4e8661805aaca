/*
 * Keeps two text lists in the data folder, the bool choosing between them in each function that
 * touches a file. Read and Rewrite work on whole files, so changing a line means reading the list,
 * editing it and writing it all back.
 */
#include "reports/CommissionList.h"

#include <QFileInfo>

#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"

namespace CommissionList {
namespace {

// The parts are joined with no separator, so DataPath has to end with one.
QString path(bool consignment) { return M1.DataPath + FileName(consignment); }

}  // namespace

QString FileName(bool consignment) {
  return consignment ? QStringLiteral("Vtas. en Comisión.dbe") : QStringLiteral("Señas por Envases.dbe");
}

QString Caption(bool consignment) {
  return consignment ? QStringLiteral("Ventas en Comisión") : QStringLiteral("Señas por Envases");
}

QStringList Read(bool consignment) {
  if (!QFileInfo(PathMapper::ToLocal(path(consignment))).isFile()) return {};
  return TextFile::ReadLines(path(consignment));
}

void Rewrite(bool consignment, const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  TextFile::WriteTextAtomically(path(consignment), text);
}

// Positions count from 1, so the first 15 characters are skipped; a shorter line leaves no text to
// read and gives 0.
Vb::Currency LineAmount(const QString& line) {
  Vb::Currency amount;
  try {
    amount = Vb::Currency::fromDouble(Vb::Val(Vb::Mid(line, 16)));
  } catch (const VbError&) {
    // a number too large for an amount counts nothing
  }
  return amount;
}

}  // namespace CommissionList
