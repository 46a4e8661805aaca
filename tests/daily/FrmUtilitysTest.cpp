// The PC utilities: the stored performance scores, the folder sizes, the performance test
// and the download speed test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "daily/FolderSizes.h"
#include "daily/FrmUtilitys.h"
#include "daily/PerformanceScores.h"
#include "daily/SpeedTest.h"
#include "fiscal/FiscalState.h"
#include "platform/Download.h"
#include "platform/PathMapper.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"

namespace {

// Exercises the utilities window: the station scores, the folder comparison, the performance test
// and the download test. The window takes in its stored data as it is built and writes
// Rendimiento.dbp when closed, so a test prepares settings and files first and reads that file
// after close(). The clock and the downloads are replaced by functions the tests supply, so no run
// waits for a real measurement or reaches the network. The derived fixtures add folder trees and a
// pretend server.
class Utilities : public VendalTest {
 protected:
  void SetUp() override {
    VendalTest::SetUp();
    ResetFiscalState();
    TestEnvironment::localDataDir();
    M1.StationName = "Caja 1";
  }
  void TearDown() override {
    // The recorder set by serve() holds a pointer to its fixture, so it has to be removed before
    // the fixture is destroyed.
    Download::SetRecorder(nullptr);
    VendalTest::TearDown();
  }

  // Shows the window and closes it, as the user does.
  void openAndClose() {
    FrmUtilitys window;
    window.close();
  }

  QStringList history() {
    QStringList speeds;
    // The speeds run from the oldest in InetSpeed1 to the newest in InetSpeed10. A key that is not
    // stored gives "none".
    for (int i = 1; i <= 10; ++i) speeds << MODULE1::GetSett("InetSpeed" + QString::number(i), "none");
    return speeds;
  }
};

TEST_F(Utilities, ClosingRewritesTheScoresThisStationFirst) {
  MODULE1::SaveSett("SlaveName1", "Caja 2");
  // SlaveName2 is left unset to show that a gap in the numbering does not end the list of
  // stations.
  MODULE1::SaveSett("SlaveName3", "Caja 4");
  TestEnvironment::writeDataFile("Rendimiento.dbp", "Caja 1\r\n 12.5 \r\nCaja 2\r\n 8.25 \r\nCaja 4\r\n 3 \r\n");
  // Caja 4 has a file of its own, so its 7.75 replaces the 3 remembered here. Caja 2 offers none
  // and keeps 8.25.
  TestEnvironment::writeFile(TestEnvironment::localShareDir("Caja 4") + "/Rendimiento.dbp", "Caja 4\r\n 7.75 \r\n");
  openAndClose();
  EXPECT_EQ(TestEnvironment::readDataFile("Rendimiento.dbp"),
            "Caja 1\r\n 12.5 \r\nCaja 2\r\n 8.25 \r\nCaja 4\r\n 7.75 \r\n")
      << "a station that cannot be read keeps its last score; one that can gives its own";
}

TEST_F(Utilities, AStationAloneIsComparedWithAnEmptyBar) {
  FrmUtilitys window;
  EXPECT_EQ(window.PointLabels(window.Graph2), (QStringList{"Caja 1", ""}));
  EXPECT_EQ(window.PointValues(window.Graph2), (QList<double>{0, 0}));
  EXPECT_EQ(window.Label1[0]->text(), "Ultimo resultado: ");
  window.close();
  // The empty bar is written out like a station, as an empty name line followed by a 0.
  EXPECT_EQ(TestEnvironment::readDataFile("Rendimiento.dbp"), "Caja 1\r\n 0 \r\n\r\n 0 \r\n");
}

TEST_F(Utilities, TheTestScoresItsPassesWithoutWritingTheAuditTape) {
  FrmUtilitys window;
  qint64 now = 0;
  // Each reading of the clock moves it on by 250 ms, so the minute of the test passes at once and
  // the score does not depend on the machine.
  window.elapsedMs = [&now] { return now += 250; };  // four passes a second
  window.Command2_Click();
  EXPECT_EQ(window.LblTime->text(), "0:00");
  EXPECT_EQ(window.LblResult->text(), "1.20");
  EXPECT_EQ(window.PointValues(window.Graph2)[0], 1.2);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Cinta Testigo.mdb")));
  window.close();
  // The file holds the plain number 1.2, while the label shows two decimals. The first 15
  // characters are the name line (8 with CRLF) and the score line (5 + 2).
  EXPECT_EQ(TestEnvironment::readDataFile("Rendimiento.dbp").left(15), "Caja 1\r\n 1.2 \r\n");
}

class FolderTable : public Utilities {
 protected:
  QString folder = TestEnvironment::root() + "/carpetas";

