#pragma once

class FrmMain;

// The start after a process end that cut short a back-office operation of many records
// (a group's prices, an import, a category's articles, a debt settlement): the operation
// is finished, or put back when its database part never committed, and the user is told
// which operation it was and what became of it.
namespace BulkRecovery {

void FinishAtStart(FrmMain& main);

}  // namespace BulkRecovery
