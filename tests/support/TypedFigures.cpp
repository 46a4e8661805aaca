#include "support/TypedFigures.h"

#include <gtest/gtest.h>

#include "support/ScriptedPrompts.h"

namespace TypedFigures {
namespace {

QString withPoint(QString figure) { return figure.replace(QLatin1Char(','), QLatin1Char('.')); }

}  // namespace

void Check(ScriptedPrompts& prompts, const QList<Box>& boxes) {
  for (const Box& box : boxes) {
    for (const QString& typed : {box.figure, withPoint(box.figure), QStringLiteral("abc"), QString()}) {
      SCOPED_TRACE((box.window + QStringLiteral(", ") + box.field + QStringLiteral(": \"") + typed +
                    QStringLiteral("\""))
                       .toStdString());
      prompts.clear();
      box.reset();
      const QString before = box.stored();
      const bool letters = typed == QStringLiteral("abc");
      const bool fraction = !typed.isEmpty() && !letters && !box.taken;
      box.before(typed);
      if (!box.prompt.isEmpty()) prompts.expectInputBox(box.prompt, typed);
      box.after(typed);
      // A box shorter than three characters holds "ab" or "a".
      if (letters) prompts.expectMsgBox(box.field + QStringLiteral(": \"a"));
      if (fraction)
        prompts.expectMsgBox(box.field + QStringLiteral(": \"") + typed +
                             QStringLiteral("\" no es válido: escriba un número entero"));
      if ((letters || fraction) && box.asksAgain) prompts.expectInputBox(box.prompt, QString());
      if (!letters && !fraction && !typed.isEmpty() && !box.confirm.isEmpty())
        prompts.expectMsgBox(box.confirm, box.confirmAnswer);
      if (typed.isEmpty() && !box.emptyMessage.isEmpty()) prompts.expectMsgBox(box.emptyMessage);
      box.type(typed);
      EXPECT_TRUE(prompts.allAnswered()) << prompts.texts().join(QStringLiteral(" | ")).toStdString();
      const std::optional<QString> cancelled = box.empty ? box.empty : before;
      if (letters || fraction) EXPECT_EQ(box.stored(), box.asksAgain ? *cancelled : before);
      else if (typed.isEmpty()) EXPECT_EQ(box.stored(), *cancelled);
      else EXPECT_EQ(box.stored(), *box.taken);
    }
  }
}

}  // namespace TypedFigures
