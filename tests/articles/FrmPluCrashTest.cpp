// The repair window of a damaged article file: its choices as the backups stand, the
// header repaired in place, the file rebuilt from the hourly or a weekday copy, the end of
// the system, and the start-up check and the system menu item that open it.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "articles/FrmPluCrash.h"
#include "articles/PluRepair.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluVersion.h"
#include "daily/Backups.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "support/ArticleFixture.h"

using ArticleFixture::Article;
using ArticleFixture::FileBytes;

namespace {

const QDateTime kMonday(QDate(2026, 12, 14), QTime(10, 0));

class FrmPluCrashTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    Clock::Fix(kMonday);
  }
  // Plu.dbe of a header and `articles` articles, open, with a damaged header in PluRec.
  static void damagedFile(int articles) {
    QList<PluRecord> records;
    for (int i = 0; i < articles; ++i) records << Article(100 + i);
    OpenFiles::Close(MODULE1::kPluFile);
    ArticleFixture::OpenPluFileWith(records);
    M1.PluRec = PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(1));
    M1.PluRec.Margen = 2.5f;  // neither 3.4 nor 3.3
    M1.PluRec.Stock = 3;
    M1.PluRec.FechaStock = 42;
    ArticleFixture::WriteFileBytes("Codebar.dbp", "0000000000100,\r\n");
  }
  // A backup copy: a header whose next free record is 4, then three records (the last spare).
  static QByteArray writeBackup(const QString& platformPath) {
    PluRecord header = PluHeader::NewArticleFile();
    header.Stock = 4;
    const QByteArray bytes = header.ToBytes() + Article(500).ToBytes() + Article(501).ToBytes() + Article(502).ToBytes();
    TestEnvironment::writeFile(PathMapper::ToLocal(platformPath), bytes);
    return bytes;
  }
  static void writeHourlyDate(const QDateTime& moment) {
    TestEnvironment::writeFile(PathMapper::ToLocal(Backups::HourlyFolder() + "Fecha.inf"),
                               (Backups::FechaInfLine(moment) + "\r\n").toLatin1());
  }
  // The window as the menu opens it; `act` works it.
  void openFromMenu(const std::function<void(FrmPluCrash&)>& act) {
    bool shown = false;
    Modal::SetHandler("FrmPluCrash", [&](QWidget& form) {
      shown = true;
      act(static_cast<FrmPluCrash&>(form));
    });
    main->mnuSistema[13]->trigger();
    EXPECT_TRUE(shown);
  }
  static const Process::ProcessEnded& onlyEnd() {
    EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
    return TestEnvironment::processEnds().first();
  }
};

