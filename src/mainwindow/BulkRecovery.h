#pragma once
#include "core/BulkWrite.h"

class FrmMain;

// The start after a process end that cut short a back-office operation of many records
// (a group's prices, an import, a category's articles, a debt settlement): the operation
// is finished, or put back when its database part never committed, or kept aside when it
// can be neither, and the user is told which operation it was and what became of it.
namespace BulkRecovery {

// Before the start judges any data file: the records of an operation to be finished are
// written again, so that a file it would make whole (an article file whose header already
// counts the new articles) is never taken for a damaged one and replaced. The journal
// stays for FinishAtStart, which finishes and tells it once the files are open.
void WriteAtStart();

void FinishAtStart(FrmMain& main);

// One line of an operation's log: to the activity log or to the day's account-movement log.
void WriteLogLine(FrmMain& main, const BulkWrite::LogLine& line, BulkWrite::LogPart part);

// One line of an operation already made: a log that cannot take it (a full disk) is told
// by its file's name and the handler `place` ("FrmDeudas.Text3_KeyDown"), and noted on the
// error log; the operation stands.
void WriteLogLineOrTell(FrmMain& main, const BulkWrite::LogLine& line, BulkWrite::LogPart part,
                        const QString& place);

// Where those two logs end: the activity log's last row and the length of today's
// account-movement log, named by its place in the data folder (or the master's), so that a
// folder moved or copied is mended in itself and the one it came from left alone. A line is
// found past that end as it was written (its text with the mark the operation gave it,
// whatever the moment before it and whoever starts the till), and a movement line left
// without its line end past it is dropped.
BulkWrite::LogPlaces LogPlaces();

}  // namespace BulkRecovery
