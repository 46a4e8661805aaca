#pragma once
#include <QList>
#include <QString>

// The category file Rubr.dbe as its editor reads and writes it: records of 46 bytes with
// no line breaks; record 1 the number of categories minus one, records 2 on the guide
// letters, "," and the name.
namespace CategoryFile {

constexpr int kRecordLength = 46;

struct Category {
  QString letters;  // the first two characters of the record
  QString name;     // trimmed
};

// The categories by the count of record 1 (a blank or non-numeric count reads as one
// category); a missing file reads as none.
QList<Category> Read();
// Writes the count record and one record per category in this order over the file,
// through a temporary file; records past the last category keep their old bytes, as the
// file is never shortened. Failures are VbErrors; the file is then left as it was.
void Write(const QList<Category>& categories);

// The letters of the catalogue's news, selection and search-result lists, and the
// characters that mark special lines: refused in any letter case.
bool IsReserved(const QString& letters);
// The first category other than `except` (0-based) using `letters` regardless of case; -1 none.
int UsedBy(const QList<Category>& categories, const QString& letters, int except);

}  // namespace CategoryFile
