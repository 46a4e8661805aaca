/*
 * Types a row of sample texts into each box of a table and compares what was stored with what the
 * box's entry promises. Each round clears the prompts, resets the store and queues the prompts the
 * text should raise, all before type() runs, since the window asks them while it takes the text.
 */
#include "support/TypedFigures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ScriptedPrompts.h"

namespace TypedFigures {
namespace {

QString withPoint(QString figure) { return figure.replace(QLatin1Char(','), QLatin1Char('.')); }

// An exponent is a slip of the keys; the others no record of the till holds.
const QStringList kUnfit = {QStringLiteral("1e39"), QStringLiteral("1e5"), QStringLiteral("99999999999999999999"),
                            QStringLiteral("-1e39")};

}  // namespace

void Check(ScriptedPrompts& prompts, const QList<Box>& boxes) {
  for (const Box& box : boxes) {
    const QStringList texts = QStringList{box.figure, withPoint(box.figure), QStringLiteral("abc"), QString()} + kUnfit;
    for (const QString& typed : texts) {
      // Skips "abc" and the three figures written with an e for such a box; "99999999999999999999"
      // has no letter and is still typed.
      if (box.lettersRefusedAtTheKey && std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetter(); }))
        continue;
      SCOPED_TRACE((box.window + QStringLiteral(", ") + box.field + QStringLiteral(": \"") + typed +
                    QStringLiteral("\""))
                       .toStdString());
      prompts.clear();
      box.reset();
      const QString before = box.stored();
      const bool letters = typed == QStringLiteral("abc");
      const bool unfit = kUnfit.contains(typed);
      // A well-formed figure counts as a refused fraction when the box has no taken value, so
      // "12,50" and "12.50" both expect the whole-number message.
      const bool fraction = !typed.isEmpty() && !letters && !unfit && !box.taken;
      box.before(typed);
      if (!box.prompt.isEmpty()) prompts.expectInputBox(box.prompt, typed);
      box.after(typed);
      // The refusal quotes the box as it stands: a box that capitalises what it holds
      // quotes "Abc".
      if (letters || unfit) prompts.expectMsgBox(box.field + QStringLiteral(": \""));
      if (fraction)
        prompts.expectMsgBox(box.field + QStringLiteral(": \"") + typed +
                             QStringLiteral("\" no es válido: escriba un número entero"));
      const bool refused = letters || unfit || fraction;
      // The empty second answer cancels the question, so the store must end as it does for "".
      if (refused && box.asksAgain) prompts.expectInputBox(box.prompt, QString());
      if (!refused && !typed.isEmpty() && !box.confirm.isEmpty())
        prompts.expectMsgBox(box.confirm, box.confirmAnswer);
      if (typed.isEmpty() && !box.emptyMessage.isEmpty()) prompts.expectMsgBox(box.emptyMessage);
      box.type(typed);
      EXPECT_TRUE(prompts.allAnswered()) << prompts.texts().join(QStringLiteral(" | ")).toStdString();
      // An empty or cancelled answer leaves box.empty where it is set, otherwise the value read
      // just after reset().
      const std::optional<QString> cancelled = box.empty ? box.empty : before;
      if (refused) EXPECT_EQ(box.stored(), box.asksAgain ? *cancelled : before);
      else if (typed.isEmpty()) EXPECT_EQ(box.stored(), *cancelled);
      else EXPECT_EQ(box.stored(), *box.taken);
    }
  }
}

}  // namespace TypedFigures
