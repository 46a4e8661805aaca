#pragma once
#include <QVariant>

#include "core/VbFormat.h"

namespace Vendal {

// The text of a value of any type that a control property takes, as the platform
// converts it: a floating-point number as CStr writes it (13-digit codes keep all their
// digits), anything else as Qt converts it.
inline QString TextOf(const QVariant& value) {
  const int type = value.typeId();
  if (type == QMetaType::Double || type == QMetaType::Float) return Vb::CStr(value.toDouble());
  return value.toString();
}

}  // namespace Vendal
