// The sales window's side of the memos: the memo menu that opens the memos due today,
// every memo or a new one; the tile and cascade arrangements of the open memo windows;
// and the memo icon of the status bar, shown while a memo window is open.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSqlRecord>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "mainwindow/FrmMemo.h"
#include "office/MemoBook.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "platform/Clock.h"
#include "platform/MenuItems.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int kMemoWidth = 2940, kMemoHeight = 3270;  // twips, on the tile

// The places on the tile (twips from the sales area's corner) for one to nine windows:
// three columns centre three memos in the area's width, two rows two in its height.
const QList<QList<QPoint>> kTile = {
    {{3330, 1965}},
    {{1860, 1965}, {4800, 1965}},
    {{390, 1965}, {3330, 1965}, {6270, 1965}},
    {{1860, 330}, {4800, 330}, {1860, 3600}, {4800, 3600}},
    {{390, 330}, {6270, 330}, {3330, 1965}, {390, 3600}, {6270, 3600}},
    {{390, 330}, {3330, 330}, {6270, 330}, {390, 3600}, {3330, 3600}, {6270, 3600}},
    {{390, 330}, {3330, 330}, {6270, 330}, {3330, 1965}, {390, 3600}, {3330, 3600}, {6270, 3600}},
    {{390, 330}, {3330, 330}, {6270, 330}, {390, 1965}, {6270, 1965}, {390, 3600}, {3330, 3600}, {6270, 3600}},
    {{390, 330}, {3330, 330}, {6270, 330}, {390, 1965}, {3330, 1965}, {6270, 1965}, {390, 3600}, {3330, 3600},
     {6270, 3600}},
};

// The sales area's corner, where the windows of the desk are placed.
QPoint areaCorner() {
  return {static_cast<int>(StartupSettings::Numeric(QStringLiteral("LeftForm"), 0)),
          static_cast<int>(StartupSettings::Numeric(QStringLiteral("TopForm"), 0))};
}

// The memo icon: a click shows the memos, the right button pops up the memo menu. The
// press is taken here, so that it does not carry the sales window.
class MemoIconMouse : public QObject {
 public:
  explicit MemoIconMouse(FrmMain& main) : QObject(main.IconMemo), main_(main) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() != QEvent::MouseButtonRelease) return false;
    if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
      main_.mnuMain[12]->popup(QCursor::pos());
    else
      main_.IconMemo_Click();
    return true;
  }

 private:
  FrmMain& main_;
};

// A menu command that cannot read the memo book tells so and leaves the desk as it is.
void reportFailure(const VbError& e, const char* place) {
  Prompt::MsgBox(e.message(QStringLiteral(" en frmmain.") + QLatin1String(place)));
}

}  // namespace

// The memo menu is made on its first use (the load's memo step), and its items lead
// to the commands below; so does the mouse on the memo icon, which only shows from then on.
void FrmMain::buildMemoMenu() {
  if (mnuMemo[0]) return;
  QMenu* menu = mnuMain[12];
  const std::array<const char*, 7> items = {"Mostrar Memos", "-", "Ver Todos los Memos", "-", "Organizar", "-",
                                            "Nuevo Memo"};
  const std::array<const char*, 4> arrangements = {"Mosaico", "Cascada", "-", "Organización Automática"};
  auto* arrange = new QMenu(this);
  for (int i = 0; i < static_cast<int>(arrangements.size()); ++i) {
    mnuMemoOrg[i] = MenuItems::Add(arrange, QString::fromUtf8(arrangements[i]));
    mnuMemoOrg[i]->setObjectName(QStringLiteral("mnuMemoOrg_%1").arg(i));
    connect(mnuMemoOrg[i], &QAction::triggered, this, [this, i] { mnuMemoOrg_Click(static_cast<int16_t>(i)); });
  }
  mnuMemoOrg[3]->setCheckable(true);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    mnuMemo[i] = MenuItems::Add(menu, QString::fromUtf8(items[i]));
    mnuMemo[i]->setObjectName(QStringLiteral("mnuMemo_%1").arg(i));
    if (i == 0 || i == 2 || i == 6)
      connect(mnuMemo[i], &QAction::triggered, this, [this, i] {
        try {
          mnuMemo_Click(static_cast<int16_t>(i));
        } catch (const VbError& e) {
          reportFailure(e, "mnuMemo_Click");
        }
      });
  }
  mnuMemo[4]->setMenu(arrange);
  IconMemo->installEventFilter(new MemoIconMouse(*this));
}

