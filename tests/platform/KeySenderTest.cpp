#include <gtest/gtest.h>

#include "platform/KeySender.h"

using namespace Qt::StringLiterals;

namespace {

struct Case {
  QString keys;
  QList<QStringList> commands;
};

TEST(KeySender, EachRunOfTypedTextOrNamedKeysIsOneToolCommand) {
  const QList<Case> cases = {
      {u"{F4}"_s, {{u"key"_s, u"F4"_s}}},
      {u"c:\\vendal\\plu.tda~"_s, {{u"type"_s, u"--"_s, u"c:\\vendal\\plu.tda"_s}, {u"key"_s, u"Return"_s}}},
      {u"ab{DOWN}cd"_s, {{u"type"_s, u"--"_s, u"ab"_s}, {u"key"_s, u"Down"_s}, {u"type"_s, u"--"_s, u"cd"_s}}},
      {u"^a{DEL}{ENTER}"_s, {{u"key"_s, u"ctrl+a"_s, u"Delete"_s, u"Return"_s}}},
      {u"%"_s, {{u"key"_s, u"alt"_s}}},
      {u"%a"_s, {{u"key"_s, u"alt+a"_s}}},
      // A text that begins with a dash is typed, not taken for one of the tool's options;
      // braced special characters are typed as themselves.
      {u"-5{+}{%}"_s, {{u"type"_s, u"--"_s, u"-5+%"_s}}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeySender::ToolCommands(c.keys), c.commands) << c.keys.toStdString();
}

}  // namespace
