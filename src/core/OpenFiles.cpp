/*
 * Maps file numbers to record files that the map owns on the heap: a reference from Open or Get
 * survives other numbers opening and closing, but dangles once its own number is closed.
 */
#include "core/OpenFiles.h"

#include <cerrno>
#include <map>
#include <memory>

#include "core/VbError.h"

namespace OpenFiles {
namespace {

std::map<int, std::unique_ptr<RecordFile>>& files() {
  static std::map<int, std::unique_ptr<RecordFile>> open;
  return open;
}

void checkNumber(int fileNumber) {
  if (fileNumber < 1 || fileNumber > 511) RaiseError(52);
}

}  // namespace

RecordFile& Open(int fileNumber, const QString& platformPath, int recordLength) {
  checkNumber(fileNumber);
  if (IsOpen(fileNumber)) RaiseError(55);
  // Constructed before the map is touched, so a failing open leaves the number free.
  auto file = std::make_unique<RecordFile>(platformPath, recordLength);
  return *(files()[fileNumber] = std::move(file));
}

RecordFile& Get(int fileNumber) {
  const auto it = files().find(fileNumber);
  // Numbers outside 1 to 511 never enter the map, so they end here too.
  if (it == files().end()) RaiseError(52);
  return *it->second;
}

bool IsOpen(int fileNumber) { return files().contains(fileNumber); }

void Flush(int fileNumber) {
  if (!IsOpen(fileNumber)) return;
  RecordFile& file = Get(fileNumber);
  if (!file.Flush()) RaiseWriteError(file.LocalPath(), errno);
}

void Close(int fileNumber) { files().erase(fileNumber); }

void CloseAll() { files().clear(); }

}  // namespace OpenFiles
