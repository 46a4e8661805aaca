// A window that cannot be made as small as the screen scrolls its controls, each coming into
// view as it takes the keyboard; a window is as wide as its title; a window placed by its
// size goes there at the size it shows at, its frame where it was placed as a window manager
// draws it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "platform/ModChangeRes.h"
#include "platform/ScreenFit.h"
#include "support/ScaledScreen.h"

namespace {

QRect room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Where the button shows inside its window.
QRect placeInWindow(const QPushButton& button) {
  return {button.mapTo(button.window(), QPoint(0, 0)), button.size()};
}

struct TallCase {
  const char* name;
  // A dialog twice the screen's height, its "Iniciar" button at the foot.
  std::function<QDialog*()> make;
};

void PrintTo(const TallCase& c, std::ostream* os) { *os << c.name; }

QDialog* placedByHand() {
  auto* dialog = new QDialog;
  dialog->setFixedSize(300, 2 * room().height());
  auto* top = new QPushButton(QStringLiteral("Cancelar"), dialog);
  top->setObjectName(QStringLiteral("top"));
  top->setGeometry(10, 10, 100, 25);
  auto* foot = new QPushButton(QStringLiteral("Iniciar"), dialog);
  foot->setObjectName(QStringLiteral("foot"));
  foot->setGeometry(10, dialog->height() - 40, 100, 25);
  auto* hidden = new QLabel(QStringLiteral("oculto"), dialog);
  hidden->setObjectName(QStringLiteral("hidden"));
  hidden->hide();
  return dialog;
}

QDialog* laidOut() {
  auto* dialog = new QDialog;
  auto* layout = new QVBoxLayout(dialog);
  auto* top = new QPushButton(QStringLiteral("Cancelar"), dialog);
  top->setObjectName(QStringLiteral("top"));
  layout->addWidget(top);
  auto* tall = new QLabel(QStringLiteral("lista"), dialog);
  tall->setFixedHeight(2 * room().height());
  layout->addWidget(tall);
  auto* foot = new QPushButton(QStringLiteral("Iniciar"), dialog);
  foot->setObjectName(QStringLiteral("foot"));
  layout->addWidget(foot);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  return dialog;
}

class TallDialog : public ::testing::TestWithParam<TallCase> {};

TEST_P(TallDialog, ScrollsItsControlsIntoViewOnTheScreen) {
  std::unique_ptr<QDialog> dialog(GetParam().make());
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  EXPECT_TRUE(room().contains(dialog->frameGeometry())) << "frame height " << dialog->frameGeometry().height();
  auto* top = dialog->findChild<QPushButton*>(QStringLiteral("top"));
  auto* foot = dialog->findChild<QPushButton*>(QStringLiteral("foot"));
  ASSERT_TRUE(top && foot);
  EXPECT_TRUE(top->isVisible());
  EXPECT_TRUE(dialog->rect().contains(placeInWindow(*top))) << "the top shows first";
  foot->setFocus();
  EXPECT_TRUE(dialog->rect().contains(placeInWindow(*foot))) << "the foot comes into view with the keyboard";
  if (auto* hidden = dialog->findChild<QLabel*>(QStringLiteral("hidden"))) {
    EXPECT_FALSE(hidden->isVisible()) << "a hidden control stays hidden";
  }
  dialog->hide();
  dialog->show();
  EXPECT_TRUE(room().contains(dialog->frameGeometry())) << "shown again";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TallDialog,
                         ::testing::Values(TallCase{"PlacedByHand", placedByHand}, TallCase{"LaidOut", laidOut}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenFit, AWindowThatFitsKeepsItsControlsWhereTheyAre) {
  QDialog dialog;
  dialog.setFixedSize(300, 200);
  auto* button = new QPushButton(QStringLiteral("Aceptar"), &dialog);
  button->setGeometry(10, 150, 100, 25);
  dialog.show();
  EXPECT_EQ(button->parentWidget(), &dialog);
  EXPECT_EQ(dialog.size(), QSize(300, 200));
}

TEST(ScreenFit, AWindowIsAsWideAsItsTitle) {
  QDialog dialog;
  dialog.setFixedSize(120, 80);
  dialog.setWindowTitle(QStringLiteral("Pago con Cupones y Tarjetas de Crédito"));
  dialog.show();
  // The window manager draws the title in the desktop's title font, not in the program's.
  QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  bold.setBold(true);
  EXPECT_GT(dialog.width(), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()));
  EXPECT_EQ(dialog.height(), 80);

  QDialog plain;
  plain.setFixedSize(200, 80);
  plain.setWindowTitle(QStringLiteral("Nota"));
  plain.show();
  EXPECT_EQ(plain.size(), QSize(200, 80)) << "a short title changes nothing";
}

// In the middle of the screen, for the size of the whole window.
QPoint middle(const QSize& outer) {
  return room().center() - QPoint(outer.width() / 2, outer.height() / 2);
}

struct PlaceCase {
  const char* name;
  bool movedByItself;
};

class PlacedWindow : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacedWindow, GoesWhereItsPlacementPutsItAtTheSizeItShowsAtUnlessMovedSince) {
  QDialog dialog(nullptr);
  ScreenFit::Place(dialog, middle);  // placed before its size is set, as many windows are
  dialog.setFixedSize(300, 200);
  if (GetParam().movedByItself) dialog.move(room().topLeft() + QPoint(5, 7));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QPoint expected = GetParam().movedByItself ? room().topLeft() + QPoint(5, 7) : middle(dialog.frameGeometry().size());
  EXPECT_EQ(dialog.frameGeometry().topLeft(), expected);
  dialog.hide();
  dialog.setFixedSize(400, 100);
  dialog.show();
  const QPoint again = GetParam().movedByItself ? expected : middle(dialog.frameGeometry().size());
  EXPECT_EQ(dialog.frameGeometry().topLeft(), again) << "shown again at another size";
}

