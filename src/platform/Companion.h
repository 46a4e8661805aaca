#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The maker's companion programs (the service tool, the network monitor...), which live
// in the data folder beside the till and are started by it.
namespace Companion {

// Starts the program `platformPath` ("c:\vendal\VendalServicio") with the arguments in a
// normal window and returns at once; false when it is not installed or did not start.
bool Start(const QString& platformPath, const QStringList& arguments = {});

// Tests: the requests go to `recorder` instead; nullptr goes back to starting programs.
void SetRecorder(std::function<bool(const QString& platformPath, const QStringList& arguments)> recorder);

}  // namespace Companion
