// The names of saved receipts: written with the number, the moment and the total at fixed
// places, and read back by the picker.
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "sale/SavedReceiptFile.h"
#include "support/TestEnvironment.h"

namespace {

TEST(SavedReceiptFile, TheNameHoldsNumberMomentAndTotalAtTheirPlaces) {
  const QString name = SavedReceiptFile::Name(123, QDateTime(QDate(2004, 3, 5), QTime(14, 22, 10)), "12.50");
  EXPECT_EQ(name, "Tkt 0000123 05-mar-04 14.22.10     12.50 .comp");
  EXPECT_EQ(name.mid(4, 7), "0000123");
  EXPECT_EQ(name.mid(30, 10), "     12.50");
}

// The list of saved receipts shows the last nine characters of the total's field: a wider
// total keeps its value there as a shown figure.
class SavedReceiptName : public VendalTest {};

TEST_F(SavedReceiptName, AWideTotalReadsBackAsItsOwnFigure) {
  M1.MoneyFormat = "0.00";
  struct Case {
    QString total;
    QString listed;
  };
  const QList<Case> cases = {{"12500.00", " 12500.00"}, {"125000.00", "125000.00"}, {"1234567.50", "1234567.5"},
                             {"1250000.00", "  1250000"}, {"-125000.00", "  -125000"}, {"12500000.00", " 12500000"},
                             {"12345678.90", " 12345679"}, {"1250000000.00", "*********"}};
  for (const Case& c : cases) {
    const QString name = SavedReceiptFile::Name(1, QDateTime(QDate(2026, 12, 31), QTime(9, 5, 0)), c.total);
    EXPECT_EQ(name.size(), 46) << name.toStdString();
    const auto entry = SavedReceiptFile::Read(name);
    ASSERT_TRUE(entry.has_value()) << name.toStdString();
    EXPECT_EQ(entry->Total, c.listed) << c.total.toStdString();
  }
}

TEST(SavedReceiptFile, ANameIsReadBackToTheMinute) {
  struct Case {
    QString name;
    QString number;
    QDateTime moment;
    QString total;
  };
  const QList<Case> cases = {
      {"Tkt 0000123 05-mar-04 14.22.10     12.50 .comp", "0000123", QDateTime(QDate(2004, 3, 5), QTime(14, 22)),
       "    12.50"},
      // Two-digit years from 30 on are of the 1900s.
      {"Tkt 0000009 28-FEB-99 23.59.59   1234.00 .comp", "0000009", QDateTime(QDate(1999, 2, 28), QTime(23, 59)),
       "  1234.00"},
      // A number past 9,999,999 has 8 digits: every later field moves by one.
      {"Tkt 12345678 01-ene-30 00.00.01      0.01 .comp", "12345678", QDateTime(QDate(1930, 1, 1), QTime(0, 0)),
       "     0.01"},
      // A month the calendar does not name reads as January.
      {"Tkt 0000123 05-xyz-04 14.22.10     12.50 .comp", "0000123", QDateTime(QDate(2004, 1, 5), QTime(14, 22)),
       "    12.50"},
  };
  for (const Case& c : cases) {
    const auto entry = SavedReceiptFile::Read(c.name);
    ASSERT_TRUE(entry.has_value()) << c.name.toStdString();
    EXPECT_EQ(entry->Number, c.number) << c.name.toStdString();
    EXPECT_EQ(entry->Moment, c.moment) << c.name.toStdString();
    EXPECT_EQ(entry->Total, c.total) << c.name.toStdString();
  }
}

TEST(SavedReceiptFile, NamesOfAnotherShapeAreNotSavedReceipts) {
  for (const QString name : {"Notas.comp", "Tkt 123 05-mar-04 14.22.10     12.50 .comp",
                             "Tkt 0000123 05-mar-04 14.22     12.50 .comp", "Tkt 0000123 05-mar-04 14.22.10 12.50 .comp"})
    EXPECT_FALSE(SavedReceiptFile::Read(name).has_value()) << name.toStdString();
}

TEST(SavedReceiptFile, MonthsAreFoundWithoutRegardToCase) {
  const QStringList months = {"ene", "FEB", "Mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
  for (int m = 0; m < months.size(); ++m) EXPECT_EQ(SavedReceiptFile::Month(months[m]), m + 1) << m;
}

}  // namespace
