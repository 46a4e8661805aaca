#include "reports/BestSellersList.h"

#include <QFile>
#include <QList>
#include <QStringView>
#include <algorithm>

#include "catalogue/CatalogueLines.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluImage.h"
#include "core/PluListFields.h"
#include "core/ReceiptText.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"
#include "platform/VbError.h"

namespace BestSellersList {

namespace {

constexpr int kCategoryFile = 11;
constexpr int kNameLength = 43;
const QString kWholeCatalogue = QStringLiteral("***");

struct WorkRow {
  QString line;  // the article's catalogue line
  double units = 0;
};

// The statistics file's lines after its count line; nothing when the file is missing.
std::optional<QStringList> statisticsLines(const QString& path) {
  if (!QFile::exists(PathMapper::ToLocal(path))) return std::nullopt;
  QStringList lines;
  try {
    lines = Ansi::decode(TextFile::ReadAll(path)).split(QStringLiteral("\r\n"));
  } catch (const VbError&) {
    return QStringList();  // an unreadable file lists nothing
  }
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines.mid(1);
}

QString categoryText() {
  try {
    return Ansi::decode(TextFile::ReadAll(MODULE1::DataFile(kCategoryFile)));
  } catch (const VbError&) {
    return {};  // the headers then show no names
  }
}

QString articleLine(const QString& line, double units) {
  return line + QStringLiteral(" | ") + Vb::Format(units, QStringLiteral("####0"));
}

// The guide codes of a scope, "*" standing for any run of characters ("***" every
// category, "AB*" one category); letters in any case. Read once for the whole list.
class Scope {
 public:
  explicit Scope(const QString& scope) : parts_(scope.split(QLatin1Char('*'))) {}

  // Each part in its turn, the first at the start and the last at the end.
  bool contains(QStringView guide) const {
    if (parts_.size() == 1) return guide.compare(parts_[0], Qt::CaseInsensitive) == 0;
    if (!guide.startsWith(parts_.first(), Qt::CaseInsensitive)) return false;
    qsizetype from = parts_.first().size();
    for (qsizetype i = 1; i + 1 < parts_.size(); ++i) {
      const qsizetype at = guide.indexOf(parts_[i], from, Qt::CaseInsensitive);
      if (at < 0) return false;
      from = at + parts_[i].size();
    }
    return guide.size() - from >= parts_.last().size() && guide.endsWith(parts_.last(), Qt::CaseInsensitive);
  }

 private:
  QStringList parts_;
};

// The article file read whole once: one look-up per listed code in memory rather than a
// read of the file for each.
class Articles {
 public:
  Articles() {
    try {
      RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
      file_ = plu.GetRange(1, plu.RecordCount());
    } catch (const VbError&) {
      file_.clear();  // an unreadable file finds no article
    }
  }

  // The record of the article of `code` as the till's look-up finds it (a slave code
  // stands for its master's article); nothing when the code index does not hold it.
  std::optional<PluListFields> find(QString code) const {
    QStringList chain;  // a chain of slave codes that comes back to itself finds nothing
    for (;;) {
      const QString entry = MODULE1::CodeIndexEntry(Vb::Right(Vb::Trim(code), 13));
      if (chain.contains(entry)) return std::nullopt;
      chain << entry;
      const qsizetype at = MODULE1::FindCodeEntry(entry);
      if (at < 0) return std::nullopt;
      const char* record = recordAt(MODULE1::IndexRecord(at + 1, MODULE1::kCodeEntryWidth));
      const Vb::Currency master = PluImage::MasterCode(record);
      if (master.raw == 0) return PluListFields::Read(record);
      code = MODULE1::CodeText(master);
    }
  }

 private:
  // A record past the end of the file reads as zeros, as the file's own reads do.
  const char* recordAt(int number) const {
    static const QByteArray blank(PluRecord::kLength, '\0');
    const qsizetype at = qsizetype(number - 1) * PluRecord::kLength;
    return at + PluRecord::kLength <= file_.size() ? file_.constData() + at : blank.constData();
  }

  QByteArray file_;
};

}  // namespace

QString HeaderLine(const QString& name) {
  return QStringLiteral("--------- ") + name + QLatin1Char(' ') + QString(55, QLatin1Char('-'));
}

QString CategoryName(const QString& categoryText, const QString& letters) {
  const qsizetype at = categoryText.indexOf(letters + QLatin1Char(','), 0, Qt::CaseInsensitive);
  if (at < 0) return {};
  return Vb::Trim(categoryText.mid(at + letters.size() + 1, kNameLength));
}

std::optional<Listing> Build(const QString& statisticsPath, const QString& scope,
                             const std::function<void(int percent)>& progress) {
  const std::optional<QStringList> pairs = statisticsLines(statisticsPath);
  if (!pairs) return std::nullopt;
  const Articles articles;
  const Scope inScope(scope);
  QList<WorkRow> rows;
  rows.reserve(pairs->size() / 2);
  const qsizetype count = std::max<qsizetype>(pairs->size() / 2, 1);
  // The window repaints its title at each share told: once a percent is enough.
  int told = -1;
  const auto tell = [&](int percent) {
    if (percent != told) progress(told = percent);
  };
  for (qsizetype k = 0; k + 1 < pairs->size(); k += 2) {
    const std::optional<PluListFields> article = articles.find((*pairs)[k]);
    if (article && inScope.contains(QStringView(article->Guia.data(), article->Guia.size())))
      rows << WorkRow{MODULE1::Format_PluLine(*article), Vb::Val((*pairs)[k + 1])};
    tell(int(70 * (k / 2 + 1) / count));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const WorkRow& a, const WorkRow& b) { return a.line < b.line; });
  const QString names = categoryText();
  Listing listing;
  for (qsizetype first = 0; first < rows.size();) {
    const QString letters = rows[first].line.left(2);
    qsizetype end = first;
    while (end < rows.size() && rows[end].line.left(2) == letters) ++end;
    std::stable_sort(rows.begin() + first, rows.begin() + end,
                     [](const WorkRow& a, const WorkRow& b) { return a.units > b.units; });
    listing.lastCategory = CategoryName(names, letters);
    listing.lines << HeaderLine(listing.lastCategory);
    for (qsizetype r = first; r < end; ++r) listing.lines << articleLine(rows[r].line, rows[r].units);
    first = end;
    tell(70 + int(30 * first / rows.size()));
  }
  return listing;
}

QStringList PrintLines(const QStringList& lines, const QString& scope, bool twoColumns, const QString& category) {
  QStringList printed = {QStringLiteral("   ARTÍCULOS MÁS VENDIDOS")};
  if (scope == kWholeCatalogue) return printed << QString() << lines;
  printed << QStringLiteral("   Rubro: ") + category << QString();
  const auto units = [](const QString& line) { return MODULE1::AlignText(line.mid(64), 5, MODULE1::kAlignRight); };
  if (twoColumns) {
    const auto half = [&units](const QString& line) { return line.mid(6, 30) + QLatin1Char(' ') + line.mid(57, 4) + units(line); };
    for (qsizetype i = 1; i < lines.size(); i += 2)
      printed << half(lines[i]) + QStringLiteral(" | ") + half(i + 1 < lines.size() ? lines[i + 1] : QString());
    return printed;
  }
  for (qsizetype i = 1; i < lines.size(); ++i)
    printed << QLatin1Char(' ') + lines[i].mid(6, 30) + QLatin1Char(' ') + lines[i].mid(48, 15) + units(lines[i]);
  return printed;
}

}  // namespace BestSellersList
