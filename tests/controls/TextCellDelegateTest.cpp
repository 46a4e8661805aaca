// The text cell painter draws every cell as the styled delegate does: two tables with the
// same cells, one painted each way, give the same picture, pixel for pixel.
#include <gtest/gtest.h>

#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <optional>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QtTest/QTest>

#include "controls/TextCellDelegate.h"

namespace {

// Texts that fit, fill their column, must be shortened, wrap at a blank, are empty or
// hold a line break; in columns aligned left, right and centred.
const QStringList kTexts = {QStringLiteral("1"),
                            QStringLiteral("7790001234567"),
                            QStringLiteral("ARTICULO DE PRUEBA"),
                            QStringLiteral("ARTICULO DE PRUEBA CON UN NOMBRE LARGO"),
                            QStringLiteral("SINESPACIOSPERODEMASIADOLARGO"),
                            QStringLiteral("1.50"),
                            QStringLiteral("-123,456.78"),
                            QStringLiteral("10:20:30"),
                            QString(),
                            QStringLiteral("DOS\nRENGLONES"),
                            QStringLiteral("Ñandú ÁÉÍÓÚ ü"),
                            QStringLiteral(" blancos  ")};
const int kWidths[] = {20, 45, 70, 110, 160};
const Qt::Alignment kAlignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                     Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                                     Qt::AlignRight | Qt::AlignBottom};

class TextCellDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (QTableWidget* table : {&plain, &styled}) {
      table->setColumnCount(int(std::size(kWidths)) * int(std::size(kAlignments)));
      table->setRowCount(int(kTexts.size()));
      table->verticalHeader()->setDefaultSectionSize(19);
      for (int col = 0; col < table->columnCount(); ++col) {
        table->setColumnWidth(col, kWidths[col % std::size(kWidths)]);
        for (int row = 0; row < table->rowCount(); ++row) {
          auto* item = new QTableWidgetItem(kTexts[row]);
          item->setTextAlignment(kAlignments[col / std::size(kWidths)]);
          table->setItem(row, col, item);
        }
      }
      table->resize(table->horizontalHeader()->length() + 40, 19 * table->rowCount() + 40);
    }
    plain.setItemDelegate(new Vendal::TextCellDelegate(&plain));
  }

  // Both tables as painted now.
  void expectSamePicture(const char* what) {
    const QImage a = plain.grab().toImage();
    const QImage b = styled.grab().toImage();
    EXPECT_EQ(a, b) << what;
  }

  template <typename Change>
  void both(Change change) {
    change(plain);
    change(styled);
  }

  QTableWidget plain, styled;
};

TEST_F(TextCellDelegateTest, PaintsCellsAsTheStyledDelegateDoes) {
  expectSamePicture("unselected");
  both([](QTableWidget& t) { t.setRangeSelected(QTableWidgetSelectionRange(2, 0, 5, t.columnCount() - 1), true); });
  expectSamePicture("rows selected");
  both([](QTableWidget& t) {
    QPalette colours = t.palette();
    colours.setColor(QPalette::Base, QColor(255, 255, 192));
    colours.setColor(QPalette::Text, QColor(0, 0, 128));
    colours.setColor(QPalette::Highlight, QColor(192, 0, 0));
    colours.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    t.setPalette(colours);
  });
  expectSamePicture("colours of the receipt grid");
  both([](QTableWidget& t) {
    QFont bold = t.font();
    bold.setBold(true);
    bold.setPointSizeF(11.5);
    t.setFont(bold);
  });
  expectSamePicture("a bold and larger font");
  both([](QTableWidget& t) { t.verticalHeader()->setDefaultSectionSize(40); });
  expectSamePicture("rows two lines high");
  both([](QTableWidget& t) { t.verticalHeader()->setDefaultSectionSize(9); });
  expectSamePicture("rows lower than a line");
  both([](QTableWidget& t) {
    t.verticalHeader()->setDefaultSectionSize(19);
    t.setWordWrap(false);
  });
  expectSamePicture("no wrapping");
  both([](QTableWidget& t) { t.setEnabled(false); });
  expectSamePicture("disabled");
}

TEST_F(TextCellDelegateTest, CellsWithALookOfTheirOwnAsTheStyledDelegateDoes) {
  both([](QTableWidget& t) {
    t.item(0, 1)->setBackground(QColor(0, 128, 0));
    t.item(1, 2)->setForeground(QColor(200, 0, 200));
    QFont italic = t.font();
    italic.setItalic(true);
    t.item(2, 3)->setFont(italic);
    t.item(3, 1)->setCheckState(Qt::Checked);
    t.setCurrentCell(4, 2);
    t.setRangeSelected(QTableWidgetSelectionRange(0, 0, 4, 3), true);
    QPalette translucent = t.palette();
    translucent.setColor(QPalette::Highlight, QColor(0, 0, 255, 100));
    t.setPalette(translucent);
  });
  expectSamePicture("own colours, font, check box, current cell, translucent selection");
}

