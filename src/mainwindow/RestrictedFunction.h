#pragma once
#include <cstdint>

// Functions of the till that only employees of a high enough role may use, numbered as
// the roles table M1.AccessRoles (settings AccesoRestr n) numbers them: 1 debt and note
// books, 2 phone organizer, 4 to-do lists, 5 report X1, 6 monthly report X2, 7 daily
// close Z1, 9 list of receipts, 10 activity report, 11 options, 13 fixed expenses.
namespace RestrictedFunction {

// Whether function `n` may run now: at once when its role is exactly "Libre"; otherwise
// after the access-code window, when it granted access.
bool Granted(int16_t n);

}  // namespace RestrictedFunction
