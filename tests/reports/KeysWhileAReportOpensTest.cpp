// Keys typed after a report or the daily close has begun, while its window is made and
// before it has the keyboard (8 to 40 ms a key, through the window system to the window that
// has the keyboard): they go into the report's window once it has it, as they would had it
// come up at once; those after the window closes go to the sale. A viewer's menu answers
// keys typed at that speed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "support/RunModally.h"
#include "support/FastHands.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

namespace {

struct ReportCase {
  const char* name;
  int menuItem;      // of the reports menu
  const char* form;  // the window it opens
  int interval;      // ms a key
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class KeysWhileAReportOpens : public SaleCloseTest, public ::testing::WithParamInterface<ReportCase> {};

// Escape, typed while the report is made, closes its window; the scan typed after it sells.
TEST_P(KeysWhileAReportOpens, GoIntoItsWindowOnceItHasTheKeyboard) {
  loadFiscal(1);
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  FastHands hands({Qt::Key_Escape, "2112345\n"}, GetParam().interval);
  int shown = 0;
  int leftUp = 0;
  Modal::SetHandler(GetParam().form, [&](QWidget& form) {
    ++shown;
    hands.typeAtOnce(1);  // while the window is made
    hands.start();
    if (RunModally(form, 5000)) ++leftUp;
  });
  main.MnuReportes[GetParam().menuItem]->trigger();

  ASSERT_EQ(shown, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hands.done() && main.Linea == 2; }))
      << "the scan after the report did not sell";
  EXPECT_EQ(leftUp, 0) << "the Escape typed while the report was made did not close it";
  EXPECT_EQ(cell(1, 0), "2112345");
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const QString& s) { return s.endsWith("error.wav"); }), 0)
      << sounds.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, KeysWhileAReportOpens,
                         ::testing::Values(ReportCase{"TheX1", 0, "FrmX1", 8}, ReportCase{"TheX1Slower", 0, "FrmX1", 40},
                                           ReportCase{"TheActivities", 10, "FrmBksp", 20},
                                           ReportCase{"TheAccountMovements", 12, "FrmMovCtaCte", 8},
                                           ReportCase{"TheDailyClosesReport", 3, "FrmX1", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the audit tape viewer, Ctrl+B, Down, Right and P, typed 0 to 20 ms a key, open the
// search menu, its "Buscar" submenu and its "Por producto" item, which asks for the letters
// to look for; Escape then closes the viewer.
class KeysInTheTapeViewersMenu : public SaleCloseTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeysInTheTapeViewersMenu, ReachTheSearchAndEscapeClosesTheViewer) {
  loadFiscal(1);
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  FastHands hands({Qt::CTRL | Qt::Key_B, Qt::Key_Down, Qt::Key_Right, "p", Qt::Key_Escape}, GetParam());
  prompts().expectInputBox("descripción del producto", "");
  int shown = 0;
  bool leftUp = false;
  Modal::SetHandler("FrmCintaTest", [&](QWidget& form) {
    ++shown;
    QTimer look;  // the cashier types once the viewer has the keyboard
    QObject::connect(&look, &QTimer::timeout, &form, [&] {
      if (QApplication::activeWindow() != &form) return;
      look.stop();
      hands.start();
    });
    look.start(1);
    leftUp = RunModally(form, 5000);
  });
  main.MnuReportes[13]->trigger();

  ASSERT_EQ(shown, 1);
  EXPECT_TRUE(hands.done());
  EXPECT_FALSE(leftUp) << "the Escape did not close the viewer";
  EXPECT_TRUE(prompts().allAnswered()) << "\"Por producto\" asked nothing";
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Typed, KeysInTheTapeViewersMenu, ::testing::Values(0, 8, 20),
                         [](const auto& info) { return "Every" + std::to_string(info.param) + "ms"; });

// The whole search typed in one burst as the viewer is asked for, with no wait between the
// keys, as the keyboard's queue holds them all before the till has taken the first: Alt+I
// and C open the viewer, Ctrl+B, Down, Right and P ask for a product, "xyz" and Enter look
// for a text the tape does not hold. The search ends with its question, brought up by a key
// the till held and gave back; the Enter typed to it answers it (look again from the end),
// the Enter typed to the message after that closes it, Escape closes the viewer and a scan
// sells at the sales window. Every key goes through the window system to the window that
// has the keyboard; every window the keys leave up is closed once the test's patience is out.
class KeysInABurstAsTheTapeViewerOpens : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    Prompt::SetHandler(nullptr);  // the real input box and messages
  }
  void TearDown() override {
    Prompt::SetHandler(&TestEnvironment::prompts());
    SaleCloseTest::TearDown();
  }
};