void FrmMain::loadMemos() {
  buildMemoMenu();
  mnuMemoOrg[3]->setChecked(
      MODULE1::GetSett(QStringLiteral("MemoOrgAuto"), QStringLiteral("False")).compare(u"True", Qt::CaseInsensitive) ==
      0);
  mnuMemo_Click(0);
}

void FrmMain::mnuMemo_Click(int16_t Index) {
  buildMemoMenu();
  if (Index == 6) {
    openMemo(QString());
    MODULE1::Play_Sound(0);
    PendingMemos.last()->show();
    showMemoCount();
    return;
  }
  if (Index != 0 && Index != 2) return;
  const QList<QSqlRecord> memos = MemoBook::All();
  UnloadModeMemo = true;
  for (FrmMemo* memo : QList<FrmMemo*>(PendingMemos)) WindowRegistry::Unload(memo);
  IconMemo->hide();
  UnloadModeMemo = false;
  PendingMemos.clear();
  const QDate today = Clock::Today();
  for (const QSqlRecord& memo : memos)
    if (Index == 2 || MemoBook::DueOn(memo, today)) openMemo(memo.value(QStringLiteral("Id")));
  IconMemo_Click();
  showMemoCount();
}

// The window loads without showing; it reads paramFrmMemo to find its memo.
void FrmMain::openMemo(const QVariant& id) {
  paramFrmMemo = id;
  PendingMemos.append(new FrmMemo);
  IconMemo->show();
}

void FrmMain::showMemoCount() { IconMemo->setToolTip(QString::number(PendingMemos.size()) + QStringLiteral(" Memos")); }

void FrmMain::IconMemo_Click() {
  buildMemoMenu();
  if (mnuMemoOrg[3]->isChecked()) {
    tileMemos();
    return;
  }
  for (FrmMemo* memo : PendingMemos) memo->show();
  showMemoCount();
}

void FrmMain::mnuMemoOrg_Click(int16_t Index) {
  buildMemoMenu();
  switch (Index) {
    case 0: tileMemos(); return;
    case 1: cascadeMemos(); return;
    case 3: {
      const bool automatic = !mnuMemoOrg[3]->isChecked();
      mnuMemoOrg[3]->setChecked(automatic);
      MODULE1::SaveSett(QStringLiteral("MemoOrgAuto"), automatic ? QStringLiteral("True") : QStringLiteral("False"));
      if (automatic) tileMemos();
      return;
    }
    default: return;
  }
}

// With no window or more than nine, nothing moves.
void FrmMain::tileMemos() {
  const qsizetype count = PendingMemos.size();
  if (count >= 1 && count <= kTile.size()) {
    const QPoint corner = areaCorner();
    for (qsizetype k = 0; k < count; ++k) {
      const QPoint place = corner + kTile[count - 1][k];
      PendingMemos[k]->setGeometry(px(place.x()), px(place.y()), px(kMemoWidth), px(kMemoHeight));
    }
  }
  for (FrmMemo* memo : PendingMemos) memo->show();
}

// Each window 300 twips up and left of the one before it, the first lowest-right and on top.
void FrmMain::cascadeMemos() {
  const int count = static_cast<int>(PendingMemos.size());
  const QPoint base = areaCorner() + QPoint(3330 + 150 * count, 1965 + 150 * count);
  for (int k = count; k >= 1; --k) {
    FrmMemo* memo = PendingMemos[k - 1];
    memo->move(px(base.x() - 300 * k), px(base.y() - 300 * k));
    memo->show();
    memo->raise();
  }
}

bool FrmMain::SalesWindowActive() const {
  const QWidget* active = QApplication::activeWindow();
  return active && active->objectName() == QStringLiteral("FrmMain");
}
