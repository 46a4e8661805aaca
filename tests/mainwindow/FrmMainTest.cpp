/*
 * Checks the sales window's state right after construction: geometry, captions, fonts, menus,
 * timers, sockets and calendars. Most tests run on a fixture that builds a new FrmMain each time,
 * look controls up by object name or reach them through the window's members, and compare them
 * with tables of design values. Positions are compared in twips after both sides have been rounded
 * to pixels. Two tests at the end build their own window instead, one because it must outlive the
 * window, the other to drive a menu item. The window also shares global state with the tests:
 * WindowRegistry, TcpNetHooks, M1 and the Modal handlers.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "controls/LedOption.h"
#include "core/DataControl.h"
#include "core/ErrorLog.h"
#include "windows/KeyboardHelp.h"
#include "core/Module1State.h"
#include "windows/frmhelp.h"
#include "platform/Modal.h"
#include "core/Twips.h"
#include "fiscal/PrintServerLink.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"

namespace {

class FrmMainTest : public VendalTest {
 protected:
  // Geometry is relative to the control's parent, not to the window. An unknown name gives a null
  // rectangle, so a comparison with a real design position fails instead of crashing on a null
  // pointer.
  QRect twipsRect(const char* name) const {
    const auto* control = main.findChild<QWidget*>(QString::fromLatin1(name));
    if (!control) return {};
    const QRect g = control->geometry();
    return {twips(g.x()), twips(g.y()), twips(g.width()), twips(g.height())};
  }

  // Being a member, the window is built after the VendalTest constructor has run but before SetUp,
  // and it is destroyed after TearDown, so each test starts from an untouched window.
  FrmMain main;
};

// The window is never shown here; grab() renders it off screen, so the size and background colour
// can be read from the image.
TEST_F(FrmMainTest, TheSalesWindowIs640By480WithARedBackground) {
  EXPECT_EQ(main.size(), QSize(640, 480));
  EXPECT_EQ(main.minimumSize(), main.maximumSize()) << "a fixed border";
  EXPECT_TRUE(main.windowTitle().isEmpty());
  EXPECT_EQ(main.font().family(), "MS Sans Serif");
  EXPECT_TRUE(main.font().bold());
  const QImage shot = main.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), QSize(640, 480));
  // Between the total area and the item count nothing covers the window.
  const QPoint gap = main.centralWidget()->mapTo(&main, QPoint(px(4657), px(400)));
  // The point lies in the gap between two panels: SSPanel1_0 ends at 75 + 4560 = 4635 twips and
  // SSPanel1_1 starts at 4680, so 4657 falls between them. It is mapped from the central widget
  // because the image covers the whole window, menu bar included.
  EXPECT_EQ(shot.pixelColor(gap), QColor(255, 0, 0));
}

// The fixture creates the window directly, so Instance() has to hand back that same object and not
// a second one. The addresses are compared for this reason.
TEST_F(FrmMainTest, ItIsTheOneSalesWindowOfTheRun) {
  EXPECT_TRUE(WindowRegistry::IsLoaded(&main));
  EXPECT_EQ(&FrmMain::Instance(), &main);
  EXPECT_EQ(WindowRegistry::Find("FrmMain"), &main);
}

TEST_F(FrmMainTest, AtDesignTheSaleIsEmpty) {
  const std::pair<const char*, const char*> captions[] = {
      {"LblTotal", "0.00"}, {"LblItems", "0"},    {"Lbl_0", "00:00"},      {"LblTable_0", "0"},
      {"LblTable_1", "0"},  {"LblSbtl", "TOTAL"}, {"Lbl_1", "# Ticket"},   {"Lbl_2", "Fecha"},
      {"Lbl_3", "Neg"},     {"Lbl_4", "Stk"},     {"LblLastPrint", "0.00"}, {"LblTimeOut", "0.00"},
      {"SSPanel2_0", "x"},  {"SSPanel2_1", "Items"}, {"Label1", "10"},      {"Label3", "●"},
      {"SSPrinterMsg", "IMPRESORA FISCAL SIN PAPEL !"}, {"PanelBanner", "2"}};
  for (const auto& [name, text] : captions) {
    // The lookup matches both type and name, so a control that is no longer a QLabel counts as
    // missing. ASSERT then ends the test before the null pointer is used.
    const auto* label = main.findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_TRUE(label) << name;
    EXPECT_EQ(label->text(), QString::fromUtf8(text)) << name;
  }
  EXPECT_EQ(main.Total, 0);
  EXPECT_EQ(main.Linea, 0);
  EXPECT_TRUE(main.BufferMult.isEmpty());
}

struct Place {
  const char* name;
  QRect rect;  // twips
};

// GoogleTest finds this overload through the parameter's namespace and prints the control's name
// on failure. Without it the message would show the raw bytes of the struct.
void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

class FrmMainLayout : public FrmMainTest, public ::testing::WithParamInterface<Place> {};

TEST_P(FrmMainLayout, TheMainAreasStandWhereTheDesignPutsThem) {
  EXPECT_EQ(twipsRect(GetParam().name), GetParam().rect);
}

// Positions rounded to whole pixels, as they are laid out.
QRect onPixels(int left, int top, int width, int height) {
  // A design value such as the width 2666 need not fall on a whole pixel. Passing it through px
  // and back gives the expected value the same rounding that the laid out control went through, so
  // twipsRect can be compared exactly.
  return {twips(px(left)), twips(px(top)), twips(px(width)), twips(px(height))};
}

// Each rectangle is relative to the control's own parent, which is why VtBanner1 stands at 0, 0.
// Calendar1_2, PctFrontLogo and PanelBanner share the corner 7485, 4845 on purpose of the table,
// so equal coordinates are not duplicate entries. Each entry runs as a test of its own with its
// own window.
INSTANTIATE_TEST_SUITE_P(
    Areas, FrmMainLayout,
    ::testing::Values(Place{"SSPanel1_0", onPixels(75, 60, 4560, 1395)}, Place{"SSPanel1_1", onPixels(4680, 60, 1215, 735)},
                      Place{"SSPanel1_2", onPixels(5940, 60, 3495, 735)}, Place{"SSPanel1_3", onPixels(5100, 840, 4335, 615)},
                      Place{"SSPrinter", onPixels(4680, 840, 375, 615)}, Place{"Factura", onPixels(75, 1500, 7290, 4880)},
                      Place{"Picture1", onPixels(7440, 1500, 1995, 4995)}, Place{"Calendar1_1", onPixels(7485, 3165, 1935, 1650)},
                      Place{"PctBackLblTotal", onPixels(120, 480, 4335, 825)}, Place{"LblSbtl", onPixels(3240, 120, 1215, 285)},
                      Place{"PctBackLblIntro", onPixels(1110, 90, 2955, 450)}, Place{"PctBackLblMult", onPixels(90, 120, 840, 375)},
                      Place{"pctBanner", onPixels(60, 5835, 9375, 580)}, Place{"VtBanner1", onPixels(0, 0, 9315, 525)},
                      Place{"PctThB", onPixels(2880, 4350, 2666, 2000)}, Place{"PctVolume", onPixels(6630, 5760, 735, 615)},
                      Place{"Command1_6", onPixels(810, 420, 915, 315)}, Place{"IconPedido", onPixels(6360, 5325, 720, 720)},
                      Place{"Calendar1_0", onPixels(7485, 1485, 1935, 1650)}, Place{"Calendar1_2", onPixels(7485, 4845, 1935, 1650)},
                      Place{"PctFrontCalendar", onPixels(7470, 1485, 1965, 1665)},
                      Place{"PctFrontLogo", onPixels(7485, 4845, 1965, 1545)}, Place{"PanelBanner", onPixels(7485, 4845, 1935, 975)},
                      Place{"PctTh", onPixels(120, 4350, 2666, 2000)}, Place{"PctThC", onPixels(120, 2160, 1500, 1125)},
                      Place{"SSPrinterMsg", onPixels(2565, 5040, 2415, 675)}, Place{"IconChat", onPixels(180, 5535, 480, 480)},
                      Place{"IconMail", onPixels(840, 5535, 480, 480)}, Place{"IconDebito", onPixels(4440, 5505, 480, 480)},
                      Place{"IconMemo", onPixels(5595, 5325, 720, 720)}, Place{"PctTable", onPixels(3240, 5745, 1155, 495)}));

TEST_F(FrmMainTest, ThePageButtonsStandInTwoRowsAboveTheTables) {
  for (int i = 0; i < 7; ++i) {
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid while twipsRect uses it.
    const QRect place = twipsRect(QStringLiteral("Command1_%1").arg(i).toLatin1().constData());
    // Either row is accepted for a button, and its left position is not checked. A button in the
    // upper row ends at 60 + 315 = 375 twips, 45 above the lower row.
    EXPECT_TRUE(place.y() == twips(px(60)) || place.y() == twips(px(420))) << i;
    EXPECT_EQ(place.size(), QSize(twips(px(i == 6 ? 915 : 375)), twips(px(315)))) << i;
    EXPECT_TRUE(main.Command1[i]->text().isEmpty()) << "pictures, no captions";
  }
}

// One control's expected settings. A nullptr in caption, toolTip or font makes the test skip that
// setting, so an entry states only what matters for its control.
struct DesignSetting {
  const char* name;
  const char* caption;  // nullptr: not checked
  const char* toolTip;
  const char* font;
};

void PrintTo(const DesignSetting& d, std::ostream* os) { *os << d.name; }

class FrmMainDesign : public FrmMainTest, public ::testing::WithParamInterface<DesignSetting> {};

TEST_P(FrmMainDesign, ControlsCarryTheirDesignCaptionsTipsAndFonts) {
  const DesignSetting& d = GetParam();
  const auto* control = main.findChild<QWidget*>(QString::fromLatin1(d.name));
  ASSERT_TRUE(control);
  if (d.caption) {
    // The caption is read through the Qt property system because the listed controls are of
    // different classes; this way the test needs no cast to each of them.
    EXPECT_EQ(control->property("text").toString(), QString::fromUtf8(d.caption));
  }
  if (d.toolTip) {
    EXPECT_EQ(control->toolTip(), QString::fromUtf8(d.toolTip));
  }
  if (d.font) {
    EXPECT_EQ(control->font().family(), QString::fromLatin1(d.font));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FrmMainDesign,
    ::testing::Values(DesignSetting{"OptPrecio2", "SSCheck2", nullptr, nullptr},
                      DesignSetting{"SSCheck1", "Hora", nullptr, nullptr},
                      DesignSetting{"CmdBanner", "Ok", nullptr, nullptr},
                      DesignSetting{"CmdMute", nullptr, "Mute", nullptr},
                      DesignSetting{"PanelBanner", "2", "Click para configurar Banner.", "Wingdings"},
                      DesignSetting{"PanelBanner2", nullptr, nullptr, "Wingdings"},
                      DesignSetting{"SSPanel2_0", "x", nullptr, "Fixedsys"},
                      DesignSetting{"SSPrinterMsg", "IMPRESORA FISCAL SIN PAPEL !", nullptr, "Arial"},
                      DesignSetting{"SSPrinter", "", nullptr, nullptr}));

TEST_F(FrmMainTest, TwentyTableButtonsStandInTwoColumnsOfTen) {
  for (int i = 0; i < 20; ++i) {
    Vendal::VtOption* button = main.VtOption1[i];
    ASSERT_TRUE(button);
    EXPECT_EQ(button->objectName(), QStringLiteral("VtOption1_%1").arg(i));
    EXPECT_EQ(button->parentWidget(), main.Picture1);
    // Even indexes go to the left column and odd ones to the right, and integer division gives the
    // row. Button 7 is in row 3: left 960, top 780 + 420 * 3 = 2040. The last, button 19, has its
    // top at 780 + 420 * 9 = 4560. Positions count from Picture1, the parent.
    const QRect expected(px(i % 2 == 0 ? 60 : 960), px(780 + 420 * (i / 2)), px(855), px(375));
    EXPECT_EQ(button->geometry(), expected) << i;
  }
  // isVisibleTo asks whether the panel would appear if the window were shown. Plain isVisible
  // would be false for any control here, since the window itself is hidden.
  EXPECT_FALSE(main.Picture1->isVisibleTo(&main)) << "the table panel shows in table mode only";
}

TEST_F(FrmMainTest, NoTimerTicksBeforeTheLoad) {
  const std::pair<QTimer*, int> timers[] = {{main.TmrBlend, 25},  {main.tmrCheckNet, 0}, {main.TmrReconnect, 5000},
                                            {main.TmrKey, 0},     {main.TmrCnslt, 4000}};
  for (const auto& [timer, interval] : timers) {
    // An active timer with interval 0 fires on every pass of the event loop, so the two zero
    // entries especially must not be running yet.
    EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    EXPECT_EQ(timer->interval(), interval) << timer->objectName().toStdString();
  }
}

TEST_F(FrmMainTest, TheMenuBarCarriesEightMenusAndTheWindowFourPopups) {
  const QStringList bar = {"&Archivo", "&Funciones", "&Ver", "&Informes", "&Sistema", "&Acceso Directo", "Venta&na", "&Ayuda"};
  const QList<QAction*> actions = main.menuBar()->actions();
  // The sizes must agree before the loop indexes both lists. The loop then ties position i in the
  // bar to mnuMain[i], so reordering the bar means reordering that array too.
  ASSERT_EQ(actions.size(), bar.size());
  for (int i = 0; i < bar.size(); ++i) {
    EXPECT_EQ(actions[i]->text(), bar[i]);
    EXPECT_EQ(actions[i]->menu(), main.mnuMain[i]);
  }
  // Indexes 0 to 7 belong to the menu bar; the popups take 8, 9, 10 and 12 and have no title.
  // Index 11 stays null, so code that walks mnuMain has to allow for a gap.
  for (int popup : {8, 9, 10, 12}) {
    ASSERT_TRUE(main.mnuMain[popup]);
    EXPECT_TRUE(main.mnuMain[popup]->title().isEmpty());
  }
  EXPECT_EQ(main.mnuMain[11], nullptr);
}

TEST_F(FrmMainTest, NoSocketListensOrConnectsBeforeTheLoad) {
  ASSERT_EQ(main.TcpNet.size(), 1);
  EXPECT_EQ(main.TcpNet[0]->state(), QAbstractSocket::UnconnectedState);
  EXPECT_FALSE(main.TcpNetListener->isListening());
  for (QTcpSocket* socket : {&main.tcpClient->Socket(), main.tcpCall, main.tcpCall2})
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
}

TEST_F(FrmMainTest, TheRestartClosesTheNetworkSocketsOfTheWindow) {
  // Port 0 lets the system pick a free port, so the test cannot clash with another listener on the
  // machine.
  ASSERT_TRUE(main.TcpNetListener->listen(QHostAddress::LocalHost, 0));
  ASSERT_TRUE(TcpNetHooks.close);
  EXPECT_EQ(TcpNetHooks.highestIndex(), 0);
  // Closing index 0, the highest one the hooks report, must also stop the listener, not just the
  // socket in TcpNet[0].
  TcpNetHooks.close(0);
  EXPECT_FALSE(main.TcpNetListener->isListening());
}

TEST_F(FrmMainTest, ItsDataControlsAndCalendarsAreThere) {
  EXPECT_EQ(main.DataZ1->RecordSource, "Main");
  for (const char* name : {"DataCompAB", "DataSalesByDate", "DataPluSales", "DataPluSales2", "DataZ1", "DataZ1b", "Data1"})
    EXPECT_TRUE(main.findChild<DataControl*>(QString::fromLatin1(name))) << name;
  for (QCalendarWidget* calendar : main.Calendar1) EXPECT_EQ(calendar->locale().language(), QLocale::Spanish);
}

// The three month calendars of the desk show the seven weekdays and the six weeks of a
// month whole at their design size.
TEST_F(FrmMainTest, TheCalendarsShowEveryWeekdayAndWeekAtTheirDesignSize) {
  // Layouts and item views settle their geometry when shown, so the cell rectangles below are
  // measured on a visible window.
  main.show();
  for (QCalendarWidget* calendar : main.Calendar1) {
    SCOPED_TRACE(calendar->objectName().toStdString());
    // The 1st is a Saturday. With weeks starting on Monday the rows begin on 1, 3, 10, 17, 24 and
    // 31, which makes six; a Sunday start also gives six.
    calendar->setCurrentPage(2026, 8);  // August 2026 spreads over six weeks
    // This is the object name Qt itself gives the calendar's inner table, so the lookup depends on
    // Qt's internals and is asserted before use.
    auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_TRUE(days);
    // Row 0 holds the weekday names, so hiding that header would leave six rows. Showing week
    // numbers would likewise add an eighth column.
    ASSERT_EQ(days->model()->rowCount(), 7) << "the weekdays' row and six weeks";
    ASSERT_EQ(days->model()->columnCount(), 7);
    const QRect shown = days->viewport()->rect();
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        const QModelIndex index = days->model()->index(row, col);
        const QRect cell = days->visualRect(index);
        EXPECT_TRUE(shown.contains(cell)) << "row " << row << " column " << col << " is cut";
        const QString text = index.data().toString();
        // A cell can lie fully inside the viewport and still be too narrow for its text, so the
        // text width is measured separately.
        EXPECT_LE(days->fontMetrics().horizontalAdvance(text), cell.width()) << text.toStdString();
      }
    }
  }
  EXPECT_TRUE(CutTexts(main).isEmpty()) << CutTexts(main).join("\n").toStdString();
}

// Uses no fixture, because the fixture's window would stay alive until the test ends. The inner
// braces destroy this one first, after which the close hook must be empty and the registry must no
// longer find the window.
TEST(FrmMainLifetime, UnloadingTheWindowTakesItsSocketsOutOfTheRestart) {
  { FrmMain main; }
  EXPECT_FALSE(TcpNetHooks.close);
  EXPECT_EQ(WindowRegistry::Find("FrmMain"), nullptr);
}

}  // namespace

TEST(FrmMainKeyHelp, CtrlAShowsTheSalesWindowKeysUnlessTheListsAreLoading) {
  FrmMain main;
  QStringList shownFirstRows;
  // The handler receives the help form when it is opened modally and records the first row's text.
  // The number of recorded entries therefore also counts how often the form came up.
  Modal::SetHandler("frmhelp", [&](QWidget& form) {
    shownFirstRows << static_cast<frmhelp&>(form).lblhelp[0]->text();
  });
  QAction* item = main.findChild<QAction*>("MnuHelp_1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "&Ayuda de Teclado");
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  // The same action is triggered twice, with only this global flag changed in between. The first
  // trigger must record nothing and the second exactly one entry, which shows that the flag alone
  // holds the form back.
  M1.ListsLoading = true;
  item->trigger();
  EXPECT_TRUE(shownFirstRows.isEmpty());
  M1.ListsLoading = false;
  item->trigger();
  ASSERT_EQ(shownFirstRows.size(), 1);
  EXPECT_EQ(shownFirstRows[0], MODULE1::KeyHelpRows("frmmain").value(0).description);
}
