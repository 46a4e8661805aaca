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

#include "platform/WindowFrame.h"

namespace ScreenFit {
namespace {

const QString kAreaName = QStringLiteral("ScreenFitArea");

// The frame round a window: the one the window manager states on the X display, the one Qt
// knows (the platform's own, or none without a window manager), or the one expected until
// the window manager gives one.
struct Frame {
  enum Source { kDisplay, kQt, kExpected };
  QMargins margins;
  Source source = kQt;
};

// The frame Qt has learnt of the window manager's; none before it has.
QMargins qtFrame(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Until the window manager has framed the window, the frame it gave the last window it
// framed is expected, or before any a title bar and borders of the usual size, in the
// screen's pixels.
Frame frameOf(const QWidget& window) {
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
  if (const auto given = WindowFrame::Given(window)) return {*given, Frame::kDisplay};
  if (const QMargins known = qtFrame(window); !known.isNull() || !WindowFrame::Managed()) return {known};
  if (const auto last = WindowFrame::LastGiven(window)) return {*last, Frame::kExpected};
  constexpr int kBorder = 4, kTitleBar = 30;
  const double ratio = window.devicePixelRatioF();
  const int border = qCeil(kBorder / ratio);
  return {{border, qCeil(kTitleBar / ratio), border, border}, Frame::kExpected};
}

QSize framing(const QMargins& frame) { return {frame.left() + frame.right(), frame.top() + frame.bottom()}; }

// Where the window's frame begins: round its client area on the X display; where Qt has it
// elsewhere.
QPoint frameAt(const QWidget& window, const Frame& frame) {
  if (frame.source == Frame::kQt) return window.frameGeometry().topLeft();
  return window.geometry().topLeft() - QPoint(frame.margins.left(), frame.margins.top());
}

const QString kPlacementName = QStringLiteral("ScreenFitPlacement");

// Where a window goes by its size, and the place it gave the window last: its frame there,
// and its client area within the frame as it was then given or expected.
class Placement : public QObject {
 public:
  Placement(QWidget& window, std::function<QPoint(const QSize&)> place)
      : QObject(&window), place_(std::move(place)) {
    setObjectName(kPlacementName);
  }
  QPoint at(const QSize& outer) const { return place_(outer); }
  // Also when the frame came since, and the window manager left the client area where it was.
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

// Moves the window's frame to `at`. A window not made yet goes there by its frame: the
// window manager puts the frame there; so does Qt once it knows the frame. A window made and
// framed on the X display, or not framed yet, is moved by its client area, which goes inside
// the frame stated or expected (Qt may not have learnt it); a frame that comes otherwise than
// expected places it anew.
void moveFrameTo(QWidget& window, const Frame& frame, const QPoint& at) {
  if (!window.testAttribute(Qt::WA_WState_Created) || frame.source == Frame::kQt) {
    if (at != window.frameGeometry().topLeft()) window.move(at);
    return;
  }
  const QPoint by = at + QPoint(frame.margins.left(), frame.margins.top()) - window.geometry().topLeft();
  if (!by.isNull()) window.move(window.pos() + by);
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
  const Frame framed = frameOf(window);
  const QMargins& frame = framed.margins;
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
  if (placement && !placement->stillHolds(window, frameAt(window, framed))) {
    delete placement;  // moved since: its own place now
    placement = nullptr;
  }
  // A window of its own place, framed by a window manager, is judged by the frame it gets:
  // until then, its place may be Qt's for the frame or for the client area.
  if (!placement && framed.source == Frame::kExpected) return;
  const QSize outer = window.size() + framing(frame);
  const QPoint wanted = placement ? placement->at(outer) : frameAt(window, framed);
  const QPoint at(std::max(room.left(), std::min(wanted.x(), room.right() + 1 - outer.width())),
                  std::max(room.top(), std::min(wanted.y(), room.bottom() + 1 - outer.height())));
  if (placement || at != wanted) moveFrameTo(window, framed, at);
  if (placement) placement->gave(window, at);
}

void Place(QWidget& window, std::function<QPoint(const QSize& outer)> place) {
  delete window.findChild<Placement*>(kPlacementName, Qt::FindDirectChildrenOnly);
  auto* placement = new Placement(window, std::move(place));
  const Frame frame = frameOf(window);
  const QPoint at = placement->at(window.size() + framing(frame.margins));
  moveFrameTo(window, frame, at);
  placement->gave(window, at);
  if (window.isVisible()) KeepWhole(window);
}

void Install(std::function<void(QWidget& window)> framed) {
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { scrollIntoView(now); });
  WindowFrame::Watch(std::move(framed));
}

}  // namespace ScreenFit
