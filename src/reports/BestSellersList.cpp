#include "reports/BestSellersList.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>

#include "catalogue/CatalogueLines.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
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
// category, "AB*" one category); letters in any case.
QRegularExpression scopePattern(const QString& scope) {
  QStringList parts = scope.split(QLatin1Char('*'));
  for (QString& part : parts) part = QRegularExpression::escape(part);
  return QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))),
                            QRegularExpression::CaseInsensitiveOption);
}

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
  const PluRecord kept = M1.PluRec;
  const int16_t units = M1.UnitsPerCode;
  const auto restore = qScopeGuard([&] {
    M1.PluRec = kept;
    M1.UnitsPerCode = units;
  });
  // Made once for the whole list: compiling a pattern costs far more than matching one.
  const QRegularExpression inScope = scopePattern(scope);
  QList<WorkRow> rows;
  const qsizetype count = std::max<qsizetype>(pairs->size() / 2, 1);
  // The window repaints its title at each share told: once a percent is enough.
  int told = -1;
  const auto tell = [&](int percent) {
    if (percent != told) progress(told = percent);
  };
  for (qsizetype k = 0; k + 1 < pairs->size(); k += 2) {
    QString code = Vb::Trim((*pairs)[k]);
    if (MODULE1::Get_Plu(code, false) && inScope.match(M1.PluRec.Guia).hasMatch())
      rows << WorkRow{MODULE1::Format_PluLine(), Vb::Val((*pairs)[k + 1])};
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
