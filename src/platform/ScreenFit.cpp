#include "platform/ScreenFit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QtMath>
#include <algorithm>
// Whether Qt holds a window's place as its frame's: the public interface does not tell.
#include <private/qwidget_p.h>

namespace ScreenFit {
namespace {

const QString kAreaName = QStringLiteral("ScreenFitArea");

// The frame a window manager draws round a window is known once it has shown the window;
// before, a title bar and borders of the usual size are reckoned, in the screen's pixels.
QMargins knownFrame(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

QMargins frameOf(const QWidget& window) {
  const QMargins known = knownFrame(window);
  if (!known.isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint) ||
      QGuiApplication::platformName() == QLatin1String("offscreen"))
    return known;
  constexpr int kBorder = 4, kTitleBar = 30;
  const double ratio = window.devicePixelRatioF();
  const int border = qCeil(kBorder / ratio);
  return {border, qCeil(kTitleBar / ratio), border, border};
}

QSize framing(const QMargins& frame) { return {frame.left() + frame.right(), frame.top() + frame.bottom()}; }

const QString kPlacementName = QStringLiteral("ScreenFitPlacement");

// Where a window goes by its size, and the place it gave the window last: its frame there,
// and its client area within the frame as it was then known or reckoned.
class Placement : public QObject {
 public:
  Placement(QWidget& window, std::function<QPoint(const QSize&)> place)
      : QObject(&window), place_(std::move(place)) {
    setObjectName(kPlacementName);
  }
  QPoint at(const QSize& outer) const { return place_(outer); }
  // Also when the frame became known since, and the window manager set the client area in it.
  bool stillHolds(const QWidget& window, const QPoint& frameNow) const {
    return frameNow == frame_ || window.geometry().topLeft() == client_;
  }
  void gave(const QWidget& window, const QPoint& frame) {
    frame_ = frame;
    client_ = window.geometry().topLeft();
  }

 private:
  std::function<QPoint(const QSize&)> place_;
  QPoint frame_;
  QPoint client_;
};

// Whether Qt still holds the window's place as its frame's, to be given to the window
// manager as such: a window moved before it was made, and not since.
bool placedByFrame(QWidget& window) {
  const QTLWExtra* top = QWidgetPrivate::get(&window)->maybeTopData();
  return top && top->posIncludesFrame;
}

// Where the window's frame begins: a frame only reckoned lies round the client area, where
// the window manager will draw it, unless Qt holds the place as the frame's.
QPoint frameAt(QWidget& window, const QMargins& frame) {
  if (frame == knownFrame(window) || placedByFrame(window)) return window.pos();
  return window.geometry().topLeft() - QPoint(frame.left(), frame.top());
}

// Moves the window's frame to `at`. Qt places a window by its frame before it is made, and
// once it is framed. Made and not framed yet (as while it shows), Qt may give the window
// manager its place either way, and by its client area whenever the scaled place rounds
// otherwise than the window's: the client area goes, by itself, where the window manager
// will put it inside the frame reckoned, so that the title bar comes there too. A window
// Qt holds by its frame is moved off and back, for Qt to take a place that does not change
// as the client area's.
void moveFrameTo(QWidget& window, const QMargins& frame, const QPoint& at) {
  if (frame == knownFrame(window) || !window.testAttribute(Qt::WA_WState_Created)) {
    if (at != window.pos()) window.move(at);
    return;
  }
  const QPoint client = at + QPoint(frame.left(), frame.top());
  if (client == window.geometry().topLeft() && placedByFrame(window)) window.move(client + QPoint(1, 0));
  if (client != window.geometry().topLeft() || placedByFrame(window)) window.move(client);
}

// The title bar holds the window's title whole: the title in the desktop's bold title font,
// which the window manager draws it in (wider than the program's own small font), besides
// its icon, buttons and padding, reckoned in the screen's pixels.
int titleWidth(const QWidget& window) {
  if (window.windowTitle().isEmpty() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return 0;
  QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  bold.setBold(true);
  constexpr int kIconButtonsAndPadding = 120;
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + qCeil(kIconButtonsAndPadding / window.devicePixelRatioF());
}

// The least size of the window's face: what its layout needs, or, laid out by hand, the
// place of its controls.
QSize leastSize(const QWidget& window) {
  QSize least = window.minimumSize();
  if (const QLayout* layout = window.layout()) return least.expandedTo(layout->totalMinimumSize());
  const QRect controls = window.childrenRect();
  return least.expandedTo(QSize(controls.right() + 1, controls.bottom() + 1));
}

// The window's controls go, at their size and place, onto a page that scrolls in the
// window; the window itself can then be as small as the screen needs.
void scrollFace(QWidget& window) {
  const QSize design = window.size();
  QList<QPair<QWidget*, bool>> controls;  // and whether each shows
  for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!control->isWindow()) controls.append({control, control->isVisibleTo(&window)});
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ScreenFitPage"));
  // The layout first: it takes its controls along, where a control leaving the window
  // alone would leave the layout.
  if (QLayout* layout = window.layout()) {
    page->setLayout(layout);
    layout->activate();
  } else {
    page->setMinimumSize(design);
  }
  for (const auto& [control, shown] : controls) {
    if (control->parentWidget() != page) {
      const QRect place = control->geometry();
      control->setParent(page);
      control->setGeometry(place);
    }
    if (!shown) control->hide();
  }
  auto* area = new QScrollArea;
  area->setObjectName(kAreaName);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->viewport()->setAutoFillBackground(false);  // the window's own face shows through
  area->setWidget(page);
  window.setMinimumSize(0, 0);
  // Its whole width and the scroll bar beside it, where the screen has the room.
  window.setMaximumSize(design + QSize(area->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0));
  auto* face = new QVBoxLayout(&window);
  face->setContentsMargins(0, 0, 0, 0);
  face->addWidget(area);
  area->show();
}

void scrollIntoView(QWidget* focused) {
  for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w); area && area->objectName() == kAreaName) {
      area->ensureWidgetVisible(focused);
      return;
    }
}

}  // namespace

