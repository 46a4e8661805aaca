#include "sale/ReceiptGridFile.h"

#include <algorithm>

#include "core/Ansi.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace ReceiptGridFile {
namespace {

const QChar kSeparator = QLatin1Char(',');

QString integerText(int value) { return QString::number(value); }

// Whole numbers of the header as the platform's Val reads them, kept in range.
int16_t integerValue(const QString& text) {
  return static_cast<int16_t>(std::clamp(Vb::Val(text), -32768.0, 32767.0));
}

QStringList headerValues(const Document& d, int lines) {
  return {integerText(static_cast<int16_t>(lines + 1)),  // as Document::Linea gives it
          Vb::Format(d.CliCUIT, QStringLiteral("0")),
          d.CliDir.str(),
          integerText(d.CliDoc),
          d.CliNombre.str(),
          integerText(d.CliResp),
          d.CustomerAttached ? QStringLiteral("Si") : QStringLiteral("No"),
          integerText(d.CliCodigo),
          d.CliPerfil};
}

// Written straight into bytes of the final size, character by character as CleanValue
// and the code page give them: the sale rewrites the whole file after every line.
template <typename Values>
QByteArray encodeValues(const Values& values) {
  qsizetype size = 0;
  for (const QString& value : values) size += value.size() + 1;
  QByteArray bytes(size, Qt::Uninitialized);
  char* to = bytes.data();
  for (const QString& value : values) {
    for (const QChar c : value) *to++ = c == kSeparator ? '.' : Ansi::encodeChar(c);
    *to++ = ',';
  }
  return bytes;
}

}  // namespace

QString CleanValue(const QString& value) {
  QString clean = value;
  return clean.replace(kSeparator, QLatin1Char('.'));
}

QByteArray EncodeHeader(const Document& document, int lines) {
  return encodeValues(headerValues(document, lines));
}

QByteArray EncodeRow(const Row& row) { return encodeValues(row); }

QByteArray Encode(const Document& document) {
  QByteArray bytes = EncodeHeader(document, int(document.Rows.size()));
  for (const Row& row : document.Rows) bytes += EncodeRow(row);
  return bytes;
}

QStringList Values(const QByteArray& bytes) {
  QStringList values = Ansi::decode(bytes).split(kSeparator);
  values.removeLast();  // the piece after the last comma
  return values;
}

Document Decode(const QByteArray& bytes) {
  QStringList values = Values(bytes);
  while (values.size() < kHeaderValues) values << QString();
  Document d;
  const int lines = integerValue(values[0]) - 1;
  d.CliCUIT = Vb::Val(values[1]);
  d.CliDir = values[2];
  d.CliDoc = integerValue(values[3]);
  d.CliNombre = values[4];
  d.CliResp = integerValue(values[5]);
  d.CustomerAttached = values[6] == QLatin1String("Si");
  d.CliCodigo = integerValue(values[7]);
  d.CliPerfil = values[8];
  for (int line = 0; line < lines; ++line) {
    const qsizetype first = kHeaderValues + qsizetype(line) * kColumns;
    if (first >= values.size()) break;
    Row row;
    for (int c = 0; c < kColumns; ++c) row[c] = values.value(first + c);
    d.Rows << row;
  }
  return d;
}

Document Read(const QString& platformPath) { return Decode(TextFile::ReadAll(platformPath)); }

}  // namespace ReceiptGridFile