TEST_F(KeysInABurstAsTheTapeViewerOpens, ReachTheSearchAndItsQuestionTakesTheAnswerTypedToIt) {
  loadFiscal(1);
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  bool viewerLeftUp = false;
  Modal::SetHandler("FrmCintaTest", [&](QWidget& form) { viewerLeftUp = RunModally(form, 30000); });

  // What the user has seen and done, in order; each step waits for what the screen shows.
  enum Step { Question, Concluded, Viewer, Scan, Done } step = Question;
  QStringList seen;
  const auto boxUp = [](const char* text) {
    const auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
    return box && box->text().startsWith(QString::fromUtf8(text)) ? box->windowHandle() : nullptr;
  };
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (QWindow* box = step == Question ? boxUp("Se ha terminado de buscar en la cinta testigo") : nullptr) {
      seen << "question";
      QueueKeyThroughTheWindowSystem(box, Qt::Key_Return, {}, QStringLiteral("\r"));
      step = Concluded;
    } else if (QWindow* box = step == Concluded ? boxUp("La búsqueda ha concluído") : nullptr) {
      seen << "concluded";
      QueueKeyThroughTheWindowSystem(box, Qt::Key_Return, {}, QStringLiteral("\r"));
      step = Viewer;
    } else if (QWidget* active = QApplication::activeWindow();
               step == Viewer && active && active->inherits("FrmCintaTest") && !QApplication::activePopupWidget()) {
      seen << "viewer";
      QueueKeyThroughTheWindowSystem(active->windowHandle(), Qt::Key_Escape);
      step = Scan;
    } else if (step == Scan && QApplication::activeWindow() == &main && !QApplication::activeModalWidget()) {
      seen << "sales window";
      QueueKeysThroughTheWindowSystem(main.windowHandle(), QStringLiteral("2112345\r"));
      step = Done;
    }
  });
  user.start(10);
  // Once the patience is out, every window the keys left up is closed, the innermost first:
  // the test ends on what it reads, never held by a window that takes no key.
  QTimer patience;
  patience.setSingleShot(true);
  QTimer closer;
  QObject::connect(&patience, &QTimer::timeout, [&] {
    user.stop();
    closer.start(50);
  });
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    else if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  patience.start(20000);

  QWindow* window = main.windowHandle();
  QueueKeyThroughTheWindowSystem(window, Qt::Key_I, Qt::AltModifier, QStringLiteral("i"));
  QueueKeyThroughTheWindowSystem(window, Qt::Key_C, {}, QStringLiteral("c"));
  QueueKeyThroughTheWindowSystem(window, Qt::Key_B, Qt::ControlModifier, QString(QChar(2)));
  QueueKeyThroughTheWindowSystem(window, Qt::Key_Down);
  QueueKeyThroughTheWindowSystem(window, Qt::Key_Right);
  QueueKeysThroughTheWindowSystem(window, QStringLiteral("pxyz\r"));

  ASSERT_TRUE(QTest::qWaitFor([&] { return (step == Done && main.Linea == 2) || closer.isActive(); }, 40000));
  EXPECT_EQ(seen.join(", "), "question, concluded, viewer, sales window")
      << "what came up and took its key before the test's patience was out";
  EXPECT_FALSE(viewerLeftUp) << "the Escape did not close the viewer";
  EXPECT_EQ(main.Linea, 2) << "the scan after the viewer did not sell";
  EXPECT_EQ(cell(1, 0), "2112345");
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const QString& s) { return s.endsWith("error.wav"); }), 0)
      << sounds.join(", ").toStdString();
}

}  // namespace
