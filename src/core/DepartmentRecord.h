#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>

#include "core/FixedText.h"

// One department of Dpt.dbe: record n of 52 bytes is department n (1 to 30).
struct DepartmentRecord {
  static constexpr int kLength = 52;

  float Preset = 0;               // amount sold by the key alone; 0 none
  FixedText<20> Descripcion;      // a trailing character 160 keeps its lines apart
  bool Negativo = false;          // amounts sold on it are negative
  float Halo = 0;                 // highest amount without confirmation; 0 no limit
  int16_t Iva = 0;                // VAT class 0 to 9
  FixedText<20> Reservado;        // carried along as read

  QByteArray ToBytes() const;
  static DepartmentRecord FromBytes(const QByteArray& bytes);
};

// The 30 departments in memory, numbered 1 to 30 as on file; any other number is
// error 9, as an array declared 1 To 30 answers.
class DepartmentTable {
 public:
  static constexpr int kCount = 30;
  DepartmentRecord& operator[](int number);
  const DepartmentRecord& operator[](int number) const;

 private:
  std::array<DepartmentRecord, kCount> items_{};
};
