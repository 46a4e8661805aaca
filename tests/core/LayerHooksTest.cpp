/*
 * Runs the core without the layers above it and checks that deleting an orphan slave code still
 * does its work. The fixture builds a small article file and a code index to match; each test
 * installs its hooks, empty or recording, before the shared deletion runs. Neither way may load
 * the main window.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/ArticleFile.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/RecycleBin.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "support/ArticleFixture.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

using namespace ArticleFixture;

namespace {

// The core on its own: an orphan slave code (88, record 7) whose deletion tells the other
// stations, with only what a test installs above the core.
class CoreAloneTest : public VendalTest {
 protected:
  void SetUp() override {
    TestEnvironment::localDataDir();
    M1.StationMode = 1;
    M1.ProgramVersion = 3.4f;
    M1.ShortDescLen = 20;
    const QList<PluRecord> records = {Article(1), Article(2), Article(3), Article(4),
                                      Article(5), SlaveCode(88, 999, 2), Article(6)};
    // File and index come from the same list and must agree. The header takes record 1, so the
    // sixth entry, the slave code, is record 7.
    OpenPluFileWith(records);
    M1.CodeIndex = IndexOf(records);
  }

  void deleteTheOrphan() {
    QString code = "88";
    int16_t record = 0;
    // The lookup reports failure for an orphan but still fills in its record number, which the
    // deletion needs.
    ASSERT_FALSE(MODULE1::Get_Plu(code, false, &record));
    ASSERT_EQ(record, 7);
    prompts().expectMsgBox("Presione SI para eliminar este código ahora", vbYes);
    EXPECT_TRUE(MODULE1::Delete_OrphanPlu(record));
    // The deleted record keeps its place in the file and is marked by the code -1.
    EXPECT_EQ(RecordOf("Plu.dbe", 7).Codigo, Code(-1));
  }

  RecordingSound sound;
};

}  // namespace

TEST_F(CoreAloneTest, WithNothingAboveItTheCoreDoesItsWorkAndLoadsNoWindow) {
  LayerHooks::Install({});
  deleteTheOrphan();
  EXPECT_EQ(WindowRegistry::Find("FrmMain"), nullptr);
  EXPECT_TRUE(LayerHooks::RemoteServer().isEmpty());
}

TEST_F(CoreAloneTest, TheCommandsForTheStationsGoToWhatIsInstalled) {
  QStringList commands;
  LayerHooks::Hooks hooks;
  hooks.commandToNet = [&commands](const QString& command) { commands << command; };
  LayerHooks::Install(hooks);
  deleteTheOrphan();
  EXPECT_EQ(commands, (QStringList{"ReloadCB", "BlinkLed"}));
  EXPECT_EQ(WindowRegistry::Find("FrmMain"), nullptr);
}
