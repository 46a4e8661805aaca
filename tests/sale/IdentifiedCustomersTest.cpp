// The register of identified customers: its file and its alphabetical order.
#include <gtest/gtest.h>

#include "sale/IdentifiedCustomers.h"
#include "support/TestEnvironment.h"

namespace {

using namespace IdentifiedCustomers;

TEST(IdentifiedCustomers, ATypedNameTakesCapitalsAndItsAlphabeticalPlace) {
  const QStringList names{"Abel Ruiz", "Beatriz Ortiz", "Hugo Díaz"};
  const QString name = Proper("ana GÓMEZ");
  EXPECT_EQ(name, "Ana Gómez");
  // SortedPlace gives the index to insert at: Ana goes between Abel and Beatriz, at 1, and Zoe
  // after all three, at 3.
  EXPECT_EQ(SortedPlace(names, name), 1);
  EXPECT_EQ(SortedPlace(names, "Zoe"), 3);
  EXPECT_EQ(SortedPlace(names, "Álvaro Paz"), 1);  // an accent does not put a name last
  EXPECT_EQ(SortedPlace({}, "Ana"), 0);
  QStringList shuffled{"hugo", "Ana", "Ángel", "beto"};
  Sort(shuffled);
  // Capitals do not count either: plain character order would put "Ángel" last.
  EXPECT_EQ(shuffled, QStringList({"Ana", "Ángel", "beto", "hugo"}));
}

TEST(IdentifiedCustomers, TheFileIsWindows1252WithCrLfLinesAndNoBlankLines) {
  // The byte F3 is "ó" in Windows-1252. A line of spaces is dropped like an empty one.
  EXPECT_EQ(Names("Ana G\xf3mez\r\n\r\n  \r\nLuis\r\n\r\nZoe"), QStringList({"Ana Gómez", "Luis", "Zoe"}));
  // The last name ends with CR LF too.
  EXPECT_EQ(FileBytes({"Ana Gómez", "Luis"}), QByteArray("Ana G\xf3mez\r\nLuis\r\n"));
  EXPECT_EQ(FileBytes({}), QByteArray());
}

}  // namespace
