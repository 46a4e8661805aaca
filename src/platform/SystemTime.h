#pragma once
#include <QDateTime>
#include <functional>

// Setting the computer's clock, as a master hands its date and time to its stations and
// the daily report copies the fiscal printer's.
namespace SystemTime {

// Sets the system date and time to the local moment through the system's time service
// (timedated), without asking for a password; false when the system refuses (the user
// lacks the privilege, or the clock follows a time server).
bool Set(const QDateTime& moment);
// As Set; a refusal is told to the user, with the system's reason when it gave one.
bool SetOrTell(const QDateTime& moment);
// What the last refusal of Set tells the user, with the system's reason when it gave one.
QString RefusalText();

// Tests: the requests go to `recorder` instead of the clock; nullptr goes back to it.
void SetRecorder(std::function<bool(const QDateTime& moment)> recorder);

}  // namespace SystemTime
