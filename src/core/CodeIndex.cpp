#include "core/CodeIndex.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <charconv>

#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndexHash.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluImage.h"
#include "core/PluRecord.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "platform/KeyHold.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

namespace MODULE1 {
namespace {

const QString kIndexFile = QStringLiteral("Codebar.dbp");

CodeIndexHash& codeHash() {
  static CodeIndexHash hash;
  return hash;
}

bool rebuildWanted(bool forced) { return (forced && M1.StationMode == 1) || M1.NetDown; }

qint64 wholeSeconds(double date) { return qRound64(date * 86400.0); }

// The entry of a whole code (the codes every article has), made without the text
// conversions of CodeText: an index of thousands of articles is made of them.
using WholeEntry = std::array<char, kCodeEntryWidth>;
WholeEntry wholeEntry(Vb::Currency code) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, code.raw / 10000).ptr;
  const qsizetype kept = qMin<qsizetype>(end - digits, 13);
  WholeEntry entry;
  std::fill_n(entry.begin(), 13 - kept, '0');
  std::copy(end - kept, end, entry.begin() + 13 - kept);
  entry[13] = ',';
  return entry;
}

bool isWhole(Vb::Currency code) { return code.raw % 10000 == 0; }

// The entry of `code` added to `index`.
void appendEntry(QString& index, Vb::Currency code) {
  if (!isWhole(code)) {
    index += CodeIndexEntry(code);
    return;
  }
  const WholeEntry entry = wholeEntry(code);
  index.append(QLatin1String(entry.data(), entry.size()));
}

// One pass over the article file, read a block of records at a time, taking only each
// record's code; the busy bar moves about ten times.
QString indexOfArticleFile(int16_t count) {
  constexpr int kBlock = 1024;
  RecordFile& plu = OpenFiles::Get(kPluFile);
  QString index;
  index.reserve(qMax(0, count - 2) * kCodeEntryWidth);
  double threshold = 0;
  for (int first = 2; first <= count - 1; first += kBlock) {
    const int records = qMin(kBlock, count - first);
    const QByteArray block = plu.GetRange(first, records);
    for (int i = 0; i < records; ++i) {
      const int r = first + i;
      appendEntry(index, PluRecord::CodeOf(block.constData() + qsizetype(i) * PluRecord::kLength));
      if (r > threshold) {
        LayerHooks::BusyProgress(r);
        threshold += count / 10.0;
      }
    }
  }
  return index;
}


void showBusy(int16_t count) {
  LayerHooks::BusyStart(count - 1, GetSett(QStringLiteral("InitMimimized"), QStringLiteral("No")) == QLatin1String("No"));
}

void hideBusy() {
  LayerHooks::BusyEnd();
  QWidget* sales = WindowRegistry::Find("FrmMain");
  if (sales && sales->isVisible()) KeyHold::BroughtForward(*sales);
}

// The stamp field alone: the rest of the header stays byte for byte.
void writeIndexStamp(double stamp) {
  RecordFile& plu = OpenFiles::Get(kPluFile);
  QByteArray header = plu.Get(1);
  header.replace(PluImage::IndexStampOffset(), sizeof stamp, IndexStampBytes(stamp));
  plu.Put(1, header);
}

void rebuild() {
  const int16_t count = PluCount();
  showBusy(count);
  const auto busyEnd = qScopeGuard([] { hideBusy(); });
  LayerHooks::CommandToNet(QStringLiteral("ClrLNStr"));
  M1.LongNameIndex.clear();
  const QString index = indexOfArticleFile(count);
  TextFile::WriteTextAtomically(M1.DataPath + kIndexFile, index);
  SetCodeIndex(index);
  StampCodeIndexTime();
  M1.PluRec = PluRecord::FromBytes(OpenFiles::Get(kPluFile).Get(1));
}

void load() {
  const QString index = TextFile::ReadFirstLine(CodeIndexPath());
  M1.PluRec = PluRecord::FromBytes(OpenFiles::Get(kPluFile).Get(1));
  SetCodeIndex(index);
  if (M1.StationMode == 1 && wholeSeconds(CodeIndexFileTime()) != wholeSeconds(M1.PluRec.FechaStock)) rebuild();
}

