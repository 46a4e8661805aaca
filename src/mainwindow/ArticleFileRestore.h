#pragma once
#include <QByteArray>
#include <QString>

// Putting a backup copy of the article file in place of the live one: the copy's records
// 1 up to and including its next free record. The copy is checked whole before anything
// changes, and the new file is written beside the live one before it replaces it, so a
// bad copy or a full disk leaves the till with the file it had.
namespace ArticleFileRestore {

enum class Refusal {
  None,     // the copy can be restored
  Missing,  // no file at the copy's place
  Damaged,  // not whole 289-byte records, or a header that does not tell its articles
};

struct Copy {
  Refusal refusal = Refusal::None;
  QByteArray records;  // records 1 to the next free record, back to back
};

// Reads the copy at `platformPath` ("c:\vendal\Copias de Seguridad\Lunes\Plu.dbe").
Copy Read(const QString& platformPath);

// Puts `records` in place of the article file at `platformPath`. False, with the live
// file as it was, when the new file cannot be written or put in place.
bool Replace(const QString& platformPath, const QByteArray& records);

}  // namespace ArticleFileRestore
