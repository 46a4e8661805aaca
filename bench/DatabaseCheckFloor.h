#pragma once
// The floor of a database's check: what a check must prove of an SQLite file before a run
// writes onto it, proved with one read of the file. Every page is read once, in large
// blocks in file order, and each b-tree page is verified where it lies (its header, its
// cells inside the page and clear of each other and of the free blocks, the unused bytes
// it reports, its keys in order, the overflow chains its cells start); then the trees are
// walked on what the pages left (each child inside its parent's key range, every leaf of a
// tree at one depth, each overflow chain as long as its cell says), the free list is
// followed, and every page of the file must have been reached exactly once. Each row's
// record header is read (its column types must account for its payload), not its
// columns. An index's tree (a table's key of text has one) is walked as a table's, of
// its own kinds of page, its keys not compared: the quick check verifies an index's pages
// and not what it indexes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace DatabaseCheckFloor {

enum class Verdict { Whole, Damaged };

class Check {
 public:
  Verdict operator()(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Verdict::Damaged;
    fd_ = fd;
    const Verdict verdict = readHeader() ? verify() : Verdict::Damaged;
    ::close(fd);
    return verdict;
  }

 private:
  enum Kind : uint8_t { kNone = 0, kIndexInterior = 2, kTableInterior = 5, kIndexLeaf = 10, kTableLeaf = 13 };
  static constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
  static constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();

  struct Child {
    uint32_t page;
    int64_t key;  // the highest key the child may hold (kHighest for the right-most child)
  };
  struct Overflow {
    uint32_t first;
    uint32_t pages;
  };
  struct Span {
    uint32_t first;
    uint32_t last;  // inclusive
  };
  struct Root {
    uint32_t page;  // 0 for a schema row with no tree (a view, a trigger)
    bool index;
  };

