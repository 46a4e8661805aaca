#pragma once
#include <array>
#include <cstdint>

#include "core/PluRecord.h"

// The fields of an article that its catalogue line shows and is filed by: guide letters,
// long description, offer format, price, changed-price mark, group, code and selection.
// A catalogue load reads them alone from every record of the file, straight from the
// record image, with no text made for them.
struct PluListFields {
  std::array<char16_t, 3> Guia{};
  std::array<char16_t, 30> DescLarga{};
  float Precio = 0;
  int16_t Formato = 0;
  bool PrecioModif = false;
  Vb::Currency Codigo;
  Vb::Currency Grupo;
  int16_t Seleccion = 0;

  // From the whole record image at `record` (PluRecord::kLength bytes).
  static PluListFields Read(const char* record);
  static PluListFields Of(const PluRecord& article);
};
