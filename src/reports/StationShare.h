#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Another station's program folder, shared as "\\N\Vendal\": the shop mounts it under
// the path mapper's shares root. A station that is switched off or unreachable can hold
// a file-system call for a long time, so every read of a share runs on a thread of its
// own while the windows stay painted, and is given up after a time limit.
namespace StationShare {

// "\\" + station + "\Vendal\" + file.
QString Path(const QString& station, const QString& file);

// How long one read may take, in milliseconds (a few seconds; tests shorten it).
void SetTimeLimit(int milliseconds);
int TimeLimit();

// Runs `read` off the user-interface thread and waits for it at most the time limit,
// repainting the windows meanwhile but taking no user input. False when the read failed
// (it threw) or took too long; a read that took too long ends on its own, unobserved.
bool Run(std::function<void()> read);

// The value `read` gives, or nothing when it failed or took too long.
template <typename T>
std::optional<T> Read(std::function<T()> read) {
  auto value = std::make_shared<std::optional<T>>();
  if (!Run([read = std::move(read), value] { *value = read(); })) return std::nullopt;
  return *value;
}

}  // namespace StationShare
