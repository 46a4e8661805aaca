#pragma once
#include <QDateTime>
#include <functional>

// Setting the computer's clock, as a master hands its date and time to its stations.
namespace SystemTime {

// Sets the system date and time to the local moment; false when the system refuses
// (setting the clock needs the privilege to do so).
bool Set(const QDateTime& moment);

// Tests: the requests go to `recorder` instead of the clock; nullptr goes back to it.
void SetRecorder(std::function<bool(const QDateTime& moment)> recorder);

}  // namespace SystemTime
