#include "catalogue/CatalogueList.h"

#include <QCollator>
#include <QLocale>
#include <optional>
#include <string>

#include "catalogue/SpanishOrder.h"

namespace {

// Spanish order, letter case aside: "Árbol" beside "arroz", "ñoquis" after "Nuez".
const QCollator& spanishOrder() {
  static const QCollator order = [] {
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Argentina));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
  }();
  return order;
}

// A line with its sort key, made once when its text is set, so that sorting a list
// compares keys rather than collating the texts again at every comparison. A line with a
// character that no data file holds has no key and is collated as it is.
class CatalogueLine : public QListWidgetItem {
 public:
  static constexpr int kType = QListWidgetItem::UserType + 1;

  explicit CatalogueLine(const QString& text)
      : QListWidgetItem(text, nullptr, kType), key_(SpanishOrder::Key(text)) {}

  // The key first: the list moves the line to its place as soon as the text is set.
  void setData(int role, const QVariant& value) override {
    if (role == Qt::DisplayRole || role == Qt::EditRole) key_ = SpanishOrder::Key(value.toString());
    QListWidgetItem::setData(role, value);
  }

  bool operator<(const QListWidgetItem& other) const override {
    if (other.type() == kType) {
      const auto& otherKey = static_cast<const CatalogueLine&>(other).key_;
      if (key_ && otherKey) return *key_ < *otherKey;
    }
    return spanishOrder().compare(text(), other.text()) < 0;
  }

 private:
  std::optional<std::string> key_;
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

// While held, the view is not told of each line added or replaced (a catalogue load adds
// thousands): the sort that ends the hold tells it of the new layout once.
void CatalogueList::HoldSorting(bool hold) {
  model()->blockSignals(hold);
  setSortingEnabled(!hold);
  if (!hold) sortItems(Qt::AscendingOrder);
}

int CatalogueList::FindPrefix(const QString& prefix, int from) const {
  for (int i = qMax(from, 0); i < count(); ++i)
    if (item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) return i;
  return -1;
}