void KeepWhole(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QMargins frame = frameOf(window);
  const QSize most = room.size() - framing(frame);
  const int titled = std::min(titleWidth(window), most.width());
  if (window.width() < titled) {
    window.setMaximumWidth(std::max(window.maximumWidth(), titled));
    window.setMinimumWidth(titled);
  }
  if (window.width() > most.width() || window.height() > most.height()) {
    const QSize least = leastSize(window);
    const bool scrolls = window.findChild<QScrollArea*>(kAreaName, Qt::FindDirectChildrenOnly);
    if (scrolls || least.width() > most.width() || least.height() > most.height()) {
      if (!scrolls) scrollFace(window);
      window.resize(window.maximumSize().boundedTo(most));
    } else {
      window.resize(window.size().boundedTo(most));
    }
  }
  auto* placement = window.findChild<Placement*>(kPlacementName, Qt::FindDirectChildrenOnly);
  if (placement && !placement->stillHolds(window, frameAt(window, frame))) {
    delete placement;  // moved since: its own place now
    placement = nullptr;
  }
  const QSize outer = window.size() + framing(frame);
  const QPoint wanted = placement ? placement->at(outer) : frameAt(window, frame);
  const QPoint at(std::max(room.left(), std::min(wanted.x(), room.right() + 1 - outer.width())),
                  std::max(room.top(), std::min(wanted.y(), room.bottom() + 1 - outer.height())));
  // A window Qt holds by its frame is placed anew, by its client area, while it shows.
  if (placement || at != wanted || placedByFrame(window)) moveFrameTo(window, frame, at);
  if (placement) placement->gave(window, at);
}

void Place(QWidget& window, std::function<QPoint(const QSize& outer)> place) {
  delete window.findChild<Placement*>(kPlacementName, Qt::FindDirectChildrenOnly);
  auto* placement = new Placement(window, std::move(place));
  const QMargins frame = frameOf(window);
  const QPoint at = placement->at(window.size() + framing(frame));
  moveFrameTo(window, frame, at);
  placement->gave(window, at);
  if (window.isVisible()) KeepWhole(window);
}

void Install() { QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { scrollIntoView(now); }); }

}  // namespace ScreenFit
