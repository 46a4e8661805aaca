#include "platform/ScreenFit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtMath>
#include <algorithm>

namespace ScreenFit {
namespace {

const QString kAreaName = QStringLiteral("ScreenFitArea");

// The frame a window manager draws round a window is known once it has shown the window;
// before, a title bar and borders of the usual size are reckoned, in the screen's pixels.
QSize frameOf(const QWidget& window) {
  const QSize known = window.frameGeometry().size() - window.size();
  if (!known.isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint) ||
      QGuiApplication::platformName() == QLatin1String("offscreen"))
    return known;
  constexpr int kBorder = 4, kTitleBar = 30;
  const double ratio = window.devicePixelRatioF();
  return QSize(qCeil(2 * kBorder / ratio), qCeil((kTitleBar + kBorder) / ratio));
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
  const QSize frame = frameOf(window);
  const QSize most = room.size() - frame;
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
  const QRect outer(window.pos(), window.size() + frame);
  const int x = std::max(room.left(), std::min(outer.x(), room.right() + 1 - outer.width()));
  const int y = std::max(room.top(), std::min(outer.y(), room.bottom() + 1 - outer.height()));
  // A window the window manager has not framed yet is placed by its frame: placed by its
  // client area, as a size set above leaves it, its title bar would go above the screen.
  QWindow* handle = window.windowHandle();
  if (handle && frame != window.frameGeometry().size() - window.size())
    handle->setFramePosition(QPoint(x, y));
  else if (x != outer.x() || y != outer.y())
    window.move(x, y);
}

void Install() { QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { scrollIntoView(now); }); }

}  // namespace ScreenFit
