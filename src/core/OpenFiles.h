#pragma once
#include <QString>

#include "core/RecordFile.h"

// The numbered files the till keeps open for the whole run: 1 Plu.dbe (289-byte
// records), 2 Diario.dbe (1908-byte records), 4 Personal2.dbe (10-byte records).
// Numbers run from 1 to 511; any other is error 52.
namespace OpenFiles {

// Error 55 when the number is already open; the open's own errors otherwise.
RecordFile& Open(int fileNumber, const QString& platformPath, int recordLength);
// Error 52 when the number is not open.
RecordFile& Get(int fileNumber);
bool IsOpen(int fileNumber);
// What was written to the number reaches the disk; a flush the system refuses is raised
// (61 naming the file when the disk is full). Nothing for a number that is not open.
void Flush(int fileNumber);
// Closing a number that is not open does nothing.
void Close(int fileNumber);
// The restart and the shutdown close every open file.
void CloseAll();

}  // namespace OpenFiles
