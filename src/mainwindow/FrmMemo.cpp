#include "mainwindow/FrmMemo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "office/MemoBook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

namespace {

// The note as designed, and the least it may be made.
constexpr int kWidth = 2820, kHeight = 3150, kMinWidth = 2250, kMinHeight = 1230;
constexpr int kLabelHeight = 240, kMargin = 60, kRightInset = 135, kBottomInset = 375;

// The sales window, when it is loaded; a memo closing after it has nothing to tell it.
FrmMain* salesWindow() { return qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain")); }

QWidget* page(QWidget* content) {
  auto* made = new QWidget;
  auto* layout = new QVBoxLayout(made);
  layout->setContentsMargins(px(60), px(60), px(60), px(60));
  layout->addWidget(content);
  return made;
}

}  // namespace

FrmMemo::FrmMemo(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmMemo"));
  setMinimumSize(px(kMinWidth), px(kMinHeight));
  resize(px(kWidth), px(kHeight));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette blue = Label2->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  Label2->setPalette(blue);
  txt = new QTextEdit;
  txt->setObjectName(QStringLiteral("txt"));
  txt->setFont(QFont(QStringLiteral("Arial")));
  auto* options = new QWidget;
  auto* buttons = new QVBoxLayout(options);
  const std::array<QString, 2> captions = {QStringLiteral("&Ocultar sólo por hoy"),
                                           QStringLiteral("Eliminar &Definitivamente")};
  for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
    Command1[i] = new QPushButton(captions[i], options);
    Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    buttons->addWidget(Command1[i]);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  buttons->addStretch();
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->addTab(page(txt), QStringLiteral("&Memo"));
  SSTab1->addTab(options, QStringLiteral("&Opciones"));
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmMemo::Form_Load() {
  MODULE1::CenterForm(this);
  FrmMain* main = salesWindow();
  const QVariant wanted = main ? main->paramFrmMemo : QVariant();
  if (wanted.toString().isEmpty()) {
    const QDateTime now = Clock::Now();
    Tag = MemoBook::Add(twipsGeometry(), now);
    Label2->setText(MODULE1::DayTimeText(now));
    return;
  }
  Tag = wanted.toLongLong();
  // A memo deleted meanwhile shows as an empty note; closing it stores nothing.
  const std::optional<QSqlRecord> memo = MemoBook::Find(id());
  if (!memo) return;
  const QRect place = MemoBook::Geometry(*memo);
  setGeometry(px(place.x()), px(place.y()), px(place.width()), px(place.height()));
  txt->setHtml(memo->value(QStringLiteral("Texto")).toString());
  Label2->setText(memo->value(QStringLiteral("Fecha")).toString());
}

QRect FrmMemo::twipsGeometry() const { return {twips(x()), twips(y()), twips(width()), twips(height())}; }

void FrmMemo::Command1_Click(int Index) {
  try {
    if (Index == 0) MemoBook::HideForToday(id(), Clock::Now());
    if (Index == 1) MemoBook::Delete(id());
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmMemo.Command1_Click")));
    return;
  }
  close();
}

// Every step goes on whatever the one before it met.
void FrmMemo::Form_Unload() {
  ResumeNext([this] { MemoBook::Store(id(), txt->toHtml(), twipsGeometry()); });
  FrmMain* main = salesWindow();
  if (!main) return;
  main->PendingMemos.removeAll(this);
  if (main->UnloadModeMemo) return;
  if (main->PendingMemos.isEmpty())
    main->IconMemo->hide();
  else
    ResumeNext([main] { main->IconMemo_Click(); });
}

void FrmMemo::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  if (WindowRegistry::IsLoaded(this)) WindowRegistry::Unload(this);
  event->accept();
}

void FrmMemo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = twips(this->width());
  const int height = twips(this->height());
  Label2->setGeometry(px(kMargin), 0, px(width - kRightInset - kMargin), px(kLabelHeight));
  SSTab1->setGeometry(px(kMargin), px(kLabelHeight + kMargin), px(width - kRightInset),
                      px(height - kBottomInset));
}
