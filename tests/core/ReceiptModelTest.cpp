// The receipt's cells as the sale writes them: text in a fixed 100 x 12, headings in row 0,
// each column aligned as its heading layout says, and each cell written told alone.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/ReceiptModel.h"

namespace {

Qt::Alignment alignmentAt(const ReceiptModel& receipt, int row, int col) {
  return Qt::Alignment(receipt.index(row - 1, col).data(Qt::TextAlignmentRole).toInt());
}

TEST(ReceiptModel, TheHeadingLayoutGivesEachColumnItsHeadingAlignmentAndPlace) {
  ReceiptModel receipt;
  // Bars separate the columns, and a leading mark sets the alignment: > right, < left, ^ centred.
  // A heading with no mark, like the last one, is aligned left.
  receipt.SetFormatString(QStringLiteral(">Code |<Desc|^Hora|Plain"));
  receipt.SetTextMatrix(1, 0, QStringLiteral("779"));

  EXPECT_EQ(receipt.TextMatrix(0, 0), QStringLiteral("Code ")) << "the mark goes, the blanks stay";
  EXPECT_EQ(receipt.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Desc"));
  EXPECT_EQ(receipt.TextMatrix(0, 3), QStringLiteral("Plain"));
  EXPECT_EQ(alignmentAt(receipt, 1, 0), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(alignmentAt(receipt, 1, 1), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(alignmentAt(receipt, 5, 2), Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_EQ(alignmentAt(receipt, 1, 3), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(alignmentAt(receipt, 1, 6), Qt::AlignLeft | Qt::AlignVCenter) << "out of the layout";
  // Columns aligned right or centred count as holding figures; one aligned left does not.
  EXPECT_TRUE(receipt.HoldsFigures(0));
  EXPECT_FALSE(receipt.HoldsFigures(1));
  EXPECT_TRUE(receipt.HoldsFigures(2));
  EXPECT_TRUE(receipt.LaidOut(3));
  // Four headings lay out columns 0 to 3. Column 4 exists in the model but lies outside the
  // layout.
  EXPECT_FALSE(receipt.LaidOut(4));
  EXPECT_EQ(receipt.TextMatrix(1, 0), QStringLiteral("779")) << "a layout keeps the cells";
}

TEST(ReceiptModel, HoldsNinetyNineLinesOfTwelveCellsAndNothingOutside) {
  ReceiptModel receipt;
  // Of the 100 text rows, row 0 holds the headings, which leaves 99 lines for a view.
  EXPECT_EQ(receipt.rowCount(), 99);
  EXPECT_EQ(receipt.columnCount(), 12);
  receipt.SetTextMatrix(99, 11, QStringLiteral("last"));
  // Writes outside the grid are dropped without an error, and reading such a place gives an empty
  // text.
  receipt.SetTextMatrix(100, 0, QStringLiteral("past the end"));
  receipt.SetTextMatrix(1, 12, QStringLiteral("past the side"));
  receipt.SetTextMatrix(-1, 0, QStringLiteral("before"));
  EXPECT_EQ(receipt.TextMatrix(99, 11), QStringLiteral("last"));
  EXPECT_EQ(receipt.index(98, 11).data().toString(), QStringLiteral("last"));
  EXPECT_EQ(receipt.TextMatrix(100, 0), QString());
  EXPECT_EQ(receipt.TextMatrix(1, 12), QString());
  EXPECT_EQ(receipt.TextMatrix(5, 5), QString()) << "never written";
  // An unwritten cell must still give a string and not an invalid variant.
  EXPECT_EQ(receipt.index(4, 5).data().typeId(), QMetaType::QString);
}

TEST(ReceiptModel, EachCellWrittenIsToldAloneWithItsFinalTextAndAnUnchangedOneNotAtAll) {
  ReceiptModel receipt;
  receipt.SetFormatString(QStringLiteral(">Code|<Desc"));
  QStringList told;
  // The slot reads the text from the model while the signal is being sent, so the new text must be
  // stored before the signal goes out.
  QObject::connect(&receipt, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
    EXPECT_EQ(from, to) << "one cell";
    told << QStringLiteral("%1,%2=%3").arg(from.row()).arg(from.column()).arg(from.data().toString());
  });
  QSignalSpy headings(&receipt, &QAbstractItemModel::headerDataChanged);
  receipt.SetTextMatrix(2, 0, QStringLiteral("779"));
  receipt.SetTextMatrix(2, 1, QStringLiteral("YERBA"));
  receipt.SetTextMatrix(2, 0, QStringLiteral("780"));
  receipt.SetTextMatrix(2, 0, QStringLiteral("780"));  // the same text again
  receipt.SetTextMatrix(0, 1, QStringLiteral("Texto"));
  // Five writes give three cell signals: the repeated 780 is silent, and the heading is told
  // through its own signal. Text row 2 appears as model row 1.
  EXPECT_EQ(told, QStringList({"1,0=779", "1,1=YERBA", "1,0=780"}));
  ASSERT_EQ(headings.size(), 1);
  // The signal's second argument is the first section changed, here column 1.
  EXPECT_EQ(headings[0][1].toInt(), 1);
  EXPECT_EQ(receipt.TextMatrix(0, 1), QStringLiteral("Texto"));
}

TEST(ReceiptModel, ClearingEmptiesEveryLineAndLaysTheHeadingsOutAgain) {
  ReceiptModel receipt;
  receipt.SetFormatString(QStringLiteral(">Code|<Desc|>Total"));
  receipt.SetTextMatrix(1, 0, QStringLiteral("779"));
  receipt.SetTextMatrix(98, 11, QStringLiteral("x"));
  // Attached after the first layout, so it counts only the one made by the clearing.
  QSignalSpy laidOut(&receipt, &ReceiptModel::FormatSet);
  receipt.ClearAndFormat(QStringLiteral("<Code|>Cant."));
  EXPECT_EQ(laidOut.size(), 1);
  EXPECT_EQ(receipt.TextMatrix(1, 0), QString());
  EXPECT_EQ(receipt.TextMatrix(98, 11), QString());
  EXPECT_EQ(receipt.TextMatrix(0, 1), QStringLiteral("Cant."));
  EXPECT_EQ(receipt.TextMatrix(0, 2), QString()) << "a heading the new layout leaves out";
  // The layout went from three columns to two, so column 2 is no longer part of it.
  EXPECT_FALSE(receipt.LaidOut(2));
  // Column 0 was aligned right before; the new mark replaces the old one.
  EXPECT_EQ(alignmentAt(receipt, 1, 0), Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace
