/*
 * Drives the network monitor window with a fixed clock, stored settings and scripted echo replies,
 * so that grid cells and waiting times can be compared exactly. Station names are saved before the
 * window is built, because its grid and combo are filled at that moment. A ping pass runs inside
 * `Ping_All`, whereas the echo test sends a record over a real link and waits in `Command2_Click`,
 * so whatever ends that wait has to come from a timer started earlier. The last two tests follow
 * the window through the registry, from its loading to its unloading.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "NetFixture.h"
#include "core/Settings.h"
#include "network/FrmNetMon.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"

namespace {

const QDateTime kMorning(QDate(2026, 12, 10), QTime(9, 30));

class NetMonitor : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    Clock::Fix(kMorning);
    // Row 1 of the grid follows the setting, not this field: the ping pass test changes only
    // MiNombre and expects the new name there.
    M1.StationName = "Master";
    MODULE1::SaveSett("MiNombre", "Master");
  }

  // Null when no such window is registered, which is how the tests tell an unloaded window from a
  // loaded one.
  static FrmNetMon* loaded() { return qobject_cast<FrmNetMon*>(WindowRegistry::Find("FrmNetMon")); }
  static QStringList row(const FrmNetMon& monitor, int r) {
    QStringList cells;
    for (int col = 0; col < 7; ++col) cells << monitor.TextMatrix(r, col);
    return cells;
  }
  // `r` counts the heading row as 0, as TextMatrix does, while the table's own items start below
  // it; hence r - 1. Pictures are compared as images because that compares their pixels.
  static bool showsPicture(const FrmNetMon& monitor, int r, const QLabel* picture) {
    return monitor.Grd->item(r - 1, 1)->icon().pixmap(32, 32).toImage() == picture->pixmap().toImage();
  }
  static QStringList comboItems(const FrmNetMon& monitor) {
    QStringList items;
    for (int i = 0; i < monitor.Combo1->count(); ++i) items << monitor.Combo1->itemText(i);
    return items;
  }

  // Every echo answered by address; an unlisted address times out. Each echo takes
  // `echoMs` on the clock.
  void answerBy(const QMap<QString, Ping::EchoReply>& replies, int echoMs) {
    // The map and the delay are captured by value, since the responder runs after this function
    // has returned. The fallback's round trip of 0 is deliberately no use as a time: the ping pass
    // test expects 500 for the silent station.
    Ping::SetResponder([this, replies, echoMs](const QString& address, const QByteArray& payload, int) {
      pinged << address;
      payloads << payload;
      Clock::Advance(echoMs);
      return replies.value(address, Ping::EchoReply{Ping::kTimedOut, 0});
    });
  }

  // Filled together, one entry per echo, so the same index in both lists belongs to the same echo.
  QStringList pinged;
  QList<QByteArray> payloads;
};

// SlaveNameN belongs in row N + 1, as row 1 is this station: SlaveName1 goes to row 2 and
// SlaveName3 to row 4. The unset SlaveName2 leaves row 3 blank, but no gap in the combo.
TEST_F(NetMonitor, TheLoadListsThisStationAndTheRegisteredOnesWithoutPinging) {
  MODULE1::SaveSett("SlaveName1", "Caja 2");
  // The spaces around the name must be gone in both the grid and the combo.
  MODULE1::SaveSett("SlaveName3", "  Caja 4 ");
  FrmNetMon monitor;
  EXPECT_EQ(monitor.windowTitle(), "Vendal - Monitor de Red");
  EXPECT_EQ(row(monitor, 0), (QStringList{"", "PC", "IP", "Tiempo ms", "Estado", "Mensaje", ""}));
  // The table's rowCount leaves out the headings: this station and ten others make 11, and the
  // heading row makes 12.
  EXPECT_EQ(monitor.Grd->rowCount() + 1, 12);
  EXPECT_EQ(monitor.TextMatrix(1, 1), "Master");
  EXPECT_EQ(monitor.TextMatrix(1, 0), "");
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(monitor.TextMatrix(n + 1, 0), QString::number(n));
  EXPECT_EQ(monitor.TextMatrix(2, 1), "Caja 2");
  EXPECT_EQ(monitor.TextMatrix(3, 1), "");
  EXPECT_EQ(monitor.TextMatrix(4, 1), "Caja 4");
  EXPECT_EQ(comboItems(monitor), (QStringList{"Caja 2", "Caja 4"}));
  EXPECT_EQ(monitor.Combo1->currentText(), "");
  EXPECT_TRUE(showsPicture(monitor, 1, monitor.Image2)) << "this station";
  for (int r = 2; r <= 11; ++r) EXPECT_TRUE(showsPicture(monitor, r, monitor.Image1)) << r;
  EXPECT_TRUE(ping.requests.isEmpty());
  EXPECT_TRUE(monitor.Label3->isHidden());
  EXPECT_EQ(monitor.cursor().shape(), Qt::WaitCursor) << "busy until the first pass";
}

TEST_F(NetMonitor, APingPassShowsEachStationsState) {
  // Loopback addresses serve as names, so they resolve without a name server and the IP column
  // must repeat them.
  MODULE1::SaveSett("MiNombre", "127.0.0.21");
  MODULE1::SaveSett("SlaveName1", "127.0.0.22");
  // The top-level name "invalid" is reserved and never resolves, so this station gets no echo and
  // is missing from `pinged`.
  MODULE1::SaveSett("SlaveName2", "no-such-station.invalid");
  MODULE1::SaveSett("SlaveName5", "127.0.0.23");
  answerBy({{"127.0.0.21", {Ping::kSuccess, 7}}, {"127.0.0.23", {Ping::kDestHostUnreachable, 3}}}, 500);
  FrmNetMon monitor;
  monitor.Ping_All();
  EXPECT_EQ(pinged, (QStringList{"127.0.0.21", "127.0.0.22", "127.0.0.23"})) << "in row order, named rows only";
  EXPECT_EQ(payloads.value(0), QByteArray(30, ' '));
  EXPECT_EQ(row(monitor, 1), (QStringList{"", "127.0.0.21", "127.0.0.21", "7", "Conectado", "ip success", " "}));
  EXPECT_EQ(row(monitor, 2), (QStringList{"1", "127.0.0.22", "127.0.0.22", "500", "No Responde", "ip req timed out", " "}));
  // No echo went out, so the time stays 0 and the address empty.
  EXPECT_EQ(row(monitor, 3),
            (QStringList{"2", "no-such-station.invalid", "", "0", "Ausente", "inet_addr: bad IP format", " "}));
  EXPECT_EQ(row(monitor, 6),
            (QStringList{"5", "127.0.0.23", "127.0.0.23", "3", "Problema", "ip dest host unreachable", " "}));
  EXPECT_EQ(row(monitor, 4), (QStringList{"3", "", "", "", "", "", ""})) << "an empty row is never pinged";
  EXPECT_TRUE(monitor.Command1[0]->isEnabled());
  EXPECT_TRUE(monitor.Command1[2]->isEnabled());
  EXPECT_EQ(monitor.cursor().shape(), Qt::ArrowCursor) << "the pointer is back to normal";
}

TEST_F(NetMonitor, TheEchoTestTimesTheAnswer) {
  MODULE1::SaveSett("SlaveName1", "Caja 2");
  openMaster();
  // The master must already be listening when the station joins.
  auto caja2 = join("Caja 2");
  FrmNetMon monitor;
  monitor.Combo1->setCurrentIndex(0);
  // The station answers as the dispatcher reports it, 120 ms after the send.
  QTimer station;
  QObject::connect(&station, &QTimer::timeout, [&] {
    // Runs inside the wait of Command2_Click and looks every 5 ms until the record has arrived.
    if (!caja2->Words().contains("EchoMsg")) return;
    // Stopped before anything else: the word stays in the records, so another tick would add 120
    // ms more and answer twice.
    station.stop();
    EXPECT_FALSE(monitor.Frame1->isEnabled()) << "no second test while one waits";
    EXPECT_EQ(monitor.Label3->text(), ">>");
    // The clock moves before the answer is reported, which makes the measured time exactly 120.
    Clock::Advance(120);
    FrmNetMon::EchoAnswered();
  });
  station.start(5);
  monitor.Command2_Click();
  ASSERT_EQ(caja2->records.size(), 1);
  EXPECT_EQ(caja2->records[0].bytes, NetPeer::Record("EchoMsg", "Master", "Caja 2"));
  EXPECT_EQ(monitor.Label3->text(), "Ok.");
  EXPECT_EQ(monitor.Command2->toolTip(), "Respuesta en 120 milisecs.");
  EXPECT_TRUE(monitor.Frame1->isEnabled());
  EXPECT_TRUE(monitor.Timer1->isActive());

  // The indicator blinks for six ticks and ends in view, empty.
  QList<bool> hidden;
  for (int tick = 0; tick < 6; ++tick) {
    // Called directly, so the blinking does not depend on the timer's real interval.
    monitor.Timer1_Timer();
    hidden << monitor.Label3->isHidden();
  }
  EXPECT_EQ(hidden, (QList<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(monitor.Label3->text(), "");
  EXPECT_FALSE(monitor.Timer1->isActive());
}

TEST_F(NetMonitor, AnEchoWithoutAnswerEndsAfterFiveSeconds) {
  // Caja 9 is registered in the settings but never joins, so nobody answers.
  MODULE1::SaveSett("SlaveName1", "Caja 9");
  openMaster();
  FrmNetMon monitor;
  monitor.Combo1->setCurrentIndex(0);
  QTimer seconds;  // the clock runs a second each turn of the wait
  QObject::connect(&seconds, &QTimer::timeout, [] { Clock::Advance(1000); });
  seconds.start(5);
  const QDateTime sent = Clock::Now();
  monitor.Command2_Click();
  seconds.stop();
  // In steps of 1000 ms the first time past 5000 is 6000; the upper bound leaves room for one more
  // tick.
  EXPECT_GT(sent.msecsTo(Clock::Now()), 5000);
  EXPECT_LE(sent.msecsTo(Clock::Now()), 7000);
  EXPECT_EQ(monitor.Label3->text(), "SR");
  EXPECT_EQ(monitor.Command2->toolTip(), "Sin respuesta.");

  FrmNetMon::EchoAnswered();  // too late: only the indicator changes
  EXPECT_EQ(monitor.Label3->text(), "Ok.");
  EXPECT_EQ(monitor.Command2->toolTip(), "Sin respuesta.");
}

TEST_F(NetMonitor, TheCableChartComesAndGoes) {
  FrmNetMon monitor;
  for (int shown = 0; shown < 2; ++shown) {
    monitor.Command1_Click(2);
    EXPECT_FALSE(monitor.Picture1->isHidden());
    EXPECT_FALSE(monitor.Grd->isEnabled());
    for (QPushButton* button : monitor.Command1) EXPECT_FALSE(button->isEnabled());
    ASSERT_EQ(monitor.Grd1->columnCount(), 4);
    QStringList headers;
    for (int col = 0; col < 4; ++col) headers << monitor.Grd1->horizontalHeaderItem(col)->text();
    EXPECT_EQ(headers, (QStringList{"C1", "Color", "Cruzado", "Directo"}));
    ASSERT_EQ(monitor.Grd1->rowCount(), 8) << "shown again, the chart holds its eight pins once";
    // Items count from 0, so row 2 is pin 3: it goes to 1 in the crossed cable and to 3 in the
    // straight one.
    const QStringList third = {monitor.Grd1->item(2, 0)->text(), monitor.Grd1->item(2, 1)->text(),
                               monitor.Grd1->item(2, 2)->text(), monitor.Grd1->item(2, 3)->text()};
    EXPECT_EQ(third, (QStringList{"3", "Blanco/Verde", "1", "3"}));
    EXPECT_EQ(monitor.Grd1->item(6, 1)->text(), QString::fromUtf8("Blanco/Marrón"));
    EXPECT_EQ(monitor.Grd1->item(7, 2)->text(), "5");

    // The two rounds close the chart differently: Esc on its grid, then an ordinary letter on the
    // picture.
    if (shown == 0)
      QTest::keyClick(monitor.Grd1, Qt::Key_Escape);
    else
      QTest::keyClick(monitor.Picture1, Qt::Key_A);
    EXPECT_TRUE(monitor.Picture1->isHidden());
    EXPECT_TRUE(monitor.Grd->isEnabled());
    for (QPushButton* button : monitor.Command1) EXPECT_TRUE(button->isEnabled());
  }
}

TEST_F(NetMonitor, EscClosesTheChartFirstAndThenTheWindow) {
  auto* monitor = new FrmNetMon(&main);
  monitor->Command1_Click(2);
  QTest::keyClick(monitor, Qt::Key_Escape);
  EXPECT_TRUE(monitor->Picture1->isHidden());
  EXPECT_EQ(loaded(), monitor);
  // This second Esc unloads the window, so afterwards only the registry is asked and `monitor` is
  // not used again.
  QTest::keyClick(monitor, Qt::Key_Escape);
  EXPECT_EQ(loaded(), nullptr);
}

TEST_F(NetMonitor, AnAnswerLoadsTheWindowUnshownAndTheMenuShowsThatWindow) {
  FrmNetMon::EchoAnswered();
  FrmNetMon* monitor = loaded();
  ASSERT_NE(monitor, nullptr);
  EXPECT_FALSE(monitor->isVisible());
  EXPECT_EQ(monitor->Label3->text(), "Ok.");

  main.AddNetWindowItems();
  QAction* item = main.findChild<QAction*>("mnuSistema_14");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Monitor de Red");
  EXPECT_TRUE(main.mnuMain[4]->actions().contains(item));
  QWidget* shown = nullptr;
  Qt::CursorShape pointer = Qt::ArrowCursor;
  // Set before the trigger, because the handler acts while the window is being shown. The
  // pointer's shape has to be read in here, as it is restored by the time trigger returns.
  Modal::SetHandler("FrmNetMon", [&](QWidget& form) {
    shown = &form;
    pointer = main.cursor().shape();
    static_cast<FrmNetMon&>(form).Command1_Click(1);
  });
  item->trigger();
  // Only the two addresses are compared; the window is already unloaded here.
  EXPECT_EQ(shown, monitor);
  EXPECT_EQ(pointer, Qt::WaitCursor);
  EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor) << "the sales window's pointer is back to normal";
  EXPECT_EQ(loaded(), nullptr) << "\"Cerrar\" unloads it";
}

}  // namespace