// An index that silently went empty would make every sale "not found": say so.
void reportKeptIndex(const VbError& e) {
  ResumeNext([&] { WriteAppLog(e.number(), QStringLiteral("Load_CodeIndex")); });
  Prompt::MsgBox(QStringLiteral("No se pudo actualizar el índice de códigos Codebar.dbp (") + e.description() +
                     QStringLiteral("). Se conserva el índice anterior."),
                 vbExclamation);
}

// After a failed load: one rebuild on a master, one more load of the master's index on
// a slave whose network is up; a second failure is reported, never retried again.
void retryAfterFailedLoad() {
  try {
    if (rebuildWanted(true)) rebuild();
    else load();
  } catch (const VbError& e) {
    reportKeptIndex(e);
  }
}

}  // namespace

// The code's last 13 characters after zeros, and ",": made in one text, as a look-up
// makes one for every code it is given.
QString CodeIndexEntry(const QString& code) {
  QString entry(kCodeEntryWidth, QLatin1Char('0'));
  const qsizetype kept = qMin<qsizetype>(code.size(), 13);
  std::copy(code.cend() - kept, code.cend(), entry.begin() + 13 - kept);
  entry[13] = QLatin1Char(',');
  return entry;
}

QString CodeIndexEntry(Vb::Currency code) {
  if (!isWhole(code)) return CodeIndexEntry(CodeText(code));
  const WholeEntry entry = wholeEntry(code);
  return QString::fromLatin1(entry.data(), entry.size());
}

QString CodeText(Vb::Currency code) {
  if (code.raw % 10000 == 0) return QString::number(code.raw / 10000);
  return Vb::CStr(code.toDouble());
}

int16_t IndexRecord(qsizetype position, int width) { return Vb::CInt(double(2 + (position - 1) / width)); }

QString CodeIndexPath() { return (M1.StationMode == 2 ? M1.MasterPath : M1.DataPath) + kIndexFile; }

double CodeIndexFileTime() {
  const QFileInfo info(PathMapper::ToLocal(CodeIndexPath()));
  if (!info.isFile()) RaiseError(53);
  QDateTime time = info.lastModified();
  time = time.addMSecs(-time.time().msec());
  return Vb::ToOADate(time);
}

void Load_CodeIndex(bool forced) {
  if (rebuildWanted(forced)) {
    rebuild();
    return;
  }
  try {
    load();
  } catch (const VbError&) {
    retryAfterFailedLoad();
  }
}

qsizetype FindCodeEntry(const QString& entry) { return codeHash().Find(M1.CodeIndex, entry); }

qsizetype FindCodeEntry(Vb::Currency code) {
  if (!isWhole(code)) return FindCodeEntry(CodeIndexEntry(code));
  const WholeEntry entry = wholeEntry(code);
  std::array<char16_t, kCodeEntryWidth> text;
  std::copy(entry.begin(), entry.end(), text.begin());
  return codeHash().Find(M1.CodeIndex, QStringView(text.data(), text.size()));
}

void SetCodeIndex(const QString& index) {
  M1.CodeIndex = index;
  codeHash().Rebuild(M1.CodeIndex);
}

void AppendCodeIndexEntry(Vb::Currency code) { codeHash().Append(M1.CodeIndex, CodeIndexEntry(code)); }

void SetCodeIndexEntry(int16_t recordNumber, Vb::Currency code) {
  const qsizetype start = qsizetype(kCodeEntryWidth) * (recordNumber - 2);
  if (recordNumber < 2 || start + kCodeEntryWidth > M1.CodeIndex.size()) RaiseError(5);
  codeHash().Replace(M1.CodeIndex, recordNumber - 2, CodeIndexEntry(code));
}

void SaveCodeIndex() { BulkWrite::ReplaceWith(kPluFile, CodeIndexPath(), CodeIndexFileBytes()); }

void StampCodeIndexTime() { writeIndexStamp(CodeIndexFileTime()); }

void UnstampCodeIndex() { writeIndexStamp(PluHeader::kNoIndexStamp); }

QByteArray IndexStampBytes(double stamp) {
  RecordBuffer field(sizeof stamp);
  field.SetDate(0, stamp);
  return field.bytes();
}

void DropCodeIndexFile() { QFile::remove(PathMapper::ToLocal(M1.DataPath + kIndexFile)); }

QByteArray CodeIndexFileBytes() { return Ansi::encode(M1.CodeIndex + QStringLiteral("\r\n")); }

}  // namespace MODULE1
