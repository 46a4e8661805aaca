#include "sale/ReceiptGridFile.h"

#include <algorithm>

#include "core/Ansi.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace ReceiptGridFile {
namespace {

const QChar kSeparator = QLatin1Char(',');
const QString kSaleMark = QStringLiteral("Venta:");
const QString kPaidMark = QStringLiteral("Abonado:");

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

QByteArray EncodeSale(const QString& sale) {
  if (sale.isEmpty()) return {};
  return encodeValues(QStringList{kSaleMark + sale});
}

QByteArray EncodePaid(double paid) {
  if (paid == 0) return {};
  return encodeValues(QStringList{kPaidMark + Vb::Format(paid, QStringLiteral("0.00"))});
}

QByteArray Encode(const Document& document) {
  QByteArray bytes = EncodeHeader(document, int(document.Rows.size()));
  for (const Row& row : document.Rows) bytes += EncodeRow(row);
  return bytes + EncodeSale(document.Sale) + EncodePaid(document.Paid);
}

namespace {

// The values, and the sale's identity and what was paid when the file ends with them: the
// values past the rows its header announces, so that no cell is ever taken for them.
QStringList valuesAndSale(const QByteArray& bytes, QString* sale, double* paid) {
  QStringList values = Ansi::decode(bytes).split(kSeparator);
  values.removeLast();  // the piece after the last comma
  if (values.size() <= kHeaderValues) return values;
  const qsizetype cells = kHeaderValues + qsizetype(integerValue(values[0]) - 1) * kColumns;
  if (cells < kHeaderValues || cells >= values.size()) return values;
  const QStringList tail = values.mid(cells);
  const bool withSale = tail[0].startsWith(kSaleMark);
  const qsizetype paidAt = withSale ? 1 : 0;
  const bool withPaid = tail.size() == paidAt + 1 && tail[paidAt].startsWith(kPaidMark);
  if (!(withSale && tail.size() == 1) && !withPaid) return values;
  if (sale && withSale) *sale = tail[0].mid(kSaleMark.size());
  if (paid && withPaid) *paid = Vb::Val(tail[paidAt].mid(kPaidMark.size()));
  values.resize(cells);
  return values;
}

}  // namespace

QStringList Values(const QByteArray& bytes) { return valuesAndSale(bytes, nullptr, nullptr); }

Document Decode(const QByteArray& bytes) {
  Document d;
  QStringList values = valuesAndSale(bytes, &d.Sale, &d.Paid);
  while (values.size() < kHeaderValues) values << QString();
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
