#pragma once
#include <optional>

// The station's key table (M1.KeyAsign, texts) as key codes, read once each time the
// texts change, when the load reads the settings or a keyboard profile rewrites them,
// rather than at every key press.
namespace KeyTableCodes {

// The key code of KeyAsign entry `n` (0 to 18); none when the setting is not a whole
// number, which then matches no key.
std::optional<int> Code(int n);

// The key code of the stock-control key (setting Key_Stock), read the same way.
std::optional<int> StockCode();

// The key code of the table key (setting KeyAsignResto), read the same way.
std::optional<int> TableCode();

// Reads the texts now (the load does so after reading the settings); Code reads them
// again one by one, each when its text has changed since.
void Refresh();

}  // namespace KeyTableCodes
