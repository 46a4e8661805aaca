// The compaction of the article file and its restore from a backup end by starting the
// program again. A scan typed while either works (held at the rewrite, or while the other
// stations let the file go, for as long as the scan takes) can reach no window of this run:
// each of its keys is refused with the error sound before the program starts again, never
// lost without a sound.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "articles/FrmCompactPlu.h"
#include "core/Module1State.h"
#include "daily/Backups.h"
#include "platform/Pause.h"
#include "platform/PathMapper.h"
#include "platform/Process.h"
#include "platform/WindowRegistry.h"
#include "support/FileCalls.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"

namespace {

// Keys typed to the window that has the keyboard while the till does not run its events.
void queueToTheActiveWindow(const QString& keys) {
  QWindow* window = QGuiApplication::focusWindow();
  ASSERT_NE(window, nullptr) << "no window has the keyboard";
  QueueKeysThroughTheWindowSystem(window, keys);
}

// The article file, its copy, or the file that takes its place.
bool intoTheArticleFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  return name.startsWith(QStringLiteral("Plu"), Qt::CaseInsensitive) &&
         name.contains(QStringLiteral(".dbe"), Qt::CaseInsensitive);
}

// Compacts the article file from its window, opened over the sales window.
void compact(FrmMain& main) {
  main.mnuPLU_Click(3);
  auto* window = qobject_cast<FrmCompactPlu*>(WindowRegistry::Find("FrmCompactPlu"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForKeyboard(window));
  window->Command1_Click(0);
}

// Restores the article file from the last hour's copy, answering Yes to the question.
void restoreTheHourlyCopy(FrmMain& main) {
  const QString copy = PathMapper::ToLocal(Backups::HourlyFolder() + QStringLiteral("Plu.dbe"));
  ASSERT_TRUE(QFileInfo(copy).dir().mkpath(QStringLiteral(".")));
  ASSERT_TRUE(QFile::copy(PathMapper::ToLocal(M1.DataPath + QStringLiteral("Plu.dbe")), copy));
  TestEnvironment::prompts().expectMsgBox("ATENCION:\nEsta operación sustituirá el archivo", vbYes);
  main.mnuRestore_Click(0);
}

struct RestartCase {
  const char* name;
  std::function<void(FrmMain&)> run;  // ends by starting the program again
  // Makes `act` run in the middle of the work, where the till does not run its events.
  std::function<void(std::function<void()> act)> during;
};

// At the first write of the article file's copy or rewrite, as a slow disk holds it.
void atTheRewrite(std::function<void()> act) { FileCalls::BeforeWriteTo(intoTheArticleFile, std::move(act)); }
// While the other stations are given time to let the article file go.
void whileTheStationsLetGo(std::function<void()> act) {
  Pause::SetRecorder([act = std::move(act)](int) { act(); });
}

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class KeysThroughARestart : public SaleCloseTest, public ::testing::WithParamInterface<RestartCase> {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    FrmCompactPlu::SetSlaveWait(0);
  }
  void TearDown() override {
    FileCalls::BeforeWriteTo({}, {});
    Pause::SetRecorder(nullptr);
    for (QWidget* form : WindowRegistry::Forms())
      if (form->objectName() == "FrmCompactPlu") WindowRegistry::Unload(form);
    SaleCloseTest::TearDown();
  }
};

TEST_P(KeysThroughARestart, AreRefusedWithTheErrorSoundBeforeTheProgramStartsAgain) {
  load();
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  const QString nextScan = QStringLiteral("2112345\r");
  qsizetype heard = -1;
  GetParam().during([&] {
    heard = sounds.size();
    queueToTheActiveWindow(nextScan);
  });
  QList<QStringList> soundsAtEachRestart;
  Process::SetRecorder([&](const Process::ProcessEnded& end) {
    if (end.restarted) soundsAtEachRestart << sounds;
  });

  EXPECT_THROW(GetParam().run(main), Process::ProcessEnded);

  ASSERT_GE(heard, 0) << "the scan was not typed";
  ASSERT_EQ(soundsAtEachRestart.size(), 1);
  const QStringList heardSince = soundsAtEachRestart[0].mid(heard);
  EXPECT_EQ(heardSince.count(M1.DataPath + M1.SoundFiles[1]), nextScan.size())
      << heardSince.join(", ").toStdString() << ": one error sound for each key of the scan";
  QCoreApplication::processEvents();
  EXPECT_EQ(main.Linea, 1) << "nothing of this run sold the scan";
}

INSTANTIATE_TEST_SUITE_P(ArticleFile, KeysThroughARestart,
                         ::testing::Values(RestartCase{"Compaction", compact, atTheRewrite},
                                           RestartCase{"RestoreFromABackup", restoreTheHourlyCopy,
                                                       whileTheStationsLetGo}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
