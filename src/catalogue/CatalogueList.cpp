#include "catalogue/CatalogueList.h"

namespace {

// Lines sort as the till's list boxes always sorted them: letter case does not count.
class CatalogueLine : public QListWidgetItem {
 public:
  explicit CatalogueLine(const QString& text) : QListWidgetItem(text) {}
  bool operator<(const QListWidgetItem& other) const override {
    return QString::compare(text(), other.text(), Qt::CaseInsensitive) < 0;
  }
};

}  // namespace

CatalogueList::CatalogueList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(true);
}

void CatalogueList::AddItem(const QString& line) { addItem(new CatalogueLine(line)); }

QString CatalogueList::List(int index) const {
  const QListWidgetItem* line = item(index);
  return line ? line->text() : QString();
}

void CatalogueList::SetList(int index, const QString& line) {
  if (QListWidgetItem* replaced = item(index)) replaced->setText(line);
}

void CatalogueList::RemoveItem(int index) {
  const bool wasSelected = index == ListIndex();
  delete takeItem(index);
  if (wasSelected) SetListIndex(-1);  // no other line takes the selection
}

int CatalogueList::ListIndex() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void CatalogueList::SetListIndex(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentItem(nullptr);
    return;
  }
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void CatalogueList::SetTopIndex(int index) {
  if (QListWidgetItem* line = item(index)) scrollToItem(line, QAbstractItemView::PositionAtTop);
}

void CatalogueList::HoldSorting(bool hold) {
  setSortingEnabled(!hold);
  if (!hold) sortItems(Qt::AscendingOrder);
}

int CatalogueList::FindPrefix(const QString& prefix, int from) const {
  for (int i = qMax(from, 0); i < count(); ++i)
    if (item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) return i;
  return -1;
}