// A few cells painted again and again after each change of what lays their text out: the
// painter keeps the texts it laid out last, and must not draw one laid out otherwise.
TEST(TextCellDelegateRepaint, EachChangeOfFontWidthOrAlignmentShowsAsTheStyledDelegateShowsIt) {
  QTableWidget plain(2, 2), styled(2, 2);
  plain.setItemDelegate(new Vendal::TextCellDelegate(&plain));
  const auto both = [&](const auto& change) {
    for (QTableWidget* table : {&plain, &styled}) change(*table);
  };
  both([](QTableWidget& t) {
    t.resize(300, 120);
    for (int cell = 0; cell < 4; ++cell) t.setItem(cell / 2, cell % 2, new QTableWidgetItem(QStringLiteral("ARTICULO 12")));
  });
  const auto same = [&](const char* what) { EXPECT_EQ(plain.grab().toImage(), styled.grab().toImage()) << what; };
  same("first");
  both([](QTableWidget& t) {
    QFont font = t.font();
    font.setBold(true);
    t.setFont(font);
  });
  same("bold");
  both([](QTableWidget& t) { t.item(0, 1)->setFont(QFont(t.font().family(), 14)); });
  same("one larger");
  both([](QTableWidget& t) { t.setColumnWidth(0, 50); });
  same("narrower");
  both([](QTableWidget& t) { t.item(1, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignBottom); });
  same("aligned otherwise");
  both([](QTableWidget& t) { t.item(1, 1)->setText(QStringLiteral("ARTICULO 13")); });
  same("another text");
}

// Every kind of text painted again and again, as a receipt paints its prices and
// quantities: each time as the styled delegate shows it.
TEST(TextCellDelegateRepaint, TextsPaintedAgainAndAgainAsTheStyledDelegateShowsThem) {
  const int widths[] = {20, 45, 70, 160};
  const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                      Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignBottom};
  QTableWidget plain(int(kTexts.size()), 4), styled(int(kTexts.size()), 4);
  plain.setItemDelegate(new Vendal::TextCellDelegate(&plain));
  for (QTableWidget* table : {&plain, &styled}) {
    table->verticalHeader()->setDefaultSectionSize(19);
    for (int col = 0; col < 4; ++col) {
      table->setColumnWidth(col, widths[col]);
      for (int row = 0; row < table->rowCount(); ++row) {
        auto* item = new QTableWidgetItem(kTexts[row]);
        item->setTextAlignment(alignments[col]);
        table->setItem(row, col, item);
      }
    }
    table->resize(400, 19 * table->rowCount() + 40);
    table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 5, 3), true);
  }
  for (int time = 1; time <= 4; ++time) EXPECT_EQ(plain.grab().toImage(), styled.grab().toImage()) << "time " << time;
}

// Texts whose drawing adds more than their glyphs (lines under, over and through them, a
// tab) next to plain ones, selected and not, painted again and again: as the styled
// delegate shows them.
TEST(TextCellDelegateDecorations, UnderlinedStruckOutOverlinedAndTabbedTextsAsTheStyledDelegateShowsThem) {
  QTableWidget plain(5, 2), styled(5, 2);
  plain.setItemDelegate(new Vendal::TextCellDelegate(&plain));
  for (QTableWidget* table : {&plain, &styled}) {
    table->resize(300, 160);
    const auto styledFont = [&](void (QFont::*set)(bool)) {
      QFont font = table->font();
      (font.*set)(true);
      return font;
    };
    const QFont fonts[] = {table->font(), styledFont(&QFont::setUnderline), styledFont(&QFont::setStrikeOut),
                           styledFont(&QFont::setOverline), table->font()};
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 2; ++col) {
        auto* item = new QTableWidgetItem(row == 4 ? QStringLiteral("12\tARTICULO") : QStringLiteral("ARTICULO 12"));
        item->setFont(fonts[row]);
        table->setItem(row, col, item);
      }
    table->setRangeSelected(QTableWidgetSelectionRange(0, 1, 4, 1), true);
  }
  // Painted often: drawn as a text painted again and again is drawn.
  for (int time = 1; time <= 4; ++time) EXPECT_EQ(plain.grab().toImage(), styled.grab().toImage()) << "time " << time;
}

