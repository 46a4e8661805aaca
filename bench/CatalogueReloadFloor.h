#pragma once
// The floors of what makes a catalogue of an article file: its code index rebuilt and its
// lists filled, each the least work it cannot avoid (see each one's comment), for the data
// folder given (a local path). The articles are those the file's header counts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QStringListModel>
#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "CatalogueLineFloor.h"
#include "core/CodeIndex.h"
#include "core/PluHeader.h"
#include "core/PluListFields.h"
#include "core/PluRecord.h"

namespace CatalogueReloadFloor {

// The records after the header that the header counts, in `fileStart` (the file's first
// bytes, the header whole among them).
inline qsizetype countedArticles(const QByteArray& fileStart) {
  if (fileStart.size() < PluRecord::kLength) return 0;
  return std::max(0, PluHeader::NextFree(PluRecord::FromBytes(fileStart.left(PluRecord::kLength))) - 2);
}

// The code index rebuilt: the article file read whole, each record's code written into
// the index text with std::to_chars into its zero-filled 13 places (the cheapest exact
// conversion), and the text written under a temporary name, flushed once and renamed
// over the index, as any whole file is replaced: one flush is what keeps either the old
// index or the new one whole after a crash.
inline void CodeIndex(const QString& folder) {
  QFile plu(folder + QStringLiteral("/Plu.dbe"));
  if (!plu.open(QIODevice::ReadOnly)) return;
  const QByteArray records = plu.readAll();
  const qsizetype articles = std::min(countedArticles(records), records.size() / PluRecord::kLength - 1);
  QByteArray index(articles * MODULE1::kCodeEntryWidth, '0');
  char* entry = index.data();
  for (qsizetype i = 1; i <= articles; ++i) {
    char digits[20];
    const char* end =
        std::to_chars(digits, digits + sizeof digits, PluRecord::CodeOf(records.constData() + i * PluRecord::kLength).raw / 10000).ptr;
    std::copy(static_cast<const char*>(digits), end, entry + 13 - (end - digits));
    entry[13] = ',';
    entry += MODULE1::kCodeEntryWidth;
  }
  const QByteArray temporary = QFile::encodeName(folder + QStringLiteral("/Codebar.floor"));
  const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  benchmark::DoNotOptimize(::write(fd, index.constData(), size_t(index.size())));
  ::fdatasync(fd);
  ::close(fd);
  ::rename(temporary.constData(), QFile::encodeName(folder + QStringLiteral("/Codebar.dbp.floor")).constData());
}

// The lists filled: the category file and the article file read, each article's line made
// by the floors' own line maker and put in the list of its guide's two letters (and in the
// news list when marked, the selection list when selected), each list put in the
// catalogue's order (its own key, a plain sort) and handed to a plain model. Nothing is
// written: a load only reads. The models are the categories' lists in the category file's
// order, then the news and the selection.
inline void Lists(const QString& folder, std::vector<std::unique_ptr<QStringListModel>>& models) {
  constexpr int kCategoryRecord = 46;
  QFile categoryFile(folder + QStringLiteral("/Rubr.dbe"));
  const QByteArray categories = categoryFile.open(QIODevice::ReadOnly) ? categoryFile.readAll() : QByteArray();
  QHash<QString, int> listOfGuide;
  for (qsizetype at = kCategoryRecord; at + kCategoryRecord <= categories.size(); at += kCategoryRecord)
    listOfGuide.insert(QString::fromLatin1(categories.constData() + at, 2), int(listOfGuide.size()));
  const int news = int(listOfGuide.size());
  const int selected = news + 1;
  std::vector<QStringList> lists(size_t(selected + 1));
  // The article file read a block of records at a time into one buffer: fresh memory for
  // the whole file costs more than reading it.
  QFile file(folder + QStringLiteral("/Plu.dbe"));
  if (!file.open(QIODevice::ReadOnly)) return;
  static QByteArray block(256 * PluRecord::kLength, Qt::Uninitialized);
  qsizetype left = countedArticles(file.read(PluRecord::kLength));
  for (qint64 read; left > 0 && (read = file.read(block.data(), block.size())) > 0;)
    for (qint64 at = 0; left > 0 && at + PluRecord::kLength <= read; at += PluRecord::kLength, --left) {
      const PluListFields article = PluListFields::Read(block.constData() + at);
      const QString line = CatalogueLineFloor::Line(article);
      const int list = listOfGuide.value(QStringView(line).left(2).toString(), -1);
      if (list >= 0) lists[size_t(list)] << line;
      if (article.PrecioModif) lists[size_t(news)] << line;
      if (article.Seleccion != 0) lists[size_t(selected)] << line;
    }
  models.clear();
  for (QStringList& lines : lists) {
    models.push_back(std::make_unique<QStringListModel>());
    models.back()->setStringList(CatalogueLineFloor::Sorted(std::move(lines)));
  }
}

}  // namespace CatalogueReloadFloor
