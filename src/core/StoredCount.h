#pragma once
#include <algorithm>
#include <concepts>
#include <limits>

#include "core/VbFormat.h"

// A count kept in a fixed-width integer field of a stored record (the units of an article
// sold today, a department's units, the day's documents, a scale employee's items). The
// records keep their layout, so a count that its field cannot hold stays at the field's
// limit: a busy day never stops a posting or a close.
namespace StoredCount {

// The figure rounded as the field's own conversion rounds it (a half to the even unit),
// kept between the field's limits.
template <std::signed_integral Field>
  requires(sizeof(Field) <= sizeof(int32_t))
Field Held(double figure) {
  using Limits = std::numeric_limits<Field>;
  return static_cast<Field>(Vb::CLng(std::clamp(figure, double(Limits::min()), double(Limits::max()))));
}

// The field moved by `amount` (one more document, a line's units).
template <std::signed_integral Field>
void Add(Field& field, double amount) {
  field = Held<Field>(double(field) + amount);
}

}  // namespace StoredCount
