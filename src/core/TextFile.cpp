#include "core/TextFile.h"

#include <QDateTime>
#include <QSaveFile>
#include <algorithm>

#include "core/Ansi.h"
#include "core/RecordFile.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"

namespace TextFile {
namespace {

qsizetype lineEnd(const QByteArray& bytes, qsizetype from) {
  const auto end = std::find_if(bytes.cbegin() + from, bytes.cend(), [](char c) { return c == '\r' || c == '\n'; });
  return end - bytes.cbegin();
}

// Numbers as the platform writes them: `digits` significant digits, an upper-case
// exponent, and no zero before the decimal point.
QString numberField(double value, int digits) {
  QString text = QString::number(value, 'g', digits).toUpper();
  if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
  else if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
  return text;
}

// The date part is left out on the platform's day zero, the time part at midnight.
QString dateField(const QDateTime& value) {
  QStringList parts;
  if (value.date() != QDate(1899, 12, 30)) parts << value.date().toString(QStringLiteral("yyyy-MM-dd"));
  if (value.time() != QTime(0, 0) || parts.isEmpty()) parts << value.time().toString(QStringLiteral("hh:mm:ss"));
  return QLatin1Char('#') + parts.join(QLatin1Char(' ')) + QLatin1Char('#');
}

QString writeField(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      return {};
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return value.toString();
    case QMetaType::Float:
      return numberField(value.toFloat(), 7);
    case QMetaType::Double:
      return numberField(value.toDouble(), 15);
    case QMetaType::QDate:
      return dateField(value.toDate().startOfDay());
    case QMetaType::QTime:
      return dateField(QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::QDateTime:
      return dateField(value.toDateTime());
    default:
      return QLatin1Char('"') + value.toString() + QLatin1Char('"');
  }
}

}  // namespace

QStringList LinesOf(const QByteArray& bytes) {
  QStringList lines;
  for (qsizetype start = 0; start < bytes.size();) {
    const qsizetype end = lineEnd(bytes, start);
    lines << Ansi::decode(bytes.mid(start, end - start));
    const bool crLf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

QString FirstLineOf(const QByteArray& bytes) { return Ansi::decode(bytes.left(lineEnd(bytes, 0))); }

QStringList ReadLines(const QString& platformPath) { return LinesOf(ReadAll(platformPath)); }

QString ReadFirstLine(const QString& platformPath) { return FirstLineOf(ReadAll(platformPath)); }

QByteArray ReadAll(const QString& platformPath) {
  QFile file(PathMapper::ToLocal(platformPath));
  if (!file.open(QIODevice::ReadOnly)) RaiseOpenError(file.fileName(), true);
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) RaiseError(57);
  return bytes;
}

void WriteFileAtomically(const QString& platformPath, const QByteArray& bytes) {
  QSaveFile file(PathMapper::ToLocal(platformPath));
  // Unbuffered, so that a write cut short (a full disk) shows here and the old file stays.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) RaiseOpenError(file.fileName(), false);
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    RaiseWriteError(file);
  }
  if (file.commit()) return;
  if (file.error() == QFileDevice::RenameError) RaiseError(75);
  RaiseWriteError(file);
}

void WriteTextAtomically(const QString& platformPath, const QString& text) {
  WriteFileAtomically(platformPath, Ansi::encode(text));
}

TextWriter::TextWriter(const QString& platformPath, Mode mode) : file_(PathMapper::ToLocal(platformPath)) {
  const auto how = mode == Output ? QIODevice::Truncate : QIODevice::Append;
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered | how)) RaiseOpenError(file_.fileName(), false);
}

void TextWriter::Print(const QString& text) { put(text + QLatin1String("\r\n")); }

void TextWriter::PrintNoNewline(const QString& text) { put(text); }

void TextWriter::Write(const QVariantList& values) {
  QStringList fields;
  for (const QVariant& value : values) fields << writeField(value);
  Print(fields.join(QLatin1Char(',')));
}

void TextWriter::put(const QString& text) {
  const QByteArray bytes = Ansi::encode(text);
  if (file_.write(bytes) != bytes.size()) RaiseWriteError(file_);
}

}  // namespace TextFile
