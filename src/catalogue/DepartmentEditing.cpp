/*
 * Converts department names and VAT factors between their stored and shown forms, and rewrites the
 * department file. ShownName and StoredName undo each other for a name whose mark stands last: the
 * mark becomes a leading "@" for the editor and goes back behind the name on storing.
 * SaveDepartments builds all records in memory before it touches the file.
 */
#include "catalogue/DepartmentEditing.h"

#include "core/DataFiles.h"
#include "core/ReceiptText.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace DepartmentEditing {

QString ShownName(const QString& stored) {
  const QString name = Vb::Trim(stored);
  const int mark = name.indexOf(kKeptApart);
  return mark < 0 ? name : QStringLiteral("@") + name.left(mark);
}

QString StoredName(const QString& shown) {
  const QString name = shown.startsWith(u'@') ? Vb::Trim(shown.mid(1)) + kKeptApart : shown;
  return FixedText<20>(name).str();
}

QString ProperCase(const QString& text) {
  QString result = text.toLower();
  bool wordStart = true;
  for (QChar& c : result) {
    if (wordStart) c = c.toUpper();
    // Only a blank or the mark starts a word, so "COCA-COLA light" becomes "Coca-cola Light".
    wordStart = c.isSpace() || c == kKeptApart;
  }
  return result;
}

QString VatClassItem(int vatClass, const QString& factor) {
  const QString percent = Vb::CStr((Vb::Val(factor) - 1) * 100) + QStringLiteral("%");
  return QString::number(vatClass) + QStringLiteral(". ") + MODULE1::AlignText(percent, 6, MODULE1::kAlignRight);
}

QStringList VatClassItems() {
  const QString general = QStringLiteral("1.21");
  QStringList items{VatClassItem(0, MODULE1::GetSett(QStringLiteral("iva"), general))};
  for (int k = 1; k <= 9; ++k)
    items << VatClassItem(k, MODULE1::GetSett(QStringLiteral("iva") + QString::number(k), general));
  return items;
}

void SaveDepartments(const DepartmentTable& table, int keepFromFile) {
  constexpr int16_t kDptFile = 12;
  const QString path = MODULE1::DataFile(kDptFile);
  QByteArray bytes;
  for (int n = 1; n <= DepartmentTable::kCount; ++n) bytes += table[n].ToBytes();
  if (keepFromFile >= 1 && keepFromFile <= DepartmentTable::kCount) {
    // The old record must be read before the file is replaced below. Department 3 lies at offset 2
    // * kLength; the RecordFile is gone again when this block ends.
    RecordFile file(path, DepartmentRecord::kLength);
    bytes.replace((keepFromFile - 1) * DepartmentRecord::kLength, DepartmentRecord::kLength, file.Get(keepFromFile));
  }
  TextFile::WriteFileAtomically(path, bytes);
}

}  // namespace DepartmentEditing