  void makeFolder(const QString& name, int bytes) {
    // The bytes lie one level further down, so a size is right only if subfolders are counted too.
    TestEnvironment::writeFile(folder + "/" + name + "/sub/archivo.bin", QByteArray(bytes, 'x'));
  }
  QStringList rowTexts(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int column = 0; column < 4; ++column)
      texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
  }
};

TEST_F(FolderTable, AFolderWithoutSubfoldersGivesOnlyTheTotal) {
  QDir().mkpath(folder);
  FrmUtilitys window;
  window.SetDir1Path(folder);
  // Choosing a folder does not fill the table. The rows appear when the comparison is run.
  EXPECT_EQ(window.Grd->rowCount(), 0);
  window.Command1_Click();
  ASSERT_EQ(window.Grd->rowCount(), 1);
  // With a total of zero the share is shown as 0.0, so the division by the total has to be
  // avoided.
  EXPECT_EQ(rowTexts(window.Grd, 0), (QStringList{"", "TOTAL:", "0.00", "0.0"}));
  EXPECT_EQ(window.PointValues(window.Graph1), (QList<double>(6, 0.0)));
  EXPECT_EQ(window.Label2->text(), "Listo.");
  window.close();
}

TEST_F(FolderTable, TheLargestComeFirstAndTheSixthOnShareTheLastBar) {
  const int mb = 1048576;
  makeFolder("a", mb / 2);
  makeFolder("b", 2 * mb);
  makeFolder("c", mb / 4);
  makeFolder("d", mb);
  makeFolder("e", mb / 8);
  makeFolder("f", mb / 16);
  makeFolder("g", mb / 16);
  FrmUtilitys window;
  window.SetDir1Path(folder);
  window.Command1_Click();
  window.Command1_Click();  // comparing again drops the earlier total first
  ASSERT_EQ(window.Grd->rowCount(), 8);
  EXPECT_EQ(rowTexts(window.Grd, 0), (QStringList{"1", QDir::toNativeSeparators(folder + "/b"), "2.00", "50.0"}));
  EXPECT_EQ(rowTexts(window.Grd, 1)[2], "1.00");
  // The sizes add up to exactly 4 Mb, but the rounded shares 50.0 + 25.0 + 12.5 + 6.3 + 3.1 + 1.6
  // + 1.6 come to 100.1.
  EXPECT_EQ(rowTexts(window.Grd, 7), (QStringList{"", "TOTAL:", "4.00", "100.1"})) << "the shares as shown, added";
  EXPECT_EQ(window.PointLabels(window.Graph1), (QStringList{"1", "2", "3", "4", "5", "#"}));
  // The fifth bar is 0.125 rounded to 0.13 as in its row. The last one adds the unrounded sizes of
  // f and g, 0.0625 + 0.0625.
  EXPECT_EQ(window.PointValues(window.Graph1), (QList<double>{2, 1, 0.5, 0.25, 0.13, 0.125}));
  window.close();
}

