#pragma once
#include <QString>

// Employee and cashier passwords are stored scrambled, only so that they cannot be read
// at a glance: two hexadecimal digits a character (its code plus a random offset 0 to 7
// plus twice its position, kept within a byte), then two digits holding 29 x the offset.
namespace MODULE1 {

QString EncodePwd(const QString& password);
// The password in lower case, without leading and trailing blanks.
QString DecodePwd(const QString& scrambled);

}  // namespace MODULE1
