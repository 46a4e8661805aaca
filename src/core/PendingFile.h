#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// A small record of the data folder that says how far a long operation got (a sale's
// close, the daily close): "key=value" lines in Windows-1252, each ended by CR LF. Each
// write replaces the file whole (a temporary file renamed over it) and reaches the disk
// before the operation goes on, so a process end leaves the last record whole.
namespace PendingFile {

using Values = std::map<QString, QString>;

// The values of the file `name` of the data folder; nothing when there is none (or it
// cannot be read).
std::optional<Values> Read(const QString& name);
// Written whole and flushed to the disk, or not at all: a failure is raised (61 naming the
// file when the disk is full) and the file keeps its last record.
void Write(const QString& name, const QStringList& lines);
void Remove(const QString& name);

// The step whose name the value holds; nothing for a name the table lacks.
template <class Step>
std::optional<Step> StepNamed(const std::map<Step, QString>& names, const QString& value) {
  for (const auto& [step, name] : names)
    if (value == name) return step;
  return std::nullopt;
}

}  // namespace PendingFile