class SpeedTestPage : public Utilities {
 protected:
  void SetUp() override {
    Utilities::SetUp();
    // Ten different speeds make it visible whether the history has moved and by how many places.
    for (int i = 1; i <= 10; ++i) MODULE1::SaveSett("InetSpeed" + QString::number(i), QString::number(i) + ".0");
  }
  // The server: each download writes `bytes` bytes and reports the states; the one of
  // number `failing` (1-based) breaks off.
  void serve(int bytes, int failing = 0) {
    Download::SetRecorder([this, bytes, failing](const QUrl& url, const QString& local, const Download::Progress& progress) {
      // The address is noted first, so urls.size() is the number of the download in progress. It
      // is at least 1 in the test below, which is why failing = 0 lets them all succeed.
      urls << url.toString();
      progress(1);
      if (urls.size() == failing) {
        progress(11);
        return false;
      }
      TestEnvironment::writeFile(PathMapper::ToLocal(local), QByteArray(bytes, 'x'));
      progress(12);
      return true;
    });
  }
  QStringList urls;
};

TEST_F(SpeedTestPage, AFailedDownloadKeepsTheTenSpeeds) {
  serve(1000, 2);
  FrmUtilitys window;
  window.Command3_Click();
  EXPECT_EQ(window.Label3->text(), "No se pudo completar la operación. Por favor, reintente.");
  EXPECT_EQ(window.Flood->value(), 0);
  // The second download fails and the remaining two are not tried. No speed is worked out, so the
  // history stays as it was.
  EXPECT_EQ(urls.size(), 2);
  EXPECT_EQ(history(), (QStringList{"1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"}));
  window.close();
}

TEST_F(SpeedTestPage, ACompletedTestAddsItsSpeedAndDropsTheOldest) {
  MODULE1::SaveSett("InternetHost", "prueba.example");
  MODULE1::SaveSett("InternetUser", "tienda");
  MODULE1::SaveSett("InetConnection", "1");
  serve(4096);
  FrmUtilitys window;
  ASSERT_TRUE(window.SSOption1[1]->isChecked());
  window.Command3_Click();
  // The same file, chosen by the connection type 1, is fetched four times.
  EXPECT_EQ(urls, QStringList(4, "https://prueba.example/tienda/" + SpeedTest::TestFileName(1)));
  EXPECT_TRUE(window.Label3->text().startsWith("La velocidad de bajada de datos de Internet es de "));
  EXPECT_TRUE(window.Label3->text().endsWith(" Kb./seg."));
  const QStringList speeds = history();
  // The nine older speeds each move down one place and 1.0 drops out. The tenth depends on real
  // time, so its value is not compared.
  EXPECT_EQ(speeds.mid(0, 9), (QStringList{"2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"}));
  EXPECT_EQ(window.List1->count(), 10);
  EXPECT_EQ(window.PointValues(window.Graph3).size(), 10);
  window.close();
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("TestVelocidad.tmp")));
}

TEST_F(Utilities, EveryPageShowsItsTextsWhole) {
  FrmUtilitys window;
  window.show();
  for (int page = 0; page < window.SSTab1->count(); ++page) {
    // Each page is brought to the front before measuring, because Qt does not lay out a hidden
    // page until it is shown.
    window.SSTab1->setCurrentIndex(page);
    const QStringList cut = CutTexts(window);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
  }
  window.close();
}

TEST(SpeedFigures, NeverDivideByZero) {
  // The expected figures fit a mean that leaves out the first time. Here the other three are 0,
  // and 1 Kb counts as taking a thousandth of a second, giving 1000.0. Below, 10 Kb over the mean
  // of 1, 2 and 3 gives 5.0.
  EXPECT_EQ(SpeedTest::SpeedText(1024, {5, 0, 0, 0}), "1000.0");
  EXPECT_EQ(SpeedTest::SpeedText(10240, {1, 1, 2, 3}), "5.0");
}

TEST(SpeedFigures, StateTextsAndTheOnesLeftAsTheyWere) {
  EXPECT_EQ(SpeedTest::StateText(0), "");
  // An empty text and a null one compare equal to "", so isNull() is needed to tell them apart:
  // empty clears the label, null leaves it as it was.
  EXPECT_FALSE(SpeedTest::StateText(0).isNull());
  EXPECT_EQ(SpeedTest::StateText(12), "Transferencia completada.");
  EXPECT_TRUE(SpeedTest::StateText(13).isNull());
}

}  // namespace
