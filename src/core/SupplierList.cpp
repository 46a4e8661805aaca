/*
 * Supplies the supplier names from a text file, which is created from the supplier database on
 * first use and from then on read without consulting that database.
 */
#include "core/SupplierList.h"

#include <QFileInfo>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"

namespace MODULE1 {
namespace {

QStringList companiesOfSupplierDatabase() {
  const QString path = DataFile(6);
  if (!QFileInfo::exists(PathMapper::ToLocal(path))) return {};
  Database db(path, {}, false);
  QStringList names;
  for (const QSqlRecord& row : db.Select(QStringLiteral("SELECT \"Empresa\" FROM Main ORDER BY rowid")))
    names << row.value(0).toString().toUpper();
  return names;
}

void writeSupplierFile(const QString& path) {
  const QStringList names = companiesOfSupplierDatabase() << QStringLiteral("DOZOR") << QStringLiteral("RERARIZ");
  TextFile::WriteTextAtomically(path, names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace

QStringList ProvComboItems() {
  const QString path = DataFile2(1);
  // Only the existence check needs the local path; the TextFile calls map the platform path
  // themselves. A file just written is read back below, so its names get the same blank check and
  // cut as those of an older file.
  if (!QFileInfo::exists(PathMapper::ToLocal(path))) writeSupplierFile(path);
  QStringList names;
  for (const QString& line : TextFile::ReadLines(path))
    if (!Vb::Trim(line).isEmpty()) names << line.toUpper().left(20);
  return names;
}

}  // namespace MODULE1
