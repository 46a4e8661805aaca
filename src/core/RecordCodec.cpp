/*
 * Creates record images and converts their text fields to and from Windows-1252, checking the
 * field's bounds before touching the bytes.
 */
#include "core/RecordCodec.h"

#include <algorithm>
#include <utility>

#include "core/Ansi.h"

RecordBuffer::RecordBuffer(int length) : bytes_(qMax(length, 0), '\0') {}

RecordBuffer::RecordBuffer(QByteArray bytes) : bytes_(std::move(bytes)) {}

QString RecordBuffer::Text(int offset, int length) const {
  if (!fits(offset, length)) return {};
  return Ansi::decode(QByteArrayView(bytes_).sliced(offset, length));
}

// Encoded in place, a character a byte: every record written takes several texts.
void RecordBuffer::SetText(int offset, int length, const QString& value) {
  if (!fits(offset, length)) return;
  char* field = bytes_.data() + offset;
  // Text beyond the field is dropped; a shorter one is followed by blanks, so nothing of the
  // field's earlier value remains.
  const qsizetype kept = qMin<qsizetype>(value.size(), length);
  for (qsizetype i = 0; i < kept; ++i) field[i] = Ansi::encodeChar(value[i]);
  std::fill(field + kept, field + length, ' ');
}
