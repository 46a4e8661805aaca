/*
 * Checks that a restart request and a modal form both run their course inside a test, without
 * ending the test process or needing a user.
 */
#include <QDialog>
#include <QLineEdit>

#include "platform/Modal.h"
#include "platform/Process.h"
#include "support/TestEnvironment.h"

TEST(Process, RestartIsRecordedAndEndsTheCallingCode) {
  bool after = false;
  try {
    Process::RestartWith("/opt/vendal/vendal");
    after = true;
  } catch (const Process::ProcessEnded& e) {
    EXPECT_TRUE(e.restarted);
    EXPECT_EQ(e.executable, "/opt/vendal/vendal");
  }
  EXPECT_FALSE(after);
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
}

TEST(Modal, AHandlerFillsTheFormAndTheCallerReadsItAfterwards) {
  QDialog form;
  auto* edit = new QLineEdit(&form);
  edit->setObjectName("Text1");
  // Registered under the form's class name; it runs during ShowModal in the user's place.
  Modal::SetHandler("QDialog", [](QWidget& w) { w.findChild<QLineEdit*>("Text1")->setText("1234"); });
  Modal::ShowModal(&form);
  EXPECT_EQ(edit->text(), "1234");
  EXPECT_FALSE(form.isVisible());
}
