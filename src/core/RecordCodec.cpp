#include "core/RecordCodec.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <utility>

#include "core/Ansi.h"

RecordBuffer::RecordBuffer(int length) : bytes_(qMax(length, 0), '\0') {}

RecordBuffer::RecordBuffer(QByteArray bytes) : bytes_(std::move(bytes)) {}

bool RecordBuffer::fits(int offset, int length) const {
  const bool inside = offset >= 0 && length >= 0 && qint64(offset) + length <= bytes_.size();
  Q_ASSERT_X(inside, "RecordBuffer", "field outside the record");
  return inside;
}

template <typename Word>
Word RecordBuffer::load(int offset) const {
  if (!fits(offset, sizeof(Word))) return 0;
  return qFromLittleEndian<Word>(bytes_.constData() + offset);
}

template <typename Word>
void RecordBuffer::store(int offset, Word value) {
  if (fits(offset, sizeof(Word))) qToLittleEndian<Word>(value, bytes_.data() + offset);
}

int16_t RecordBuffer::Integer(int offset) const { return static_cast<int16_t>(load<uint16_t>(offset)); }
void RecordBuffer::SetInteger(int offset, int16_t value) { store(offset, static_cast<uint16_t>(value)); }

int32_t RecordBuffer::Long(int offset) const { return static_cast<int32_t>(load<uint32_t>(offset)); }
void RecordBuffer::SetLong(int offset, int32_t value) { store(offset, static_cast<uint32_t>(value)); }

float RecordBuffer::Single(int offset) const { return std::bit_cast<float>(load<uint32_t>(offset)); }
void RecordBuffer::SetSingle(int offset, float value) { store(offset, std::bit_cast<uint32_t>(value)); }

double RecordBuffer::Double(int offset) const { return std::bit_cast<double>(load<uint64_t>(offset)); }
void RecordBuffer::SetDouble(int offset, double value) { store(offset, std::bit_cast<uint64_t>(value)); }

int64_t RecordBuffer::Currency(int offset) const { return static_cast<int64_t>(load<uint64_t>(offset)); }
void RecordBuffer::SetCurrency(int offset, int64_t raw) { store(offset, static_cast<uint64_t>(raw)); }

bool RecordBuffer::Boolean(int offset) const { return load<uint16_t>(offset) != 0; }
void RecordBuffer::SetBoolean(int offset, bool value) { store<uint16_t>(offset, value ? 0xFFFF : 0); }

uint8_t RecordBuffer::Byte(int offset) const { return load<uint8_t>(offset); }
void RecordBuffer::SetByte(int offset, uint8_t value) { store(offset, value); }

QString RecordBuffer::Text(int offset, int length) const {
  if (!fits(offset, length)) return {};
  return Ansi::decode(QByteArrayView(bytes_).sliced(offset, length));
}

// Encoded in place, a character a byte: every record written takes several texts.
void RecordBuffer::SetText(int offset, int length, const QString& value) {
  if (!fits(offset, length)) return;
  char* field = bytes_.data() + offset;
  const qsizetype kept = qMin<qsizetype>(value.size(), length);
  for (qsizetype i = 0; i < kept; ++i) field[i] = Ansi::encodeChar(value[i]);
  std::fill(field + kept, field + length, ' ');
}
