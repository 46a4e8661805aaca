#include "sale/FrmCashDol.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/StartupSettings.h"
#include "platform/FigureKeys.h"
#include "platform/KeyCodes.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

using namespace KeyCodes;

namespace {

const QString kRateSetting = QStringLiteral("TipoDeCambio");

QLabel* greenLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& twipsRect) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::green);
  label->setPalette(palette);
  label->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  return label;
}

QString rateText(double rate) { return Vb::Format(rate, M1.MoneyFormat); }

}  // namespace

FrmCashDol::FrmCashDol(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Text1(new QLineEdit(this)),
      Combo1(new QComboBox(this)),
      Image1(new QLabel(this)) {
  setObjectName(QStringLiteral("FrmCashDol"));
  setWindowTitle(QStringLiteral("Pago con Dólares"));
  setFixedSize(px(4680), px(2535));
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  Label1[0] = greenLabel(this, QStringLiteral("Label1_0"), QStringLiteral("Cotización:"), {1320, 240, 1095, 285});
  Label1[1] = greenLabel(this, QStringLiteral("Label1_1"), QStringLiteral("pesos por dólar."), {3360, 240, 1215, 285});
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAccessibleName(QStringLiteral("Cotización"));  // names the box in a refusal
  Text1->setAlignment(Qt::AlignRight);
  QFont bold(QStringLiteral("Arial"));
  bold.setPointSizeF(12);
  bold.setBold(true);
  Text1->setFont(bold);
  Text1->setGeometry(px(2400), px(180), px(900), px(375));
  Text1->setText(QStringLiteral("0.00"));
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);  // an amount paid is no banknote of the list
  Combo1->setCompleter(nullptr);  // "10" typed is 10 dollars, never the banknote of 100 it begins
  Combo1->lineEdit()->setAccessibleName(QStringLiteral("Dólares"));
  QFont fixed(QStringLiteral("Fixedsys"));
  fixed.setStyleHint(QFont::TypeWriter);
  Combo1->setFont(fixed);
  Combo1->setGeometry(px(2400), px(720), px(900), px(1575));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
  Image1->setGeometry(px(180), px(240), px(960), px(960));
  // The combo box, not its edit line, has the keyboard: it hands the keys to the line
  // directly, past any filter there, and would take Enter as a new item of its list.
  for (QObject* watched : {static_cast<QObject*>(Text1), static_cast<QObject*>(Combo1)}) watched->installEventFilter(this);
  // Watched after the window's own filter, so that a letter is refused before it reaches it.
  FigureKeys::Watch(Text1);
  FigureKeys::Watch(Combo1);
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  if (QWidget* tender = WindowRegistry::Find("FrmCashT")) move(x(), tender->y() + px(990));
  Combo1->addItems({QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("20"), QStringLiteral("10"),
                    QStringLiteral("5"), QStringLiteral("1")});
  Combo1->setCurrentIndex(-1);
  Text1->setText(rateText(StartupSettings::Number(kRateSetting, QStringLiteral("1"))));
}

bool FrmCashDol::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::FocusIn) {
    Text1->selectAll();
  } else if (watched == Text1 && event->type() == QEvent::FocusOut && isVisible()) {
    Text1_LostFocus();
  } else if (event->type() == QEvent::KeyPress) {
    return KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event), [&](int16_t& code, int16_t&) {
      if (watched == Text1)
        Text1_KeyDown(code);
      else
        Combo1_KeyDown(code);
    });
  }
  return QDialog::eventFilter(watched, event);
}

void FrmCashDol::Text1_KeyDown(int16_t& KeyCode) {
  if (KeyCode == vbKeyEscape) {
    KeyCode = 0;  // the rate box keeps the window open
  } else if (KeyCode == vbKeyReturn) {
    KeyCode = 0;
    Combo1->setFocus();
  }
}

void FrmCashDol::Text1_LostFocus() {
  const std::optional<double> rate = TypedNumber::Take(Text1, {Text1->accessibleName()});
  if (!rate) return;
  if (*rate <= 0) {
    // A rate of 0 or less would take the dollars for nothing, or owe for them.
    Prompt::MsgBox(*rate == 0 ? QStringLiteral("Este valor no puede ser cero.")
                              : QStringLiteral("Este valor no puede ser negativo."),
                   vbCritical);
    Text1->setFocus();
    return;
  }
  Text1->setText(rateText(*rate));
  MODULE1::SaveSett(kRateSetting, Text1->text());
}

void FrmCashDol::Combo1_KeyDown(int16_t& KeyCode) {
  if (KeyCode == vbKeyEscape) {
    KeyCode = 0;
    M1.ImportePago = 0;
    hide();
  } else if (KeyCode == vbKeyReturn) {
    KeyCode = 0;
    const std::optional<double> rate = TypedNumber::Figure(Text1->text(), {Text1->accessibleName()});
    if (!rate || *rate <= 0) {
      MODULE1::Play_Sound(1);
      Prompt::MsgBox(QStringLiteral("Debe especificar el tipo de cambio actual."), vbCritical);
      return;
    }
    // No more dollars than the pesos they make can be counted, and none below zero: a
    // payment never takes money out of the sale.
    const double most = TypedNumber::kCurrencyHighest / *rate;
    QLineEdit* box = Combo1->lineEdit();
    const std::optional<double> dollars =
        TypedNumber::Take(box, {.name = box->accessibleName(), .lowest = 0, .highest = most});
    if (!dollars) return;
    // Worked out exactly: a rate with cents times many dollars keeps every cent.
    M1.ImportePago = (Vb::Currency::fromDouble(*rate) * *dollars).toDouble();
    hide();
  }
}

void FrmCashDol::reject() {
  M1.ImportePago = 0;
  QDialog::reject();
}