INSTANTIATE_TEST_SUITE_P(Windows, PlacedWindow,
                         ::testing::Values(PlaceCase{"LeftWhereItWasPut", false}, PlaceCase{"MovedByItself", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Placed before the window manager has framed it, as a window is placed while it is made or
// as it shows: the frame it draws lies where a title bar and borders of the usual size were
// reckoned (30 and 4 pixels), never further down, whatever size it turns out to be.
TEST(FramePlacement, AWindowPlacedBeforeItIsFramedHasItsFrameWherePlaced) {
  const QPoint point = room().topLeft() + QPoint(40, 50);
  const QSize reckoned(8, 34);
  struct Case {
    const char* name;
    const char* title;
    std::function<QPoint(const QSize&)> place;
  };
  const QList<Case> cases = {
      {"at a point", "Nota", [&](const QSize&) { return point; }},
      {"at a point, made as wide as its title as it shows", "Pago con Cupones y Tarjetas de Crédito y Cheques",
       [&](const QSize&) { return point; }},
      {"at the foot of the screen", "Nota",
       [&](const QSize& outer) { return QPoint(point.x(), room().bottom() + 1 - outer.height()); }},
  };
  for (const Case& c : cases) {
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    dialog.setWindowTitle(QString::fromUtf8(c.title));
    ScreenFit::Place(dialog, c.place);
    dialog.show();
    ScaledScreen::WaitUntilPlaced(dialog);
    const QRect frame = dialog.frameGeometry();
    const QRect placed(c.place(dialog.size() + reckoned), dialog.size() + reckoned);
    EXPECT_TRUE(placed.contains(frame) && room().contains(frame))
        << c.name << ": frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << ", placed at " << placed.x() << "," << placed.y() << " on a screen of " << room().height();
  }
}

// Without a window manager, on a real X display.
TEST(FramePlacementOnAnXDisplay, WithoutAWindowManager) {
  ScaledScreen::RunOnXDisplay(QSize(800, 600), QStringLiteral("FramePlacement.*"));
}

// A window under a window manager, on the display: made, placed, shown.
struct FramedCase {
  const char* name;
  std::function<void(QDialog&)> make;
  // Where its frame must lie on the display, in the display's pixels; the display's whole
  // when only that matters.
  std::function<QRect(const QSize& frame, const QSize& display)> lies;
};

QRect wholeDisplay(const QSize&, const QSize& display) { return QRect(QPoint(0, 0), display); }

// The window's frame as the display shows it once its window manager framed it and the
// program placed it by that frame: where it must lie; the frame last seen otherwise.
QString framedFault(QDialog& dialog, const FramedCase& c) {
  const QSize display = ScaledScreen::DisplaySize();
  QRect frame;
  const auto lies = [&] {
    frame = ScaledScreen::FrameOnDisplay(dialog);
    return !frame.isEmpty() && c.lies(frame.size(), display).contains(frame);
  };
  if (QTest::qWaitFor(lies, 30000)) return {};
  const QRect wanted = c.lies(frame.size(), display);
  return QStringLiteral("%1: frame %2,%3 %4x%5, not within %6,%7 %8x%9 on a display of %10x%11")
      .arg(QString::fromUtf8(c.name))
      .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
      .arg(wanted.x()).arg(wanted.y()).arg(wanted.width()).arg(wanted.height())
      .arg(display.width()).arg(display.height());
}

// Each window's frame lies on the display where the program placed it and whole, by the frame
// the window manager draws, whatever the program's scale; a window that grows once it shows
// stays whole; a maximised one covers the screen, its title bar at the top.
void checkFramedWindows() {
  const double ratio = qApp->devicePixelRatio();
  const auto device = [ratio](const QPoint& point) { return (QPointF(point) * ratio).toPoint(); };
  const QPoint point(40, 50);
  // Within a pixel of the program's pixels' place.
  const auto near = [](const QPoint& at, const QSize& frame) { return QRect(at - QPoint(1, 1), frame + QSize(2, 2)); };
  const QList<FramedCase> cases = {
      {"placed at a point",
       [&](QDialog& d) { ScreenFit::Place(d, [&](const QSize&) { return room().topLeft() + point; }); },
       [&](const QSize& frame, const QSize&) { return near(device(room().topLeft() + point), frame); }},
      {"placed at the foot of the screen",
       [](QDialog& d) {
         ScreenFit::Place(d, [](const QSize& outer) { return QPoint(room().left() + 40, room().bottom() + 1 - outer.height()); });
       },
       [](const QSize& frame, const QSize& display) {
         return QRect(0, display.height() - frame.height() - 1, display.width(), frame.height() + 1);
       }},
      {"as tall as the screen, in its middle",
       [](QDialog& d) {
         d.setFixedSize(300, room().height());
         ScreenFit::Place(d, middle);
       },
       wholeDisplay},
      {"moved by itself to the corner before it shows",
       [](QDialog& d) { d.move(room().topLeft()); },
       [&](const QSize& frame, const QSize&) { return near(device(room().topLeft()), frame); }},
      {"growing at the foot of the screen once shown",
       [](QDialog& d) {
         ScreenFit::Place(d, [](const QSize& outer) { return QPoint(room().left() + 40, room().bottom() + 1 - outer.height()); });
         QTimer::singleShot(0, &d, [&d] { d.setFixedSize(200, 160); });
       },
       wholeDisplay},
  };
  for (const FramedCase& c : cases) {
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    dialog.setWindowTitle(QStringLiteral("Nota"));
    c.make(dialog);
    dialog.show();
    const QString fault = framedFault(dialog, c);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
  }
  QMainWindow maximised;
  maximised.resize(room().size());
  maximised.setWindowTitle(QStringLiteral("Opciones"));
  maximised.showMaximized();
  QRect frame;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        frame = ScaledScreen::FrameOnDisplay(maximised);
        return frame == QRect(QPoint(0, 0), ScaledScreen::DisplaySize());
      },
      30000))
      << "maximised: frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

struct FramedRun {
  const char* name;
  QSize display;
  bool scaled;
};

class FramedWindow : public ::testing::TestWithParam<FramedRun> {};

// Runs in a process of its own, on the display the parent test gives it.
TEST_P(FramedWindow, LiesWhereItWasPlacedAndWholeByTheFrameItGot) {
  if (ScaledScreen::DisplaySize().isEmpty()) GTEST_SKIP() << "run under a window manager by FramedWindows";
  if (GetParam().scaled) {
    ModChangeRes::SetDisplay(nullptr, nullptr);  // the screen itself, scaled for real
    ASSERT_TRUE(ModChangeRes::ChangeResolution(640, 480));
  }
  checkFramedWindows();
  if (GetParam().scaled) ModChangeRes::ChangeResolution(int16_t(GetParam().display.width()), int16_t(GetParam().display.height()));
}

const FramedRun kFramedRuns[] = {{"Scaled800x600", {800, 600}, true},
                                 {"Scaled1366x768", {1366, 768}, true},
                                 {"Unscaled1024x768", {1024, 768}, false}};

INSTANTIATE_TEST_SUITE_P(Displays, FramedWindow, ::testing::ValuesIn(kFramedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

class FramedWindows : public ::testing::TestWithParam<FramedRun> {};

TEST_P(FramedWindows, UnderOpenbox) {
  ScaledScreen::RunOnXDisplay(GetParam().display, QStringLiteral("Displays/FramedWindow.*/") + QString::fromUtf8(GetParam().name),
                              ScaledScreen::WindowManager::Openbox);
}

INSTANTIATE_TEST_SUITE_P(Displays, FramedWindows, ::testing::ValuesIn(kFramedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
