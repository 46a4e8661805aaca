#pragma once
#include <QString>
#include <functional>

// A real process end in the middle of an operation: `child` runs in a child process of
// this program (a death test in the "threadsafe" style, working in this test's folder)
// and must end itself with _exit(kEnded), so that no buffer is flushed and no destructor
// runs, as when a till is killed. The test goes on in this process on the disk the child
// left, as the next start would find it.
namespace ProcessEnd {

constexpr int kEnded = 9;

void InChild(const std::function<void()>& child);

// Ends the process the `count`th time a bulk write reaches `step` ("journal", "commit",
// "record").
void AtBulkStep(const char* step, int count = 1);

// Ends the process after the `count`th log line of a bulk write is written and before the
// journal counts it as written (the cut of its tally byte).
void BeforeLogLineCounted(int count);

// Ends the process at the `count`th write of a bulk write to the file named `fileName`
// ("Plu.dbe"): a record written, or the file replaced whole.
void AtBulkWriteOf(const QString& fileName, int count);

// Ends the process inside the `count`th write of a bulk write that makes the file
// `localPath` longer, as a kill or a power cut there leaves it: the file is cut to
// `cut(before, after)` bytes, given the sizes it had before and after that write.
void InsideBulkWriteThatGrows(const QString& localPath, int count, const std::function<qint64(qint64, qint64)>& cut);

}  // namespace ProcessEnd
