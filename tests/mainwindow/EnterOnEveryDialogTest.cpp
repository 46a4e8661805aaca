// Every window the menus and the catalogue open, walked as a cashier without a mouse walks
// it: Tab to each command button in turn, Enter on it, and the button is pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <vector>

#include "articles/FrmChangeDesc.h"
#include "articles/FrmCompactPlu.h"
#include "articles/FrmNuevo.h"
#include "articles/FrmPluCrash.h"
#include "articles/FrmPrec.h"
#include "articles/FrmStock.h"
#include "books/FrmCuentas3.h"
#include "books/FrmCuentas4.h"
#include "books/FrmFalt.h"
#include "books/FrmProv.h"
#include "catalogue/FrmExport.h"
#include "catalogue/FrmSearch.h"
#include "catalogue/FrmSelRubr.h"
#include "core/Module1State.h"
#include "customers/FrmDeudas.h"
#include "customers/FrmDeudas3.h"
#include "customers/FrmDeudasPrint.h"
#include "customers/FrmMovCtaCte.h"
#include "customers/frmgetcli.h"
#include "daily/FrmCopy.h"
#include "daily/FrmUtilitys.h"
#include "fiscal/FrmFConnect.h"
#include "network/FrmNetMon.h"
#include "office/FrmNotas.h"
#include "office/FrmPersonAdmin.h"
#include "office/FrmPersonal.h"
#include "office/FrmReminder.h"
#include "office/OrgTel2.h"
#include "options/FrmColorSel.h"
#include "options/FrmOpciones.h"
#include "options/FrmOpciones2.h"
#include "options/FrmSkins.h"
#include "options/FrmSkins2.h"
#include "options/frmKeyb.h"
#include "platform/Modal.h"
#include "printing/FrmPrint.h"
#include "printing/FrmPrintByFormat.h"
#include "printing/FrmPrintTable.h"
#include "printing/FrmPrinterEtq.h"
#include "printing/FrmTablaPrec2.h"
#include "printing/FrmTablaPrec3.h"
#include "reports/FrmBksp.h"
#include "reports/FrmCompAB.h"
#include "reports/FrmFiscalMem.h"
#include "reports/FrmVtasComision.h"
#include "reports/FrmX1.h"
#include "reports/FrmX2.h"
#include "reports/FrmZ1Net.h"
#include "sale/FrmDesc.h"
#include "sale/FrmOpenDoc.h"
#include "sale/FrmOpenEnv.h"
#include "sale/FrmPay.h"
#include "sale/FrmPedido.h"
#include "sale/frmCaja.h"
#include "support/Keyboard.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"
#include "windows/FrmHist.h"
#include "windows/FrmReconect.h"

namespace {

// Windows that a window under test needs beside it (the one that opened it), kept until the
// walk of that window ends.
using Owners = std::vector<std::unique_ptr<QWidget>>;

struct DialogCase {
  const char* name;
  std::function<QWidget*(Owners&)> make;
  std::function<void()> prepare = {};  // answers what the window asks as it opens
};

template <typename W>
DialogCase dialog(const char* name) {
  return {name, [](Owners&) { return new W; }};
}

// Every window of the menus and the catalogue that opens with command buttons. Windows whose
// commands are keys and menus only have none to walk; the calculator takes every key itself,
// its buttons being the keypad's keys for the mouse.
QList<DialogCase> dialogs() {
  static int answer = 0;
  static QString printAnswer;
  return {
      dialog<frmKeyb>("frmKeyb"),
      dialog<FrmSkins>("FrmSkins"),
      dialog<FrmColorSel>("FrmColorSel"),
      dialog<FrmSkins2>("FrmSkins2"),
      dialog<FrmNuevo>("FrmNuevo"),
      dialog<FrmCompactPlu>("FrmCompactPlu"),
      dialog<FrmPluCrash>("FrmPluCrash"),
      dialog<FrmChangeDesc>("FrmChangeDesc"),
      dialog<FrmPrec>("FrmPrec"),
      dialog<FrmStock>("FrmStock"),
      dialog<FrmFConnect>("FrmFConnect"),
      dialog<FrmMovCtaCte>("FrmMovCtaCte"),
      {"FrmDeudas3", [](Owners&) { return new FrmDeudas3(answer); }},
      {"FrmDeudasPrint", [](Owners&) { return new FrmDeudasPrint(printAnswer); }},
      {"frmgetcli", [](Owners& owners) {
         auto* picker = new FrmDeudas;
         owners.emplace_back(picker);
         return new frmgetcli(picker);
       }},
      dialog<FrmNetMon>("FrmNetMon"),
      dialog<FrmCopy>("FrmCopy"),
      dialog<FrmUtilitys>("FrmUtilitys"),
      dialog<FrmPersonal>("FrmPersonal"),
      dialog<FrmPersonAdmin>("FrmPersonAdmin"),
      // With no reminder yet the window asks for one at once; the cashier declines.
      {"FrmReminder", [](Owners&) { return new FrmReminder; },
       [] { Modal::SetHandler("FrmReminder2", [](QWidget& form) { QTest::keyClick(&form, Qt::Key_Escape); }); }},
      dialog<FrmNotas>("FrmNotas"),
      dialog<OrgTel2>("OrgTel2"),
      dialog<FrmReconect>("FrmReconect"),
      dialog<FrmHist>("FrmHist"),
      dialog<FrmTablaPrec3>("FrmTablaPrec3"),
      dialog<FrmPrinterEtq>("FrmPrinterEtq"),
      dialog<FrmPrint>("FrmPrint"),
      dialog<FrmPrintByFormat>("FrmPrintByFormat"),
      // Opening, it offers a saved table to start from; the cashier starts anew.
      {"FrmPrintTable", [](Owners&) { return new FrmPrintTable; },
       [] { TestEnvironment::prompts().expectFileDialog(Prompt::FileDialog::Open, {}); }},
      dialog<FrmTablaPrec2>("FrmTablaPrec2"),
      dialog<FrmVtasComision>("FrmVtasComision"),
      dialog<FrmBksp>("FrmBksp"),
      dialog<FrmX2>("FrmX2"),
      dialog<FrmX1>("FrmX1"),
      dialog<FrmZ1Net>("FrmZ1Net"),
      dialog<FrmCompAB>("FrmCompAB"),
      dialog<FrmFiscalMem>("FrmFiscalMem"),
      dialog<FrmSearch>("FrmSearch"),
      dialog<FrmExport>("FrmExport"),
      // Opened for a printed list, which names its purpose first.
      {"FrmSelRubr", [](Owners&) { return new FrmSelRubr; }, [] { M1.PrintPurpose = QStringLiteral("Lista de Precios"); }},
      dialog<FrmFalt>("FrmFalt"),
      dialog<FrmCuentas3>("FrmCuentas3"),
      dialog<FrmCuentas4>("FrmCuentas4"),
      dialog<FrmProv>("FrmProv"),
      dialog<frmCaja>("frmCaja"),
      dialog<FrmPay>("FrmPay"),
      dialog<FrmDesc>("FrmDesc"),
      dialog<FrmOpenEnv>("FrmOpenEnv"),
      dialog<FrmOpenDoc>("FrmOpenDoc"),
      dialog<FrmPedido>("FrmPedido"),
      {"FrmOpciones2", [](Owners& owners) {
         auto* page = new FrmOpciones(M1.StationName);
         owners.emplace_back(page);
         return new FrmOpciones2(*page, 1);
       }},
  };
}

// A button that does something when pressed, as against a check box, an option or a
// latching key, whose own key is the space bar.
bool isCommandButton(const QAbstractButton& button) {
  return !button.isCheckable() && (qobject_cast<const QPushButton*>(&button) || qobject_cast<const QToolButton*>(&button));
}

// The command buttons of `window` that Tab can reach, in the window's Tab order.
QList<QAbstractButton*> commandButtons(QWidget& window) {
  QList<QAbstractButton*> found;
  QWidget* w = &window;
  do {
    w = w->nextInFocusChain();
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (button && button->window() == &window && isCommandButton(*button) && button->isVisibleTo(&window) &&
        button->isEnabled() && (button->focusPolicy() & Qt::TabFocus) && !found.contains(button))
      found << button;
  } while (w != &window);
  return found;
}

// Presses Tab until `button` has the keyboard, at most once round the window.
bool tabTo(const QAbstractButton* button, int stops) {
  for (int i = 0; i <= stops && QApplication::focusWidget() != button; ++i) PressKey(Qt::Key_Tab);
  return QApplication::focusWidget() == button;
}

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class EnterOnEveryDialog : public SaleWindowTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(EnterOnEveryDialog, PressesTheFocusedButton) {
  load();
  if (GetParam().prepare) GetParam().prepare();
  Owners owners;
  const QPointer<QWidget> window = GetParam().make(owners);
  const std::unique_ptr<QWidget> owned(window);
  window->show();
  ASSERT_TRUE(WaitForKeyboard(window)) << "the window takes the keyboard";
  const QList<QAbstractButton*> buttons = commandButtons(*window);
  ASSERT_FALSE(buttons.isEmpty()) << "a window with command buttons";
  const int stops = int(window->findChildren<QWidget*>().size());
  for (QAbstractButton* button : buttons) {
    const std::string what = QStringLiteral("%1 \"%2\"").arg(button->objectName(), button->text()).toStdString();
    EXPECT_TRUE(tabTo(button, stops)) << "Tab reaches " << what;
    button->setFocus(Qt::TabFocusReason);
    // What the button does is its window's own tests' business: here it only counts.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    int presses = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&presses] { ++presses; });
    PressKey(Qt::Key_Return);
    EXPECT_EQ(presses, 1) << "Enter presses " << what;
    ASSERT_TRUE(window && window->isVisible()) << "the window stays while its buttons only count";
  }
}

// The boxes of `window` that Tab can reach and that leave Enter to their window: text
// boxes, combo boxes and spin boxes.
QList<QWidget*> typingBoxes(QWidget& window) {
  QList<QWidget*> found;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
    if (box && w->window() == &window && !w->focusProxy() && w->isVisibleTo(&window) && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
        !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
      found << w;
  }
  return found;
}

// Enter in a box presses no button but the one its window declares its default: never the
// button that happens to follow the box, such as one that feeds a blank label.
TEST_P(EnterOnEveryDialog, EnterInABoxPressesOnlyTheDeclaredDefault) {
  load();
  if (GetParam().prepare) GetParam().prepare();
  Owners owners;
  const QPointer<QWidget> window = GetParam().make(owners);
  const std::unique_ptr<QWidget> owned(window);
  QList<QAbstractButton*> declared;
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->isDefault()) declared << button;
  window->show();
  ASSERT_TRUE(WaitForKeyboard(window)) << "the window takes the keyboard";
  QHash<QAbstractButton*, int> presses;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!isCommandButton(*button)) continue;
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, [&presses, button] { ++presses[button]; });
  }
  for (QWidget* box : typingBoxes(*window)) {
    if (!window->isVisible()) break;  // a box's own Enter closed it
    if (!box->isVisible() || !box->isEnabled()) continue;
    box->setFocus(Qt::TabFocusReason);
    presses.clear();
    PressKey(Qt::Key_Return);
    for (auto it = presses.cbegin(); it != presses.cend(); ++it)
      EXPECT_TRUE(declared.contains(it.key()))
          << "Enter in " << box->objectName().toStdString() << " presses " << it.key()->objectName().toStdString()
          << " \"" << it.key()->text().toStdString() << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, EnterOnEveryDialog, ::testing::ValuesIn(dialogs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
