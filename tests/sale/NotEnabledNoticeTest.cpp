// The notice "Este artículo no está habilitado" of the lock window: its keys and the
// price check it offers meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <functional>

#include "core/Module1State.h"
#include "core/Twips.h"
#include "platform/Modal.h"
#include "sale/FrmBloq.h"
#include "support/SaleWindow.h"
#include "support/TextFit.h"
#include "support/WindowFit.h"

namespace {

// Delivers one key press, without a release, straight to the form before returning, so it needs
// neither keyboard focus nor a turn of the event loop. With `text` left out the event carries only
// the key code.
void key(QWidget& form, Qt::Key key, const QString& text = {}) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&form, &event);
}

// Counts the times a window is closed.
class CloseCounter : public QObject {
 public:
  // Filters the form's events from outside, so a close is seen whichever key handler asked for it.
  // Destroying the counter ends the filtering, so it can live inside one handler.
  explicit CloseCounter(QWidget& form) { form.installEventFilter(this); }
  int closes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++closes;
    // Passing the event on lets the window really close; the filter only counts.
    return false;
  }
};

class NotEnabledNotice : public SaleWindowTest {
 protected:
  // Sells an unknown code; `inside` acts on the notice while it shows.
  void showNotice(std::function<void(FrmBloq&)> inside) {
    // Must be set before the sale below, which brings the notice up. The two texts are copied
    // before `inside` acts, because a price check rewrites `Label1`, and the tests compare them
    // after the handler has returned.
    Modal::SetHandler("FrmBloq", [this, inside](QWidget& form) {
      auto& notice = static_cast<FrmBloq&>(form);
      title = notice.Label1->text();
      hint = notice.Label4->text();
      inside(notice);
    });
    sell("999");
  }
  QString title;
  QString hint;
};

TEST_F(NotEnabledNotice, EscClosesItAndTheSaleShowsItsSubtotal) {
  load();
  sell("5678");
  showNotice([](FrmBloq& notice) {
    const CloseCounter counter(notice);
    key(notice, Qt::Key_Space, " ");
    EXPECT_EQ(counter.closes, 0) << "Space is not the unlock key";
    key(notice, Qt::Key_Escape);
    EXPECT_EQ(counter.closes, 1);
  });
  EXPECT_EQ(title, QString::fromUtf8("Este artículo no está habilitado"));
  EXPECT_EQ(hint, "[Presione ESC para desbloquear]");
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(M1.EntryBuffer, "");
}

TEST_F(NotEnabledNotice, ItsTextsFitTheWindowAtItsDesignSize) {
  load();
  QStringList cut;
  showNotice([&cut](FrmBloq& notice) {
    // Measured before Esc, while the notice is still as it came up.
    cut = CutTexts(notice);
    key(notice, Qt::Key_Escape);
  });
  EXPECT_EQ(title, QString::fromUtf8("Este artículo no está habilitado"));
  EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

TEST_F(NotEnabledNotice, ShowsNoControlCutAtItsFoot) {
  load();
  QStringList faults;
  showNotice([&faults](FrmBloq& notice) {
    notice.show();
    faults = LookFaults(&notice);
    key(notice, Qt::Key_Escape);
  });
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The setting swaps the two keys: Esc, which closes the notice in the first test, now does
// nothing, and Space closes it.
TEST_F(NotEnabledNotice, WithTheSpaceUnlockKeyTheHintNamesIt) {
  set("UnBlockKey", "2");
  load();
  showNotice([](FrmBloq& notice) {
    const CloseCounter counter(notice);
    key(notice, Qt::Key_Escape);
    EXPECT_EQ(counter.closes, 0);
    key(notice, Qt::Key_Space, " ");
    EXPECT_EQ(counter.closes, 1);
  });
  EXPECT_EQ(hint, "[Presione SPACE para desbloquear]");
}

TEST_F(NotEnabledNotice, ACodeTypedOnTheMainDigitsShowsItsPrice) {
  load();
  showNotice([](FrmBloq& notice) {
    // These presses carry no text, so the notice has to read each digit from its key code.
    for (const Qt::Key digit : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4}) key(notice, digit);
    key(notice, Qt::Key_Return);
    EXPECT_EQ(notice.Label2[1]->text(), "12.30");
    EXPECT_EQ(notice.Label2[2]->text(), QString::fromUtf8("RON AÑEJO"));
    EXPECT_EQ(notice.Label1->text(), QString::fromUtf8("Facturación Bloqueada Temporalmente"));
    EXPECT_EQ(notice.height(), px(2625));
    // Enter empties the typed code, so the 9 below is looked up as "9" and not as "12349".
    EXPECT_EQ(notice.PriceCheckCode, "");
    key(notice, Qt::Key_9);
    key(notice, Qt::Key_Return);
    EXPECT_EQ(notice.Label2[1]->text(), "0.00") << "a code not in the catalogue reads as no price";
    EXPECT_EQ(notice.Label2[2]->text(), "");
    key(notice, Qt::Key_Escape);
  });
  EXPECT_EQ(main.Linea, 1) << "the price check sells nothing";
}

// The receipt is empty here: R sets `Resumed` but closes nothing, and Backspace then closes the
// notice once, with -1 as the result.
TEST_F(NotEnabledNotice, BackspaceClosesItAndRLeavesItOpenWithoutASubtotal) {
  load();
  showNotice([](FrmBloq& notice) {
    const CloseCounter counter(notice);
    key(notice, Qt::Key_R, "r");
    EXPECT_TRUE(notice.Resumed);
    EXPECT_EQ(counter.closes, 0) << "there is no sale to go on with";
    key(notice, Qt::Key_Backspace);
    EXPECT_EQ(counter.closes, 1);
    EXPECT_EQ(M1.DialogResult, -1);
  });
  EXPECT_EQ(main.LblSbtl->text(), "TOTAL") << "no subtotal after a resume";
}

}  // namespace
