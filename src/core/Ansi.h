#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the code page of every data file: Latin-1 everywhere but 0x80-0x9F.
namespace Ansi {

QByteArray encode(const QString& text);    // characters outside the code page become '?'
QString decode(QByteArrayView bytes);      // every byte has a character, so all 256 round-trip
char encodeChar(QChar c);
QChar decodeChar(char byte);

}  // namespace Ansi
