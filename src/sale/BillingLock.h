#pragma once
#include <cstdint>

class FrmMain;

// The lock of a sale left alone: what the article sale, the department sale and the
// second-price key check before they act, and the hold that keeps the idle service from
// voiding a receipt while a dialog is working on it.
namespace BillingLock {

// Codes handed to the lock window in M1.DialogResult.
constexpr int16_t kArticleSale = -1;
constexpr int16_t kDepartmentSale = -2;
constexpr int16_t kSecondPrice = -3;

// The sale has lines, the abandon mode is 2 and it has been idle longer than the preset.
bool Abandoned(const FrmMain& main);
// Shows the lock window with `code`; any answer but 0 voids the receipt.
void Lock(FrmMain& main, int16_t code);

// While one lives, the idle service parks and voids no sale: a dialog of the close, the
// lock window or a sale question is open.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};
// A hold is alive.
bool Held();

}  // namespace BillingLock
