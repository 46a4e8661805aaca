#pragma once
#include <QListView>
#include <QModelIndex>
#include <QString>

class CatalogueListModel;

// One list of the catalogue: a list box that keeps its lines in ascending text order,
// Spanish order with letter case aside (a line whose text is replaced moves to its
// place), with one line selected or none. Lines are addressed by their 0-based index.
// A catalogue load puts tens of thousands of lines in the lists: each line is its text
// and its sort key, held together by the list's own model, with no item object a line.
class CatalogueList : public QListView {
 public:
  explicit CatalogueList(QWidget* parent = nullptr);

  // Adds a line at its sorted place.
  void AddItem(const QString& line);
  QString List(int index) const;  // the empty text for an index with no line
  void SetList(int index, const QString& line);
  void RemoveItem(int index);  // removing the selected line leaves none selected
  int ListCount() const;

  // The selected line, -1 for none; selecting -1 leaves no line selected.
  int ListIndex() const;
  void SetListIndex(int index);
  // Makes the line the first one in view.
  void SetTopIndex(int index);
  // While held, lines added or replaced keep their places; letting go sorts the list.
  void HoldSorting(bool hold);
  // The first line, from `from` on, that begins with `prefix` (letter case aside); -1 none.
  int FindPrefix(const QString& prefix, int from = 0) const;

  // Takes every line out, and the selection with them.
  void clear();
  int count() const { return ListCount(); }
  // The line as the view knows it (an invalid index for none), and where it is drawn.
  QModelIndex item(int index) const;
  QRect visualItemRect(const QModelIndex& line) const { return visualRect(line); }
  // Makes the line the current one, and the one selected.
  void setCurrentRow(int index) { SetListIndex(index); }

  QString Tag;  // the title the window shows above the list

 private:
  CatalogueListModel* lines_;
  bool held_ = false;
};
