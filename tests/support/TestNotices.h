#pragma once
#include <QStringList>

// The notices the code under test showed (they need no answer): every test starts with
// none, recorded instead of shown.
namespace TestNotices {

const QStringList& Shown();
// Starts a test's record (the test environment calls it).
void Start();

}  // namespace TestNotices
