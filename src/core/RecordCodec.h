#pragma once
#include <QByteArray>
#include <QString>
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