  static uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
  static uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }

  // A varint at `at`, none of whose bytes may lie at or past `end`; false when it runs past.
  static bool varint(const uint8_t*& at, const uint8_t* end, uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
      if (at >= end) return false;
      const uint8_t byte = *at++;
      if (i == 8) {
        value = value << 8 | byte;
        return true;
      }
      value = value << 7 | (byte & 0x7f);
      if (byte < 0x80) return true;
    }
    return true;
  }

  bool readHeader() {
    uint8_t header[100];
    if (::pread(fd_, header, sizeof header, 0) != ssize_t(sizeof header)) return false;
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return false;
    pageSize_ = be16(header + 16) == 1 ? 65536 : be16(header + 16);
    if (pageSize_ < 512 || (pageSize_ & (pageSize_ - 1)) != 0) return false;
    usable_ = pageSize_ - header[20];
    if (usable_ < 480) return false;
    pages_ = be32(header + 28);
    freeTrunk_ = be32(header + 32);
    freePages_ = be32(header + 36);
    struct stat status {};
    // A file cut short, or grown past its pages, is told by its size alone; pointer-map
    // pages (an auto-vacuum file) are none of the files a till writes.
    return ::fstat(fd_, &status) == 0 && pages_ > 0 && uint64_t(status.st_size) == uint64_t(pages_) * pageSize_ &&
           be32(header + 52) == 0;
  }

  Verdict verify() {
    kind_.assign(pages_ + 1, kNone);
    next_.assign(pages_ + 1, 0);
    cells_.assign(pages_ + 1, 0);
    lowest_.assign(pages_ + 1, 0);
    highest_.assign(pages_ + 1, 0);
    childrenFrom_.assign(pages_ + 2, 0);
    overflowsFrom_.assign(pages_ + 2, 0);
    reached_.assign(pages_ + 1, 0);
    children_.clear();
    overflows_.clear();
    if (!readPages()) return Verdict::Damaged;
    const std::vector<Root> roots = treeRoots();
    if (roots.empty()) return Verdict::Damaged;
    for (const Root& root : roots)
      if (!walkTree(root)) return Verdict::Damaged;
    if (!followFreeList()) return Verdict::Damaged;
    const uint32_t locked = uint32_t(0x40000000 / pageSize_) + 1;  // the page of the lock bytes is never used
    for (uint32_t page = 1; page <= pages_; ++page)
      if (!reached_[page] && page != locked) return Verdict::Damaged;
    return Verdict::Whole;
  }

  // Every page in file order, a block at a time into a buffer kept between checks.
  bool readPages() {
    constexpr size_t kBlock = 1 << 20;
    block_.resize(std::max<size_t>(kBlock, pageSize_));
    const size_t perBlock = block_.size() / pageSize_;
    uint32_t page = 1;
    while (page <= pages_) {
      const size_t count = std::min<size_t>(perBlock, pages_ - page + 1);
      const ssize_t read = ::pread(fd_, block_.data(), count * pageSize_, off_t(page - 1) * pageSize_);
      if (read != ssize_t(count * pageSize_)) return false;
      for (size_t i = 0; i < count; ++i, ++page) {
        const uint8_t* bytes = block_.data() + i * pageSize_;
        next_[page] = be32(bytes);
        if (!readTreePage(page, bytes)) kind_[page] = kNone;  // a free or overflow page, or a damaged one
        childrenFrom_[page + 1] = uint32_t(children_.size());
        overflowsFrom_[page + 1] = uint32_t(overflows_.size());
      }
    }
    return true;
  }

  // The page as a b-tree page: false when it is not one whole. What it holds of the trees
  // (its children with their key bounds, its overflow chains, its lowest and highest key)
  // is kept for the walk.
  bool readTreePage(uint32_t page, const uint8_t* bytes) {
    const uint32_t at = page == 1 ? 100 : 0;
    const uint8_t* head = bytes + at;
    const uint8_t kind = head[0];
    if (kind != kTableLeaf && kind != kTableInterior && kind != kIndexLeaf && kind != kIndexInterior) return false;
    const bool leaf = kind == kTableLeaf || kind == kIndexLeaf;
    const bool table = kind == kTableLeaf || kind == kTableInterior;
    const uint32_t cells = be16(head + 3);
    const uint32_t content = be16(head + 5) == 0 ? 65536 : be16(head + 5);
    const uint32_t pointers = at + (leaf ? 8 : 12);
    if (pointers + 2 * cells > content || content > usable_) return false;
    const size_t childrenBefore = children_.size();
    const size_t overflowsBefore = overflows_.size();
    spans_.clear();
    int64_t previous = kLowest;
    for (uint32_t i = 0; i < cells; ++i) {
      const uint32_t cell = be16(bytes + pointers + 2 * i);
      int64_t key = 0;
      uint32_t size = 0;
      const bool whole = cell >= content && cell < usable_ && readCell(kind, bytes, cell, key, size);
      if (!whole || (table && i > 0 && key <= previous)) return rollBack(childrenBefore, overflowsBefore);
      previous = key;
      if (i == 0) lowest_[page] = key;
      spans_.push_back({cell, cell + size - 1});
    }
    highest_[page] = previous;
    cells_[page] = uint16_t(cells);
    if (!leaf) children_.push_back({be32(head + 8), kHighest});
    kind_[page] = kind;
    if (!unusedBytesAgree(bytes, head, content)) return rollBack(childrenBefore, overflowsBefore);
    return true;
  }

  bool rollBack(size_t children, size_t overflows) {
    children_.resize(children);
    overflows_.resize(overflows);
    return false;
  }

  // One cell at `cell`: its key (a table's) and its size in the page, its child and its
  // overflow chain kept.
  bool readCell(uint8_t kind, const uint8_t* bytes, uint32_t cell, int64_t& key, uint32_t& size) {
    const uint8_t* end = bytes + usable_;
    const uint8_t* at = bytes + cell;
    uint32_t child = 0;
    if (kind == kTableInterior || kind == kIndexInterior) {
      if (end - at < 4) return false;
      child = be32(at);
      at += 4;
    }
    uint64_t value = 0;
    if (kind == kTableInterior) {
      if (!varint(at, end, value)) return false;
      key = int64_t(value);
      children_.push_back({child, key});
      size = uint32_t(at - (bytes + cell));
      return true;
    }
    uint64_t payload = 0;
    if (!varint(at, end, payload)) return false;
    if (kind == kTableLeaf) {
      if (!varint(at, end, value)) return false;
      key = int64_t(value);
    }
    const uint32_t local = localPayload(kind, payload);
    const bool overflows = payload > local;
    if (uint64_t(end - at) < local + (overflows ? 4u : 0u)) return false;
    if (kind == kTableLeaf && !recordFits(at, local, payload)) return false;
    at += local;
    if (overflows) {
      overflows_.push_back({be32(at), uint32_t((payload - local + usable_ - 5) / (usable_ - 4))});
      at += 4;
    }
    if (kind == kIndexInterior) children_.push_back({child, kHighest});
    size = std::max<uint32_t>(uint32_t(at - (bytes + cell)), 4);
    return cell + size <= usable_;
  }

  // The bytes of a column of serial type `type` in a record.
  static uint64_t columnWidth(uint64_t type) {
    static constexpr uint8_t kIntegerWidths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    return type < 10 ? kIntegerWidths[type] : type >= 12 ? (type - 12) / 2 : 0;
  }

  // A row's record, its header in the cell: the header's column types account for the
  // whole payload.
  static bool recordFits(const uint8_t* record, uint32_t local, uint64_t payload) {
    const uint8_t* at = record;
    uint64_t headerSize = 0;
    if (!varint(at, record + local, headerSize) || headerSize > local) return false;
    const uint8_t* headerEnd = record + headerSize;
    uint64_t body = 0;
    while (at < headerEnd) {
      uint64_t type = 0;
      if (!varint(at, headerEnd, type)) return false;
      body += columnWidth(type);
    }
    return at == headerEnd && headerSize + body == payload;
  }

  // The part of a payload kept in its cell, the rest going to overflow pages.
  uint32_t localPayload(uint8_t kind, uint64_t payload) const {
    const uint64_t most = kind == kTableLeaf ? usable_ - 35 : (usable_ - 12) * 64 / 255 - 23;
    if (payload <= most) return uint32_t(payload);
    const uint64_t least = (usable_ - 12) * 32 / 255 - 23;
    const uint64_t kept = least + (payload - least) % (usable_ - 4);
    return uint32_t(kept <= most ? kept : least);
  }

  // The cells and the free blocks share no byte, and the bytes between them are as many as
  // the page says are lost to fragments.
  bool unusedBytesAgree(const uint8_t* bytes, const uint8_t* head, uint32_t content) {
    // Cells are laid from the page's end down, so their pointers mostly run downwards.
    if (std::is_sorted(spans_.rbegin(), spans_.rend(), [](const Span& a, const Span& b) { return a.first < b.first; }))
      std::reverse(spans_.begin(), spans_.end());
    else
      std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
    const size_t cells = spans_.size();
    for (uint32_t free = be16(head + 1), blocks = 0; free != 0; ++blocks) {
      if (free < content || free + 4 > usable_ || blocks > usable_ / 4) return false;
      const uint32_t size = be16(bytes + free + 2);
      const uint32_t next = be16(bytes + free);
      if (size < 4 || free + size > usable_ || (next != 0 && next <= free + size)) return false;
      spans_.push_back({free, free + size - 1});
      free = next;
    }
    std::inplace_merge(spans_.begin(), spans_.begin() + std::ptrdiff_t(cells), spans_.end(),
                       [](const Span& a, const Span& b) { return a.first < b.first; });
    uint32_t lost = 0;
    uint32_t last = content - 1;
    for (const Span& span : spans_) {
      if (span.first <= last) return false;
      lost += span.first - last - 1;
      last = span.last;
    }
    lost += usable_ - 1 - last;
    return lost == head[7];
  }

  // The root pages of the tables and indexes, read from the schema's rows (a table's tree
  // of its own on page 1).
  std::vector<Root> treeRoots() {
    std::vector<Root> roots = {{1, false}};
    std::vector<uint32_t> pending = {1};
    std::vector<uint8_t> bytes(pageSize_);
    while (!pending.empty()) {
      const uint32_t page = pending.back();
      pending.pop_back();
      if (page < 1 || page > pages_ || kind_[page] != kTableLeaf) {
        if (page >= 1 && page <= pages_ && kind_[page] == kTableInterior)
          for (uint32_t c = childrenFrom_[page]; c < childrenFrom_[page + 1]; ++c) pending.push_back(children_[c].page);
        else
          return {};
        continue;
      }
      if (::pread(fd_, bytes.data(), pageSize_, off_t(page - 1) * pageSize_) != ssize_t(pageSize_)) return {};
      const uint32_t at = page == 1 ? 100 : 0;
      for (uint32_t i = 0, cells = be16(bytes.data() + at + 3); i < cells; ++i) {
        const std::optional<Root> root = schemaRoot(bytes.data(), be16(bytes.data() + at + 8 + 2 * i));
        if (!root) return {};
        if (root->page != 0) roots.push_back(*root);
      }
    }
    return roots;
  }

  // The root page of a schema row: its fourth column, with the first column saying a table
  // or an index (page 0 for a view or a trigger). Nothing when the row cannot be read from
  // its cell.
  std::optional<Root> schemaRoot(const uint8_t* bytes, uint32_t cell) {
    const uint8_t* end = bytes + usable_;
    const uint8_t* at = bytes + cell;
    uint64_t payload = 0, rowid = 0, headerSize = 0;
    if (!varint(at, end, payload) || !varint(at, end, rowid)) return std::nullopt;
    const uint8_t* record = at;
    if (payload > localPayload(kTableLeaf, payload) || !varint(at, end, headerSize) || headerSize > payload)
      return std::nullopt;
    uint64_t types[4];
    for (uint64_t& type : types)
      if (!varint(at, record + headerSize, type)) return std::nullopt;
    const uint8_t* column = record + headerSize;
    if (types[0] < 13 || column + columnWidth(types[0]) > end) return std::nullopt;
    const QByteArray type(reinterpret_cast<const char*>(column), qsizetype(columnWidth(types[0])));
    const bool index = type == "index";
    column += columnWidth(types[0]) + columnWidth(types[1]) + columnWidth(types[2]);
    if (types[3] == 0 || types[3] == 8) return Root{0, index};
    if (types[3] > 6 || column + columnWidth(types[3]) > end) return std::nullopt;
    uint64_t root = 0;
    for (uint64_t i = 0; i < columnWidth(types[3]); ++i) root = root << 8 | column[i];
    return Root{type == "table" || index ? uint32_t(root) : 0u, index};
  }

  bool reach(uint32_t page) {
    if (page < 1 || page > pages_ || reached_[page]) return false;
    reached_[page] = 1;
    return true;
  }

  // A tree from its root: each page reached once, of its tree's kinds, a table's keys
  // inside the range its parent gives them, and its leaves all at one depth.
  bool walkTree(const Root& root) {
    const uint8_t leafKind = root.index ? kIndexLeaf : kTableLeaf;
    const uint8_t interiorKind = root.index ? kIndexInterior : kTableInterior;
    struct Visit {
      uint32_t page;
      int64_t above;   // every key greater
      int64_t atMost;  // and none greater than this
      uint32_t depth;
    };
    std::vector<Visit> pending = {{root.page, kLowest, kHighest, 0}};
    uint32_t leafDepth = 0;
    bool leafSeen = false;
    while (!pending.empty()) {
      const Visit visit = pending.back();
      pending.pop_back();
      const uint32_t page = visit.page;
      if (!reach(page)) return false;
      const uint8_t kind = kind_[page];
      if (kind != leafKind && kind != interiorKind) return false;
      const bool hasKeys = cells_[page] > 0;
      if (!root.index && hasKeys && (lowest_[page] <= visit.above || highest_[page] > visit.atMost)) return false;
      for (uint32_t o = overflowsFrom_[page]; o < overflowsFrom_[page + 1]; ++o)
        if (!followOverflow(overflows_[o])) return false;
      if (kind == leafKind) {
        if (!hasKeys && page != root.page) return false;
        if (leafSeen && visit.depth != leafDepth) return false;
        leafSeen = true;
        leafDepth = visit.depth;
        continue;
      }
      int64_t above = visit.above;
      for (uint32_t c = childrenFrom_[page]; c < childrenFrom_[page + 1]; ++c) {
        const Child& child = children_[c];
        const int64_t atMost = child.key == kHighest ? visit.atMost : child.key;
        pending.push_back({child.page, above, atMost, visit.depth + 1});
        above = atMost;
      }
    }
    return true;
  }

  // An overflow chain: as many pages as its cell's payload needs, the last pointing nowhere.
  bool followOverflow(const Overflow& overflow) {
    uint32_t page = overflow.first;
    for (uint32_t i = 0; i < overflow.pages; ++i) {
      if (!reach(page)) return false;
      page = next_[page];
    }
    return page == 0;
  }

  // The free list: its trunk pages, each naming its leaves, as many pages in all as the
  // header counts.
  bool followFreeList() {
    std::vector<uint8_t> trunk(usable_);
    uint32_t counted = 0;
    for (uint32_t page = freeTrunk_; page != 0;) {
      if (!reach(page) || ++counted > freePages_) return false;
      if (::pread(fd_, trunk.data(), usable_, off_t(page - 1) * pageSize_) != ssize_t(usable_)) return false;
      const uint32_t leaves = be32(trunk.data() + 4);
      if (leaves > usable_ / 4 - 2) return false;
      for (uint32_t i = 0; i < leaves; ++i)
        if (!reach(be32(trunk.data() + 8 + 4 * i)) || ++counted > freePages_) return false;
      page = be32(trunk.data());
    }
    return counted == freePages_;
  }

  int fd_ = -1;
  uint32_t pageSize_ = 0;
  uint32_t usable_ = 0;
  uint32_t pages_ = 0;
  uint32_t freeTrunk_ = 0;
  uint32_t freePages_ = 0;
  // Kept between checks: the block read, and what each page left for the walk.
  std::vector<uint8_t> block_;
  std::vector<uint8_t> kind_;
  std::vector<uint32_t> next_;
  std::vector<uint16_t> cells_;
  std::vector<int64_t> lowest_;
  std::vector<int64_t> highest_;
  std::vector<uint32_t> childrenFrom_;
  std::vector<uint32_t> overflowsFrom_;
  std::vector<Child> children_;
  std::vector<Overflow> overflows_;
  std::vector<Span> spans_;
  std::vector<uint8_t> reached_;
};

}  // namespace DatabaseCheckFloor
