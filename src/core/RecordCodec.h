#pragma once
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <bit>
#include <cstdint>

// The byte image of one fixed-length record, read and written field by field at
// explicit offsets, little-endian, with the field types of the data files.
// An offset outside the record is a programming error: it asserts in debug builds;
// in release builds a read gives zero (or empty text) and a write changes nothing,
// so a wrong offset never touches memory outside the record.
class RecordBuffer {
 public:
  explicit RecordBuffer(int length);  // all zeros
  explicit RecordBuffer(QByteArray bytes);

  int size() const { return static_cast<int>(bytes_.size()); }
  const QByteArray& bytes() const { return bytes_; }

  int16_t Integer(int offset) const;
  void SetInteger(int offset, int16_t value);
  int32_t Long(int offset) const;
  void SetLong(int offset, int32_t value);
  float Single(int offset) const;
  void SetSingle(int offset, float value);
  double Double(int offset) const;
  void SetDouble(int offset, double value);
  // Currency: the raw count of ten-thousandths.
  int64_t Currency(int offset) const;
  void SetCurrency(int offset, int64_t raw);
  // Date: days since 30 December 1899, the time of day as the fraction.
  double Date(int offset) const { return Double(offset); }
  void SetDate(int offset, double days) { SetDouble(offset, days); }
  // Boolean: a 16-bit -1 for true and 0 for false; any non-zero reads as true.
  bool Boolean(int offset) const;
  void SetBoolean(int offset, bool value);
  uint8_t Byte(int offset) const;
  void SetByte(int offset, uint8_t value);
  // Text of `length` Windows-1252 bytes: read as it stands (padding included);
  // written cut to the length or padded with blanks.
  QString Text(int offset, int length) const;
  void SetText(int offset, int length, const QString& value);

 private:
  bool fits(int offset, int length) const;
  template <typename Word>
  Word load(int offset) const;
  template <typename Word>
  void store(int offset, Word value);

  QByteArray bytes_;
};

// The fields of fixed size are read and written inline: a record of the article file has
// fifty of them, and an import encodes thousands of records.
inline bool RecordBuffer::fits(int offset, int length) const {
  const bool inside = offset >= 0 && length >= 0 && qint64(offset) + length <= bytes_.size();
  Q_ASSERT_X(inside, "RecordBuffer", "field outside the record");
  return inside;
}

template <typename Word>
inline Word RecordBuffer::load(int offset) const {
  if (!fits(offset, sizeof(Word))) return 0;
  return qFromLittleEndian<Word>(bytes_.constData() + offset);
}

template <typename Word>
inline void RecordBuffer::store(int offset, Word value) {
  if (fits(offset, sizeof(Word))) qToLittleEndian<Word>(value, bytes_.data() + offset);
}

inline int16_t RecordBuffer::Integer(int offset) const { return static_cast<int16_t>(load<uint16_t>(offset)); }
inline void RecordBuffer::SetInteger(int offset, int16_t value) { store(offset, static_cast<uint16_t>(value)); }

inline int32_t RecordBuffer::Long(int offset) const { return static_cast<int32_t>(load<uint32_t>(offset)); }
inline void RecordBuffer::SetLong(int offset, int32_t value) { store(offset, static_cast<uint32_t>(value)); }

inline float RecordBuffer::Single(int offset) const { return std::bit_cast<float>(load<uint32_t>(offset)); }
inline void RecordBuffer::SetSingle(int offset, float value) { store(offset, std::bit_cast<uint32_t>(value)); }

inline double RecordBuffer::Double(int offset) const { return std::bit_cast<double>(load<uint64_t>(offset)); }
inline void RecordBuffer::SetDouble(int offset, double value) { store(offset, std::bit_cast<uint64_t>(value)); }

inline int64_t RecordBuffer::Currency(int offset) const { return static_cast<int64_t>(load<uint64_t>(offset)); }
inline void RecordBuffer::SetCurrency(int offset, int64_t raw) { store(offset, static_cast<uint64_t>(raw)); }

inline bool RecordBuffer::Boolean(int offset) const { return load<uint16_t>(offset) != 0; }
inline void RecordBuffer::SetBoolean(int offset, bool value) { store<uint16_t>(offset, value ? 0xFFFF : 0); }

inline uint8_t RecordBuffer::Byte(int offset) const { return load<uint8_t>(offset); }
inline void RecordBuffer::SetByte(int offset, uint8_t value) { store(offset, value); }
