#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ScriptedPrompts;

// A table of the boxes and input questions where a person types a figure, each typed
// "12,50", "12.50", "abc", "" and the figures no record holds or no person means ("1e39",
// "1e5", "99999999999999999999", "-1e39") through its window's own keys: a comma or a
// point is the decimal point, a text that is no number or a figure the field's record
// cannot hold is refused with a message naming the field and leaves the store as it was.
// Every text is typed whole: no box cuts what is typed into it, but for a letter refused at
// its key.
namespace TypedFigures {

struct Box {
  QString window{};
  QString field{};  // as the refusal names it
  // The input box's prompt, or empty for a box of the window.
  QString prompt{};
  // Puts the store back as it was before each typing.
  std::function<void()> reset{};
  // Types the text into the box and presses the window's key, or chooses the item that
  // asks the question.
  std::function<void(const QString& typed)> type{};
  // The figure as it was stored: record bytes, a database row or a setting, as text.
  std::function<QString()> stored{};
  // Stored by the figure typed with a comma or a point; nothing for a whole-number field,
  // which refuses the fraction and stores nothing.
  std::optional<QString> taken{};
  // Stored by ""; nothing when the empty answer changes nothing.
  std::optional<QString> empty{};
  // The figure typed, with its decimal comma ("12,50").
  QString figure = QStringLiteral("12,50");
  // An input question that asks again after a refusal; the test then cancels it.
  bool asksAgain = false;
  // Prompts the window shows before the question, and after it (before it takes the
  // answer), for the text typed.
  std::function<void(const QString& typed)> before = [](const QString&) {};
  std::function<void(const QString& typed)> after = [](const QString&) {};
  // A question the window asks about a figure it takes, and its answer.
  QString confirm{};
  int confirmAnswer = 6;  // Yes
  // A message the window shows for "" (a figure it needs), answered OK.
  QString emptyMessage{};
  // The box refuses a letter at its key, so a text with one is never typed whole into it:
  // those texts are left to the box's own tests.
  bool lettersRefusedAtTheKey = false;
};

// Types the texts into every box of the table and checks each store.
void Check(ScriptedPrompts& prompts, const QList<Box>& boxes);

}  // namespace TypedFigures
