#include "catalogue/CatalogueList.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtMath>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QItemSelectionModel>
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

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

// The size of a line as the style gives it, worked out once per font: in a font of fixed
// pitch a line is as wide as its characters, and a list of tens of thousands of lines is
// laid out without laying out each line's text. A font of varying pitch asks the style.
class LineSizes : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Asked once for every line when a list is first laid out: what can be is worked out
  // once per font, and the last glyph's overhang once per character.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!measured_ || option.font != font_) measure(option);
    if (!fixedPitch_) return QStyledItemDelegate::sizeHint(option, index);
    return {margin_ + qCeil(textWidth(index.data().toString())), height_};
  }

 private:
  // A text laid out is as wide as its characters, and as far as its last glyph reaches
  // past them.
  qreal textWidth(const QString& text) const {
    if (text.isEmpty()) return 0;
    if (text.back() != lastChar_) {
      lastChar_ = text.back();
      overhang_ = qMax<qreal>(0, -metrics_.rightBearing(lastChar_));
    }
    return advance_ * qreal(text.size()) + overhang_;
  }

  // The style's margins, from the size it gives one character.
  void measure(const QStyleOptionViewItem& option) const {
    measured_ = true;
    font_ = option.font;
    fixedPitch_ = QFontInfo(option.font).fixedPitch();
    if (!fixedPitch_) return;
    QStandardItemModel sample;
    sample.appendRow(new QStandardItem(QStringLiteral("0")));
    const QSize one = QStyledItemDelegate::sizeHint(option, sample.index(0, 0));
    metrics_ = QFontMetricsF(option.font);
    advance_ = metrics_.horizontalAdvance(QLatin1Char('0'));
    lastChar_ = QLatin1Char('0');
    overhang_ = qMax<qreal>(0, -metrics_.rightBearing(lastChar_));
    margin_ = one.width() - qCeil(textWidth(QStringLiteral("0")));
    height_ = one.height();
  }

  mutable bool measured_ = false;
  mutable QFont font_;
  mutable bool fixedPitch_ = false;
  mutable QChar lastChar_;
  mutable qreal overhang_ = 0;
  mutable QFontMetricsF metrics_{QFont()};
  mutable int margin_ = 0;
  mutable qreal advance_ = 0;
  mutable int height_ = 0;
};

}  // namespace

// The lines of one list, each with its sort key, made once when its text is set, so that
// sorting compares keys rather than collating the texts again at every comparison. A line
// with a character that no data file holds has no key and is collated as it is.
class CatalogueListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= count()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return text(index.row());
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
  }

  int count() const { return int(lines_.size()); }
  const QString& text(int row) const { return lines_[size_t(row)].text; }

  // Puts a line before the first line not below it.
  void add(const QString& text) {
    Line line = lineOf(text);
    const int row = placeOf(line, -1);
    beginInsertRows({}, row, row);
    lines_.insert(lines_.begin() + row, std::move(line));
    endInsertRows();
  }

  // Lines added while sorting is held go to the end, untold: the model's signals are held
  // too, and a line put after the others moves no line that selection or view marks. The
  // sort that ends the hold puts them in their places and tells of the new layout.
  void append(const QString& text) { lines_.push_back(lineOf(text)); }

  // Replaces the text of a line; when `sorted`, the line then moves before the first other
  // line not below it. The same text again changes nothing.
  void replace(int row, const QString& text, bool sorted) {
    if (lines_[size_t(row)].text == text) return;
    lines_[size_t(row)] = lineOf(text);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    if (!sorted) return;
    const int place = placeOf(lines_[size_t(row)], row);
    if (place == row) return;
    // Moving a row down names the row it goes before, counted with the row still there.
    beginMoveRows({}, row, row, {}, place > row ? place + 1 : place);
    Line moved = std::move(lines_[size_t(row)]);
    lines_.erase(lines_.begin() + row);
    lines_.insert(lines_.begin() + place, std::move(moved));
    endMoveRows();
  }

  void remove(int row) {
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
  }

  void clear() {
    beginResetModel();
    lines_.clear();
    endResetModel();
  }

  // Sorts every line; the selected and current lines stay so.
  void sort() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<uint32_t> order(lines_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return less(lines_[a], lines_[b]); });
    std::vector<Line> sorted;
    sorted.reserve(lines_.size());
    std::vector<int> newRow(lines_.size());
    for (size_t r = 0; r < order.size(); ++r) {
      sorted.push_back(std::move(lines_[order[r]]));
      newRow[order[r]] = int(r);
    }
    lines_ = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& old : from) to.append(index(newRow[size_t(old.row())]));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }

 private:
  struct Line {
    QString text;
    std::string key;  // empty for none: a key holds at least the 0 that ends the letters
  };

  static Line lineOf(const QString& text) { return {text, SpanishOrder::Key(text).value_or(std::string())}; }

  static bool less(const Line& a, const Line& b) {
    if (!a.key.empty() && !b.key.empty()) return a.key < b.key;
    return spanishOrder().compare(a.text, b.text) < 0;
  }

  // Where `line` goes among the lines other than row `skipped`: before the first one not
  // below it, counted without the skipped row.
  int placeOf(const Line& line, int skipped) const {
    const auto at = [&](int i) -> const Line& { return lines_[size_t(skipped >= 0 && i >= skipped ? i + 1 : i)]; };
    int lo = 0;
    int hi = count() - (skipped >= 0 ? 1 : 0);
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (less(at(mid), line)) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  }

  std::vector<Line> lines_;
};

CatalogueList::CatalogueList(QWidget* parent) : QListView(parent), lines_(new CatalogueListModel(this)) {
  setModel(lines_);
  setItemDelegate(new LineSizes(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void CatalogueList::AddItem(const QString& line) {
  if (held_) lines_->append(line);
  else lines_->add(line);
}

QString CatalogueList::List(int index) const {
  return index >= 0 && index < lines_->count() ? lines_->text(index) : QString();
}

void CatalogueList::SetList(int index, const QString& line) {
  if (index >= 0 && index < lines_->count()) lines_->replace(index, line, !held_);
}

void CatalogueList::RemoveItem(int index) {
  const bool wasSelected = index == ListIndex();
  if (index >= 0 && index < lines_->count()) lines_->remove(index);
  if (wasSelected) SetListIndex(-1);  // no other line takes the selection
}

int CatalogueList::ListCount() const { return lines_->count(); }

int CatalogueList::ListIndex() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void CatalogueList::SetListIndex(int index) {
  if (index < 0 || index >= ListCount()) {
    clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::ClearAndSelect);
    return;
  }
  selectionModel()->setCurrentIndex(lines_->index(index), QItemSelectionModel::ClearAndSelect);
}

void CatalogueList::SetTopIndex(int index) {
  if (index >= 0 && index < ListCount()) scrollTo(lines_->index(index), QAbstractItemView::PositionAtTop);
}

// While held, the view is not told of each line added or replaced (a catalogue load adds
// thousands): the sort that ends the hold tells it of the new layout once.
void CatalogueList::HoldSorting(bool hold) {
  held_ = hold;
  lines_->blockSignals(hold);
  if (!hold) lines_->sort();
}

int CatalogueList::FindPrefix(const QString& prefix, int from) const {
  for (int i = qMax(from, 0); i < ListCount(); ++i)
    if (lines_->text(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
  return -1;
}

void CatalogueList::clear() {
  selectionModel()->clear();
  lines_->clear();
}

QModelIndex CatalogueList::item(int index) const { return lines_->index(index); }
