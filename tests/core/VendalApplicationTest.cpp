// An error that a window's handler of a key, a focus change or a paint raises never
// reaches Qt's event loop: it is caught as the event is handed over, logged to
// AppVendal.log and told, and the window goes on taking its events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest/QTest>
#include <stdexcept>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "support/TestEnvironment.h"

namespace {

// A box whose handlers fail as asked.
class FailingBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  bool failOnFocusOut = false;
  bool failOnPaint = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F9) throw VbError(6);
    QLineEdit::keyPressEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    if (failOnFocusOut) throw VbError(53);
    QLineEdit::focusOutEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    if (failOnPaint) throw std::runtime_error("sin pintura");
    QLineEdit::paintEvent(event);
  }
};

class VendalApplicationTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.DataPath = TestEnvironment::dataPath();
    MODULE1::SaveSett(QStringLiteral("LogErrors"), QStringLiteral("Si"));
    window.setObjectName(QStringLiteral("FrmDepts"));
    box->setObjectName(QStringLiteral("txtPreset3"));
  }
  QString log() const { return QString::fromLatin1(TestEnvironment::readDataFile(QStringLiteral("AppVendal.log"))); }

  QWidget window;
  FailingBox* box = new FailingBox(&window);
};

TEST_F(VendalApplicationTest, AKeyOrAFocusChangeThatFailsIsLoggedAndToldAndTheWindowGoesOn) {
  prompts().expectMsgBox(QStringLiteral("Desbordamiento en FrmDepts.txtPreset3"));
  QTest::keyClick(box, Qt::Key_F9);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(prompts().shown().last().style, vbCritical);
  QTest::keyClicks(box, QStringLiteral("12,5"));
  EXPECT_EQ(box->text(), "12,5");

  box->failOnFocusOut = true;
  prompts().expectMsgBox(QStringLiteral("No se ha encontrado el archivo en FrmDepts.txtPreset3"));
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &focusOut);
  EXPECT_TRUE(prompts().allAnswered());

  const QString logged = log();
  EXPECT_TRUE(logged.contains(QStringLiteral("-Desbordamiento:FrmDepts.txtPreset3 (KeyPress)"))) << logged.toStdString();
  EXPECT_TRUE(logged.contains(QStringLiteral("-No se ha encontrado el archivo:FrmDepts.txtPreset3 (FocusOut)")))
      << logged.toStdString();
}

// A window paints again as soon as a message goes: its failure is told once, after the
// paint, and the next paint is told no more.
TEST_F(VendalApplicationTest, APaintThatFailsIsToldOnceWhenThePaintIsOver) {
  box->failOnPaint = true;
  box->grab();
  EXPECT_TRUE(prompts().shown().isEmpty()) << "no message opens within the paint";
  prompts().expectMsgBox(QStringLiteral("sin pintura en FrmDepts.txtPreset3"));
  EXPECT_TRUE(QTest::qWaitFor([this] { return prompts().allAnswered(); }));
  box->grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(prompts().shown().size(), 1);
  EXPECT_TRUE(log().contains(QStringLiteral(":FrmDepts.txtPreset3 (Paint): sin pintura")));
}

}  // namespace
