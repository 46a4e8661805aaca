#pragma once
#include <QString>

// An employee's new password, asked twice. An empty answer ends without a word; two
// different answers, or one longer than 9 characters, leave the old password in force.
namespace PasswordChange {

enum class Outcome {
  Abandoned,  // an empty answer
  Mismatch,   // the two answers differ
  TooLong,    // more than 9 characters
  Changed,
};

// The check of the two answers alone.
Outcome Check(const QString& first, const QString& second);
// Asks, tells the outcome and stores a new password for the employee.
Outcome Ask(qint64 employeeId);

}  // namespace PasswordChange
