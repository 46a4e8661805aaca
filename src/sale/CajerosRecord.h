#pragma once
#include <QByteArray>
#include <QString>
#include <array>

// The cashiers of a station: record 1 of Cajeros.dbe (5400 bytes, little-endian, texts
// Windows-1252 padded with blanks). Slots 1 to 99 are the cashiers; slot 0 stands for the
// free cashier and is never written. The reserved bytes are carried through unchanged.
struct CajerosRecord {
  static constexpr int kLength = 5400;
  static constexpr int kSlots = 100;
  static constexpr int kNameLength = 20;
  static constexpr int kReservedOffset = 4400;

  std::array<QString, kSlots> CajeroNombre;    // blank: the slot is free
  std::array<QString, kSlots> CajeroClave;     // the scrambled password
  std::array<float, kSlots> CajeroComision{};  // commission percent
  QByteArray Reservado;                        // bytes 4400 to 5399

  // A short image (a new, empty file) reads as a record whose slots are all free.
  static CajerosRecord FromBytes(const QByteArray& bytes);
  QByteArray ToBytes() const;

  bool IsFree(int slot) const;
};
