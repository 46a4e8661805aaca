// The platform's message boxes speak Spanish: Qt's own button texts come from its Spanish
// translations.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/Prompt.h"
#include "support/TestEnvironment.h"

namespace {

struct ButtonsCase {
  int style;
  QStringList captions;  // sorted
};

void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << "style " << c.style; }

class SpanishDialogs : public ::testing::TestWithParam<ButtonsCase> {
 protected:
  void SetUp() override { Prompt::SetHandler(nullptr); }  // the real message box
  void TearDown() override { Prompt::SetHandler(&TestEnvironment::prompts()); }
};

// Shows the message box of `style`, keeps its button captions and closes it with Esc.
QStringList captionsOf(int style) {
  QStringList captions;
  QTimer::singleShot(0, [&captions] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (QAbstractButton* button : box->buttons()) captions << button->text();
    box->reject();
  });
  Prompt::MsgBox(QStringLiteral("¿Continuar?"), style);
  captions.sort();
  return captions;
}

TEST_P(SpanishDialogs, TheStandardButtonsReadInSpanish) { EXPECT_EQ(captionsOf(GetParam().style), GetParam().captions); }

INSTANTIATE_TEST_SUITE_P(Styles, SpanishDialogs,
                         ::testing::Values(ButtonsCase{vbYesNo, {"&No", "&Sí"}},
                                           ButtonsCase{vbOKOnly, {"Aceptar"}},
                                           ButtonsCase{vbOKCancel, {"Aceptar", "Cancelar"}},
                                           ButtonsCase{vbRetryCancel, {"Cancelar", "Reintentar"}}));

// A click on the Spanish "No" still answers No.
TEST(SpanishDialogsAnswer, NoAnswersNo) {
  Prompt::SetHandler(nullptr);
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box) box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(Prompt::MsgBox(QStringLiteral("¿Borrar?"), vbYesNo | vbQuestion), vbNo);
  Prompt::SetHandler(&TestEnvironment::prompts());
}

}  // namespace
