#pragma once
#include <QString>
#include <QStringList>

#include "core/DepartmentRecord.h"

// The rules of the department editor, apart from its window: how a name is shown and
// stored, the VAT list, and the rewrite of Dpt.dbe.
namespace DepartmentEditing {

// The character that keeps a department's lines apart (the ANSI non-breaking blank).
constexpr QChar kKeptApart = QChar(0xA0);

// A stored name as the editor shows it: trimmed, and a kept-apart name as "@" followed
// by what stood before the mark.
QString ShownName(const QString& stored);
// A name as typed back into its 20 characters: a leading "@" becomes the mark after the
// trimmed rest; any other text is kept as typed.
QString StoredName(const QString& shown);
// The first letter of each word upper case, the others lower case.
QString ProperCase(const QString& text);

// The VAT list item of class `vatClass`: "k. " and the percentage of `factor` ("1.21")
// aligned right in 6 characters.
QString VatClassItem(int vatClass, const QString& factor);
// The ten items of classes 0 to 9, from the settings iva and iva1 to iva9.
QStringList VatClassItems();

// Writes the 30 departments of `table` to Dpt.dbe as a whole new file, apart from
// department `keepFromFile` (0 none), whose record is taken from the file as it stands.
// Failures are VbErrors; the file is then left as it was.
void SaveDepartments(const DepartmentTable& table, int keepFromFile);

}  // namespace DepartmentEditing