// The current cell of a table that has the keyboard shows its focus frame.
TEST_F(TextCellDelegateTest, TheCurrentCellOfATableWithTheKeyboardAsTheStyledDelegateDoes) {
  // Each table in turn holds the keyboard as it is painted.
  const auto focused = [](QTableWidget& table, int row, int col, bool select) {
    table.show();
    table.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
    table.setFocus();
    table.setCurrentCell(row, col, select ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(table.hasFocus());
    const QImage picture = table.grab().toImage();
    table.hide();
    return picture;
  };
  for (const auto& [row, col, select] : {std::tuple(2, 1, true), std::tuple(0, 7, true), std::tuple(3, 12, true),
                                         std::tuple(5, 3, false), std::tuple(8, 20, true)})
    EXPECT_EQ(focused(plain, row, col, select), focused(styled, row, col, select)) << row << "," << col;
}

// Empty cells selected, current, both and neither, in a table that has the keyboard: the
// panel and the frame show where the styled delegate shows them, and nothing elsewhere.
TEST_F(TextCellDelegateTest, EmptyCellsSelectedOrCurrentAsTheStyledDelegateShowsThem) {
  const int empty = int(kTexts.indexOf(QString()));
  const auto picture = [&](QTableWidget& table, int col, bool select) {
    table.show();
    table.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
    table.setFocus();
    table.setRangeSelected(QTableWidgetSelectionRange(empty, 0, empty, 6), true);
    table.setCurrentCell(empty, col, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    EXPECT_TRUE(table.hasFocus());
    const QImage taken = table.grab().toImage();
    table.hide();
    return taken;
  };
  for (const auto& [col, select] : {std::pair(2, true), std::pair(3, false), std::pair(9, false), std::pair(12, true)})
    EXPECT_EQ(picture(plain, col, select), picture(styled, col, select)) << "column " << col;
}

}  // namespace

// The focus frame moving down a column, through every text and the empty cell, each cell
// of the same shape as the one before: the frame stands where the styled delegate puts it.
TEST_F(TextCellDelegateTest, TheFocusFrameDownAColumnAsTheStyledDelegateDoes) {
  const int columns[] = {1, 8, 14};  // left, right and centred texts
  const auto pictures = [&](QTableWidget& table) {
    table.show();
    table.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
    table.setFocus();
    QList<QImage> taken;
    for (int col : columns)
      for (int row = 0; row < table.rowCount(); ++row) {
        table.setCurrentCell(row, col, QItemSelectionModel::ClearAndSelect);
        EXPECT_TRUE(table.hasFocus());
        taken << table.grab().toImage();
      }
    table.hide();
    return taken;
  };
  const QList<QImage> own = pictures(plain);
  const QList<QImage> qts = pictures(styled);
  ASSERT_EQ(own.size(), qts.size());
  for (qsizetype i = 0; i < own.size(); ++i) EXPECT_EQ(own[i], qts[i]) << "picture " << i;
}

// A cell painted straight onto a picture, with and without a clip already on the painter:
// the same pixels as the styled delegate's, and the painter handed back as it came (what is
// painted after the cell covers what it covered before).
TEST(TextCellDelegatePainter, PaintsACellAndHandsThePainterBackAsItCame) {
  QTableWidget table(3, 2);
  table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("ARTICULO DE PRUEBA CON UN NOMBRE LARGO")));
  table.resize(300, 120);
  table.setCurrentCell(1, 1);
  const QModelIndex index = table.model()->index(1, 1);
  Vendal::TextCellDelegate own;
  QStyledItemDelegate qts;
  const auto painted = [&](const QAbstractItemDelegate& delegate, const std::optional<QRect>& clip) {
    QImage picture(200, 60, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(1, 2, 3));
    if (clip) painter.setClipRect(*clip);
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.widget = &table;
    option.rect = QRect(10, 10, 150, 30);
    option.state |= QStyle::State_Selected | QStyle::State_HasFocus;
    option.showDecorationSelected = true;  // as a table sets it
    delegate.paint(&painter, option, index);
    // What the painter paints next, with the pen and clip it came with.
    painter.drawLine(0, 25, 199, 25);
    painter.fillRect(QRect(0, 0, 200, 60), QColor(0, 0, 255, 60));
    painter.end();
    return picture;
  };
  for (const std::optional<QRect>& clip : {std::optional<QRect>(), std::optional<QRect>(QRect(30, 0, 60, 35))}) {
    const QImage a = painted(own, clip);
    const QImage b = painted(qts, clip);
    QString first;  // where they differ first, for the message
    for (int y = 0; y < a.height() && first.isEmpty(); ++y)
      for (int x = 0; x < a.width() && first.isEmpty(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) first = QStringLiteral("(%1, %2)").arg(x).arg(y);
    EXPECT_EQ(a, b) << (clip ? "with a clip " : "without a clip ") << first.toStdString();
  }
}

// An empty cell painted straight onto a picture, with no view filling its panel first:
// selected, it shows the selection's panel as the styled delegate paints it.
TEST(TextCellDelegatePainter, AnEmptySelectedCellShowsItsPanel) {
  QTableWidget table(2, 2);
  table.resize(300, 120);
  const QModelIndex index = table.model()->index(1, 1);
  Vendal::TextCellDelegate own;
  QStyledItemDelegate qts;
  const auto painted = [&](const QAbstractItemDelegate& delegate) {
    QImage picture(200, 60, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.widget = &table;
    option.rect = QRect(10, 10, 150, 30);
    option.state |= QStyle::State_Selected;
    option.showDecorationSelected = true;
    delegate.paint(&painter, option, index);
    painter.end();
    return picture;
  };
  const QImage mine = painted(own);
  EXPECT_NE(mine.pixel(20, 20), QColor(Qt::white).rgba());
  EXPECT_EQ(mine, painted(qts));
}
