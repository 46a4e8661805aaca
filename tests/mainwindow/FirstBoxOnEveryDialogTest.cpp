// Every dialog opened for typing, as its menu or key opens it: its first box has the
// keyboard, so that what the user types at once lands there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "articles/FrmChangeDesc.h"
#include "articles/FrmNuevo.h"
#include "articles/FrmStock.h"
#include "books/FrmCuentas3.h"
#include "catalogue/FrmSearch.h"
#include "controls/ComboAuto.h"
#include "core/Module1State.h"
#include "customers/FrmDeudas.h"
#include "customers/frmgetcli.h"
#include "mainwindow/FrmMemo.h"
#include "office/FrmReminder2.h"
#include "office/OrgTel2.h"
#include "printing/FrmPrinterEtq.h"
#include "sale/FrmCashDol.h"
#include "sale/FrmPedido.h"
#include "support/Keyboard.h"
#include "support/SaleWindow.h"
#include "windows/FrmCode.h"

namespace {

// Windows that a window under test needs beside it (the one that opened it).
using Owners = std::vector<std::unique_ptr<QWidget>>;

// One window, the way to make it, the box expected to have the keyboard and the text typed into
// it.
struct TypingCase {
  const char* name;
  std::function<QWidget*(Owners&)> make;
  const char* box;  // the object name of the box that takes the first keys
  const char* typed;
};

// For windows that can be made without arguments; such a window needs no owner beside it.
template <typename W>
TypingCase opened(const char* name, const char* box, const char* typed) {
  return {name, [](Owners&) { return new W; }, box, typed};
}

// Each typed text must be one its box keeps unchanged, since the test looks for exactly that text
// afterwards: digits for some boxes, capitals for TXTlarga.
QList<TypingCase> dialogs() {
  return {
      opened<FrmSearch>("FrmSearch", "Text1", "arroz"),
      opened<OrgTel2>("OrgTel2", "Txt_0", "arroz"),
      opened<FrmReminder2>("FrmReminder2", "Text1", "arroz"),
      opened<FrmChangeDesc>("FrmChangeDesc", "TXTlarga", "ARROZ"),
      opened<FrmNuevo>("FrmNuevo", "TxtPlu", "123"),
      opened<FrmStock>("FrmStock", "txt_2", "12"),
      opened<FrmPrinterEtq>("FrmPrinterEtq", "Text1", "123"),
      opened<FrmCode>("FrmCode", "Text1", "arroz"),
      opened<FrmCuentas3>("FrmCuentas3", "txt_1", "arroz"),
      opened<FrmCashDol>("FrmCashDol", "Text1", "12"),
      opened<FrmMemo>("FrmMemo", "txt", "arroz"),
      opened<FrmPedido>("FrmPedido", "Text1", "arroz"),
      {"frmgetcli", [](Owners& owners) {
         auto* picker = new FrmDeudas;
         // The picker must outlive the window made from it, so it is handed to the test's owners
         // instead of being left to the lambda.
         owners.emplace_back(picker);
         return new frmgetcli(picker);
       }, "txt_1", "arroz"},
  };
}

// ComboAuto is tried before QComboBox so that its own text() is used if a box answers to both. A
// box of another type gives an empty text, which fails the comparison in the test.
QString textOf(QWidget& box) {
  if (auto* line = qobject_cast<QLineEdit*>(&box)) return line->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&box)) return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(&box)) return rich->toPlainText();
  if (auto* combo = qobject_cast<Vendal::ComboAuto*>(&box)) return combo->text();
  if (auto* combo = qobject_cast<QComboBox*>(&box)) return combo->currentText();
  return {};
}

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class FirstBoxOnEveryDialog : public SaleWindowTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(FirstBoxOnEveryDialog, TakesWhatIsTypedAtOnce) {
  load();
  Owners owners;
  const QPointer<QWidget> window = GetParam().make(owners);
  // Declared after the owners and therefore destroyed before them, so the window goes while the
  // one it was opened from still exists.
  const std::unique_ptr<QWidget> owned(window);
  window->show();
  ASSERT_TRUE(WaitForKeyboard(window)) << "the window takes the keyboard";
  auto* box = window->findChild<QWidget*>(QString::fromLatin1(GetParam().box));
  ASSERT_NE(box, nullptr);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // The focus may sit on a child of the named box, such as the line edit inside a combo box, and
  // that counts as being in the box.
  EXPECT_TRUE(focus == box || box->isAncestorOf(focus)) << "the keyboard is in " << focus->objectName().toStdString();
  const QString typed = QString::fromLatin1(GetParam().typed);
  // The keys go to whatever has the focus, not to the named box, as they would for a user; the
  // text is then read from the box.
  QTest::keyClicks(focus, typed);
  // Only the end is compared, because a box may open with text already in it.
  EXPECT_TRUE(textOf(*box).endsWith(typed)) << textOf(*box).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstBoxOnEveryDialog, ::testing::ValuesIn(dialogs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
