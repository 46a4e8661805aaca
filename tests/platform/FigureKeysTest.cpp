// An input box that asks for a figure refuses at the key, with the error sound, a character
// no figure holds; one that asks for a text takes every key. The keys come through the window
// system, as the keyboard's do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include "platform/Prompt.h"
#include "platform/ScanRefusal.h"
#include "support/Keyboard.h"
#include "support/TestEnvironment.h"

namespace {

struct TypedCase {
  const char* name;
  Prompt::Entry entry;
  const char* keys;
  const char* answer;
  int sounds;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class KeysTypedIntoAnInputBox : public ::testing::TestWithParam<TypedCase> {};

TEST_P(KeysTypedIntoAnInputBox, AFigureBoxRefusesWhatNoFigureHolds) {
  const TypedCase& typed = GetParam();
  Prompt::SetHandler(nullptr);
  int refused = 0;
  ScanRefusal::SetSound([&refused] { ++refused; });
  QTimer look;
  look.setInterval(1);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeWindow());
    if (!box) return;
    look.stop();
    QueueKeysThroughTheWindowSystem(box->windowHandle(), QString::fromUtf8(typed.keys));
  });
  look.start();
  const QString answer = Prompt::InputBox(QStringLiteral("Ingrese el monto"), {}, {}, typed.entry);
  Prompt::SetHandler(&TestEnvironment::prompts());
  ScanRefusal::SetSound({});
  EXPECT_EQ(answer, QString::fromUtf8(typed.answer));
  EXPECT_EQ(refused, typed.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTypedIntoAnInputBox,
    ::testing::Values(TypedCase{"FigureCharactersGoIn", Prompt::Entry::Figure, "-1 234,5\r", "-1 234,5", 0},
                      TypedCase{"AnExponentsLetterIsRefused", Prompt::Entry::Figure, "1e5\r", "15", 1},
                      TypedCase{"SpanishLettersAndSymbolsAreRefused", Prompt::Entry::Figure, "ñ5$á\r", "5", 3},
                      TypedCase{"ATextBoxTakesLetters", Prompt::Entry::Text, "ñandú 5\r", "ñandú 5", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
