/*
 * Finds the first entry holding a code through a hash from the 13 code characters to the entry
 * number. Append and Replace change the caller's text and adjust the hash with it; Find rebuilds
 * the hash first when the text is not the one in text_. Both changers test isFor before touching
 * the text, drop text_ for the change and take it again afterwards, so text_ is left empty when
 * the hash was out of step.
 */
#include "core/CodeIndexHash.h"

#include <algorithm>

// Compares storage address and size, not characters, so the test costs the same at any length. An
// equal text in other storage counts as foreign and only costs a rebuild.
bool CodeIndexHash::isFor(const QString& index) const {
  return index.constData() == text_.constData() && index.size() == text_.size();
}

CodeIndexHash::Code CodeIndexHash::codeAt(const QChar* at) {
  Code code;
  std::copy_n(reinterpret_cast<const char16_t*>(at), code.chars.size(), code.chars.begin());
  return code;
}

qsizetype CodeIndexHash::nextWith(const QString& index, const Code& code, qsizetype entryNumber) {
  const qsizetype entries = index.size() / kWidth;
  for (qsizetype k = entryNumber + 1; k < entries; ++k) {
    const QChar* at = index.constData() + k * kWidth;
    if (isEntry(at) && codeAt(at) == code) return k;
  }
  return -1;
}

void CodeIndexHash::Rebuild(const QString& index) {
  text_ = index;
  first_.clear();
  const qsizetype entries = index.size() / kWidth;
  first_.reserve(entries);
  // From the last entry back, so that the first of several equal codes is the one kept.
  for (qsizetype k = entries - 1; k >= 0; --k) {
    const QChar* at = index.constData() + k * kWidth;
    if (isEntry(at)) first_.insert(codeAt(at), k);
  }
}

qsizetype CodeIndexHash::Find(const QString& index, QStringView entry) {
  Q_ASSERT(entry.size() == kWidth && isEntry(entry.constData()));
  if (!isFor(index)) Rebuild(index);
  const auto found = first_.constFind(codeAt(entry.constData()));
  return found == first_.constEnd() ? -1 : *found * kWidth;
}

void CodeIndexHash::Append(QString& index, const QString& entry) {
  Q_ASSERT(entry.size() == kWidth);
  const bool inStep = isFor(index) && index.size() % kWidth == 0;
  text_.clear();  // lets the text grow in place
  index += entry;
  if (!inStep) return;  // the next Find builds the hash from the whole text
  // With 28 characters before the call, 42 / 14 - 1 gives entry 2. A code already in the hash
  // keeps its earlier entry.
  const qsizetype k = index.size() / kWidth - 1;
  if (isEntry(entry.constData()) && !first_.contains(codeAt(entry.constData()))) first_.insert(codeAt(entry.constData()), k);
  text_ = index;
}

void CodeIndexHash::Replace(QString& index, qsizetype entryNumber, const QString& entry) {
  const qsizetype start = entryNumber * kWidth;
  Q_ASSERT(start >= 0 && start + kWidth <= index.size());
  const bool inStep = isFor(index);
  const QChar* at = index.constData() + start;
  const bool wasEntry = isEntry(at);
  const Code old = codeAt(at);
  text_.clear();  // lets the text change in place
  index.replace(start, kWidth - 1, entry.constData(), kWidth - 1);
  if (!inStep) return;
  if (wasEntry) {
    const auto oldFirst = first_.find(old);
    if (oldFirst != first_.end() && *oldFirst == entryNumber) {
      // With one code at entries 0 and 3, replacing entry 0 moves its hash value to 3; replacing
      // entry 3 changes nothing for it.
      const qsizetype next = nextWith(index, old, entryNumber);
      if (next < 0) first_.erase(oldFirst);
      else *oldFirst = next;
    }
    const Code now = codeAt(index.constData() + start);
    const auto newFirst = first_.find(now);
    if (newFirst == first_.end()) first_.insert(now, entryNumber);
    else if (*newFirst > entryNumber) *newFirst = entryNumber;
  }
  text_ = index;
}
