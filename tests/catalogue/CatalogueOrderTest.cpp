// The catalogue lists keep Spanish order, letter case aside, however their lines arrive.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>

#include "catalogue/CatalogueList.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"

namespace {

QStringList linesOf(const CatalogueList& list) {
  QStringList lines;
  for (int i = 0; i < list.ListCount(); ++i) lines << list.List(i);
  return lines;
}

class CatalogueOrder : public VendalTest {};

TEST_F(CatalogueOrder, AccentedAndEnyeLettersTakeTheirSpanishPlaces) {
  CatalogueList list;
  for (const char* line : {"ñoquis", "Nuez", "arroz", "Árbol", "NARANJA", "ÑANDÚ", "azúcar", "Ostra", "nuez"})
    list.AddItem(QString::fromUtf8(line));
  const QStringList lines = linesOf(list);
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines.mid(0, 3), QStringList({"Árbol", "arroz", "azúcar"}));
  EXPECT_EQ(lines.mid(3, 1), QStringList({"NARANJA"}));
  EXPECT_EQ(lines.mid(4, 2).join(' ').toLower(), "nuez nuez") << "letter case aside";
  EXPECT_EQ(lines.mid(6, 3), QStringList({"ÑANDÚ", "ñoquis", "Ostra"})) << "ñ after n, before o";
}

TEST_F(CatalogueOrder, AReplacedLineMovesAndHeldLinesAreSortedOnceLetGo) {
  CatalogueList list;
  list.AddItem("ABA | ÁGUILA");
  list.AddItem("ABA | BANANA");
  list.SetList(0, "ABA | ZAPALLO");
  EXPECT_EQ(linesOf(list), QStringList({"ABA | BANANA", "ABA | ZAPALLO"}));
  list.HoldSorting(true);
  list.AddItem("ABA | ÑANDÚ");
  list.AddItem("ABA | ACELGA");
  EXPECT_EQ(list.List(3), "ABA | ACELGA") << "held: in the order they came";
  list.HoldSorting(false);
  EXPECT_EQ(linesOf(list), QStringList({"ABA | ACELGA", "ABA | BANANA", "ABA | ÑANDÚ", "ABA | ZAPALLO"}));
}

// Lines added while held reach the view when the hold ends: the list shows them in order,
// scrolls over all of them, and the line clicked is the line shown there.
TEST_F(CatalogueOrder, LinesAddedWhileHeldAreShownOnceLetGo) {
  CatalogueList list;
  list.resize(200, 100);
  list.show();
  list.AddItem("ABA | PRIMERA");
  QCoreApplication::processEvents();
  list.HoldSorting(true);
  for (int i = 99; i >= 1; --i) list.AddItem(QStringLiteral("ABA | LINEA %1").arg(i, 3, 10, QChar(u'0')));
  list.HoldSorting(false);
  QCoreApplication::processEvents();
  ASSERT_EQ(list.ListCount(), 100);
  EXPECT_EQ(list.List(0), "ABA | LINEA 001");
  EXPECT_EQ(list.indexAt(QPoint(5, 2)).row(), 0);
  EXPECT_GT(list.verticalScrollBar()->maximum(), 0) << "the view counts every line";
  list.SetTopIndex(99);
  QCoreApplication::processEvents();
  const QModelIndex last = list.model()->index(99, 0);
  EXPECT_TRUE(list.viewport()->rect().intersects(list.visualRect(last)));
  EXPECT_EQ(list.indexAt(list.visualRect(last).center()).data().toString(), "ABA | PRIMERA");
}

// A catalogue list draws its lines, its selection, its colours and its font as a list box
// of the same lines does.
TEST_F(CatalogueOrder, AListDrawsAsAListBoxOfTheSameLines) {
  CatalogueList list;
  QListWidget box;
  QFont font(QStringLiteral("Courier New"), 9);
  font.setStyleHint(QFont::TypeWriter);
  QPalette colours = list.palette();
  colours.setColor(QPalette::Text, QColor(0, 0, 128));
  colours.setColor(QPalette::Base, QColor(255, 255, 192));
  const QStringList lines = {"ABA | ARROZ 1 KG                   |    1.50*| 7790001234567",
                             "ABA | AZÚCAR                       |!  12.00 |+         1234",
                             "ABA | ÑOQUIS                       |   99.99 |-           12"};
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&list), static_cast<QAbstractItemView*>(&box)}) {
    view->setFont(font);
    view->setPalette(colours);
    view->resize(300, 80);  // narrower than the lines, shorter than three of them
    view->setFocusPolicy(Qt::NoFocus);  // drawn alike whichever of the two has the keyboard
    view->show();
  }
  for (const QString& line : lines) {
    list.AddItem(line);
    box.addItem(line);
  }
  list.SetListIndex(1);
  box.setCurrentRow(1);
  QCoreApplication::processEvents();
  SaveScreenshot(&list, "CatalogueList");
  SaveScreenshot(&box, "CatalogueListBox");
  EXPECT_EQ(list.grab().toImage(), box.grab().toImage());
}

// A list of tens of thousands of lines sizes them without laying out their texts: each
// line still takes the size a list box gives it, in a font of fixed pitch or not.
TEST_F(CatalogueOrder, LinesTakeTheSizesAListBoxGivesThem) {
  const QStringList lines = {"A", "ABA | ARROZ 1 KG                   |    1.50*| 7790001234567",
                             "ABA | ARROZ 1 KG                   |12345.50 | 7790001234567",
                             "ABA | " + QString(70, u'W'), ""};
  for (const QFont& font : {QFont("Courier New", 9), QFont("Liberation Mono", 11), QFont("Arial", 9)}) {
    CatalogueList list;
    QListWidget box;
    list.setFont(font);
    box.setFont(font);
    list.HoldSorting(true);  // in the order given
    for (const QString& line : lines) {
      list.AddItem(line);
      box.addItem(line);
    }
    for (int i = 0; i < int(lines.size()); ++i)
      EXPECT_EQ(list.sizeHintForIndex(list.item(i)), box.sizeHintForIndex(box.model()->index(i, 0)))
          << font.family().toStdString() << " line " << i;
  }
}

// The selected line stays selected wherever sorting takes it.
TEST_F(CatalogueOrder, TheSelectedLineStaysSelectedAsItMoves) {
  CatalogueList list;
  for (const char* line : {"B", "D", "F"}) list.AddItem(QString::fromLatin1(line));
  list.SetListIndex(1);  // D
  list.AddItem("A");
  EXPECT_EQ(list.ListIndex(), 2);
  list.SetList(2, "G");
  EXPECT_EQ(list.ListIndex(), 3);
  EXPECT_EQ(list.List(list.ListIndex()), "G");
  list.HoldSorting(true);
  list.AddItem("C");
  list.AddItem("E");
  list.HoldSorting(false);
  EXPECT_EQ(linesOf(list), QStringList({"A", "B", "C", "E", "F", "G"}));
  EXPECT_EQ(list.ListIndex(), 5);
  list.RemoveItem(5);
  EXPECT_EQ(list.ListIndex(), -1) << "no other line takes the selection";
  list.SetListIndex(0);
  list.clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
}

}  // namespace