TEST_F(FrmPluCrashTest, TheChoicesFollowTheBackupsAndTheFileLength) {
  damagedFile(9);
  const QDateTime hour(QDate(2026, 12, 14), QTime(9, 0));
  writeHourlyDate(hour);
  const QDateTime sunday(QDate(2026, 12, 13), QTime(8, 15));
  TestEnvironment::writeFile(PathMapper::ToLocal(M1.BackupPath + "Domingo\\Fecha.inf"),
                             (Backups::FechaInfLine(sunday) + "\r\n").toLatin1());
  openFromMenu([&](FrmPluCrash& window) {
    EXPECT_TRUE(window.Label1->text().startsWith("     ATENCION:  El archivo PLU.DBE está dañado."));
    EXPECT_TRUE(window.SSOption1[0]->isEnabled());
    EXPECT_EQ(window.SSOption1[0]->text(), "Intentar reparar el archivo");
    EXPECT_EQ(window.SSOption1[1]->text(), Backups::FechaInfLine(hour) + " (Recomendado)");
    EXPECT_TRUE(window.SSOption1[1]->isChecked());
    // As the restore menu names the weekday copies: today's first, then back day by day.
    for (int k = 2; k <= 8; ++k) EXPECT_EQ(window.SSOption1[k]->text(), main->GetFechaInf(int16_t(4 - k))) << k;
    EXPECT_EQ(window.SSOption1[2]->text(), "Lunes ?\?-?\?\?-?\?\?\? ?\?:?\?");  // no Fecha.inf
    EXPECT_EQ(window.SSOption1[3]->text(), Backups::FechaInfLine(sunday));
    EXPECT_TRUE(window.SSOption1[8]->text().startsWith("Martes"));
    EXPECT_TRUE(window.Command1[1]->isDefault());
    window.reject();
  });

  damagedFile(0);  // the header alone cannot be repaired
  QFile::remove(PathMapper::ToLocal(Backups::HourlyFolder() + "Fecha.inf"));
  openFromMenu([](FrmPluCrash& window) {
    EXPECT_FALSE(window.SSOption1[0]->isEnabled());
    EXPECT_FALSE(window.SSOption1[1]->isEnabled());
    EXPECT_TRUE(window.SSOption1[2]->isChecked());
    window.reject();
  });
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(FrmPluCrashTest, AtStartUpADamagedHeaderIsRepairedInPlace) {
  damagedFile(9);  // 2890 bytes: records 1 to 10
  ASSERT_EQ(FileBytes("Plu.dbe").size(), 2890);
  const QByteArray articles = FileBytes("Plu.dbe").mid(289);
  Modal::SetHandler("FrmPluCrash", [](QWidget& form) {
    auto& window = static_cast<FrmPluCrash&>(form);
    window.SSOption1[0]->setChecked(true);
    window.Command1_Click(1);
  });
  EXPECT_THROW(Module2::Check_PluVersion(), Process::ProcessEnded);
  EXPECT_TRUE(onlyEnd().restarted);
  const PluRecord header = ArticleFixture::RecordOf("Plu.dbe", 1);
  EXPECT_EQ(header.Margen, 3.4f);
  EXPECT_EQ(header.Stock, 11.0f);
  EXPECT_EQ(header.FechaStock, 42.0);  // the rest from the buffer
  EXPECT_EQ(FileBytes("Plu.dbe").mid(289), articles);
  // The header now counts nine articles under a stamp the old index may still match: the
  // index goes, so that the next start rebuilds it from them.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
}

TEST_F(FrmPluCrashTest, TheHourlyCopyRebuildsTheFileUpToItsNextFreeRecord) {
  damagedFile(9);
  writeHourlyDate(kMonday.addSecs(-3600));
  const QByteArray backup = writeBackup(Backups::HourlyFolder() + "Plu.dbe");
  openFromMenu([](FrmPluCrash& window) { EXPECT_THROW(window.Command1_Click(1), Process::ProcessEnded); });
  EXPECT_TRUE(onlyEnd().restarted);
  EXPECT_EQ(FileBytes("Plu.dbe"), backup.left(3 * 289));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
}

TEST_F(FrmPluCrashTest, AWeekdayChoiceRestoresThatDaysCopy) {
  damagedFile(9);
  const QByteArray backup = writeBackup(M1.BackupPath + "Domingo\\Plu.dbe");  // yesterday's
  openFromMenu([](FrmPluCrash& window) {
    window.SSOption1[3]->setChecked(true);
    EXPECT_THROW(window.Command1_Click(1), Process::ProcessEnded);
  });
  EXPECT_EQ(FileBytes("Plu.dbe"), backup.left(3 * 289));
}

TEST_F(FrmPluCrashTest, AMissingBackupLeavesTheFileAsItWas) {
  damagedFile(9);
  const QByteArray before = FileBytes("Plu.dbe");
  openFromMenu([this](FrmPluCrash& window) {
    window.SSOption1[4]->setChecked(true);
    prompts().expectMsgBox("No se pudo leer la copia de seguridad " + M1.BackupPath + "Sábado\\Plu.dbe", vbOK);
    window.Command1_Click(1);
    EXPECT_EQ(prompts().shown().last().style, vbExclamation);
    EXPECT_TRUE(OpenFiles::IsOpen(MODULE1::kPluFile));
    // Giving up ends the system without restarting it.
    EXPECT_THROW(window.Command1_Click(0), Process::ProcessEnded);
  });
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_EQ(FileBytes("Codebar.dbp"), "0000000000100,\r\n");
  EXPECT_FALSE(onlyEnd().restarted);
}

TEST(PluRepairBackups, EachChoiceNamesItsCopy) {
  M1.BackupPath = "c:\\vendal\\Copias de Seguridad\\";
  const QDate monday(2026, 12, 14);
  const struct {
    int choice;
    const char* path;
  } cases[] = {{1, "Hora anterior\\Plu.dbe"}, {2, "Lunes\\Plu.dbe"}, {3, "Domingo\\Plu.dbe"}, {8, "Martes\\Plu.dbe"}};
  for (const auto& c : cases)
    EXPECT_EQ(PluRepair::BackupCopy(c.choice, monday), M1.BackupPath + c.path) << c.choice;
}

}  // namespace
