/*
 * Ends a child process at a chosen point of a bulk write, so the parent can test recovery from
 * what is left on disk. InChild runs the body. The other functions, called inside that body before
 * the write starts, install a hook that counts matching steps and calls _exit at the wanted one.
 */
#include "support/ProcessEnd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "core/BulkWrite.h"
#include "platform/PathMapper.h"
#include "support/FileCalls.h"
#include "support/TestEnvironment.h"

namespace ProcessEnd {

void InChild(const std::function<void()>& child) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style runs the test program afresh for the child, so the child has to be told
  // to use this test's folder.
  TestEnvironment::ShareRootWithChildProcesses(true);
  EXPECT_EXIT(
      {
        child();
        _exit(1);  // the child never reached its end
      },
      ::testing::ExitedWithCode(kEnded), "");
  TestEnvironment::ShareRootWithChildProcesses(false);
}

void AtBulkStep(const char* step, int count) {
  BulkJournal::StepHook() = [step = QByteArray(step), count, reached = 0](const char* now, const QString&) mutable {
    if (step == now && ++reached == count) _exit(kEnded);
  };
}

void BeforeLogLineCounted(int count) {
  FileCalls::EndBeforeCut([](const QString& path) { return path.endsWith(u'/' + BulkJournal::FileName()); }, count,
                          kEnded);
}

void AtBulkWriteOf(const QString& fileName, int count) {
  BulkJournal::StepHook() = [fileName, count, reached = 0](const char* step, const QString& file) mutable {
    const bool write = qstrcmp(step, "record") == 0 || qstrcmp(step, "file") == 0;
    if (write && PathMapper::Split(file).name.compare(fileName, Qt::CaseInsensitive) == 0 && ++reached == count)
      _exit(kEnded);
  };
}

void InsideBulkWriteThatGrows(const QString& localPath, int count, const std::function<qint64(qint64, qint64)>& cut) {
  // `size` starts as the file's length when the hook is installed and follows each growth. With
  // lengths 100, 150, 150, 200 and a count of 2, the unchanged step is passed over and the file is
  // cut to cut(150, 200).
  BulkJournal::StepHook() = [localPath, count, cut, size = QFileInfo(localPath).size(), grown = 0](
                                const char* step, const QString&) mutable {
    if (qstrcmp(step, "record") != 0) return;
    const qint64 now = QFileInfo(localPath).size();
    if (now <= size) return;
    if (++grown == count) {
      QFile::resize(localPath, cut(size, now));
      _exit(kEnded);
    }
    size = now;
  };
}

}  // namespace ProcessEnd
