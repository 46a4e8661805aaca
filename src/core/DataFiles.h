#pragma once
#include <QString>
#include <cstdint>

// Data files named by number. On a slave station the shared files live in the master's
// data folder; everywhere else in this station's own.
namespace MODULE1 {

// The path of file `number` (0 to 12) of the first table: on a slave, from the master's
// folder when its CentralFiles entry is exactly "Si".
QString DataFile(int16_t number);
// Whether DataFile(number) lies in the master's folder rather than this station's own.
bool FromMaster(int16_t number);
// The path of file `number` (0 to 12) of the second table: from the master's folder
// on every slave.
QString DataFile2(int16_t number);

// Copies a file, replacing the destination; folders are not created.
bool CopyFileTo(const QString& source, const QString& destination);

// Yesterday's copy of a data file in the weekday backups (BackupPath, the folder of
// yesterday's weekday), as a platform path: every recovery from yesterday reads there.
QString YesterdaysCopy(const QString& fileName);

// While the network is down: sound 1 and the warning that changes made now will be lost
// when the network returns. Otherwise nothing.
void WarnNetDown();
// Whether the master's computer (ServidorRemoto) answers a ping; a silent first ping is
// tried once more. True where this computer cannot ping at all: nothing says it is gone.
bool PingMaster();

}  // namespace MODULE1
