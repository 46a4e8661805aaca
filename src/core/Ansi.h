#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the code page of every data file: Latin-1 everywhere but 0x80-0x9F.
namespace Ansi {

QByteArray encode(const QString& text);    // characters outside the code page become '?'
QString decode(QByteArrayView bytes);      // every byte has a character, so all 256 round-trip
// A character outside Latin-1, or one of its 0x80-0x9F: its byte of the code page, '?'
// when it has none.
char encodeBeyondLatin1(QChar c);
// Latin-1's characters, almost every one a data file holds, are their own byte: told
// inline, since every character of every text written goes through here.
inline char encodeChar(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? static_cast<char>(u) : encodeBeyondLatin1(c);
}
QChar decodeChar(char byte);

}  // namespace Ansi
