#include "core/ArticleFile.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <QVarLengthArray>

#include "core/CodeIndex.h"
#include "core/DataFileCheck.h"
#include "core/DataFiles.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

namespace MODULE1 {
namespace {

// The highest next free record a header may hold: one more and PluCount overflows.
constexpr int16_t kMostNextFree = 32767;

// `chain`: the entries looked up so far along a slave code's masters, which a loop of
// masters would meet again; a look-up makes one for every code typed, on the stack.
using Chain = QVarLengthArray<QString, 4>;

bool lookUp(QString& code, bool stampSlave, Chain& chain, int16_t* recordRead) {
  code = Vb::Right(Vb::Trim(code), 13);
  const QString key = CodeIndexEntry(code);
  if (chain.contains(key)) return false;
  chain.append(key);
  const qsizetype p = FindCodeEntry(key);
  if (p < 0) return false;

  const int16_t r = IndexRecord(p + 1, kCodeEntryWidth);
  RecordFile& plu = OpenFiles::Get(kPluFile);
  PluRecord found = PluRecord::FromBytes(plu.Get(r));
  // An index that no longer matches the file (a change it has not caught up with) never
  // hands over a record that does not hold the code: a deleted article is not sold.
  if (CodeIndexEntry(found.Codigo) != key) return false;
  M1.PluRec = std::move(found);
  M1.UnitsPerCode = 1;
  if (recordRead) *recordRead = r;
  if (M1.PluRec.CodigoMaster.raw == 0) return true;

  if (stampSlave) {
    M1.PluRec.FechaLectura = Vb::ToOADate(Clock::Now());
    plu.Put(r, M1.PluRec.ToBytes());
  }
  const int16_t units = M1.PluRec.UnidPackCodigo;
  QString master = CodeText(M1.PluRec.CodigoMaster);
  if (!lookUp(master, false, chain, recordRead)) return false;
  M1.UnitsPerCode = units;
  return true;
}

void reportGetPluError(const VbError& e) {
  ResumeNext([&] { WriteAppLog(e.number(), QStringLiteral("en Get_Plu")); });
  switch (e.number()) {
    case 52:
    case 75:  // the master's article file can no longer be reached
      LayerHooks::CheckNetwork();
      return;
    case 91:
      return;
    default:
      Prompt::MsgBox(e.message(QStringLiteral("en Get_Plu")), vbOKOnly);
  }
}

}  // namespace

void CreatePluFileIfMissing(const QString& platformPath) {
  const QFileInfo info(PathMapper::ToLocal(platformPath));
  if (info.exists() && info.size() > 0) return;
  RecordFile(platformPath, PluRecord::kLength).Put(1, PluHeader::NewArticleFile().ToBytes());
}

RecordFile& OpenPluFile() {
  const QString path = DataFile(0);
  CreatePluFileIfMissing(path);
  return OpenFiles::Open(kPluFile, path, PluRecord::kLength);
}

bool CutUncountedArticles(const QString& platformPath) {
  QFile file(PathMapper::ToLocal(platformPath));
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
  const qint64 counted = DataFileCheck::CountedLength(file.read(PluRecord::kLength));
  if (counted < 0 || file.size() <= counted || !file.resize(counted)) return false;
  ::fdatasync(file.handle());
  return true;
}

int16_t PluCount() {
  M1.PluRecAux = PluRecord::FromBytes(OpenFiles::Get(kPluFile).Get(1));
  return PluHeader::NextFree(M1.PluRecAux);
}

bool Get_Plu(QString& code, bool stampSlave, int16_t* recordRead) {
  try {
    Chain chain;
    return lookUp(code, stampSlave, chain, recordRead);
  } catch (const VbError& e) {
    reportGetPluError(e);
    return false;
  }
}

bool ExistPlu(const QString& code) {
  return FindCodeEntry(CodeIndexEntry(Vb::Right(Vb::Trim(code), 13))) >= 0;
}

bool IsEan(const QString& value) { return Vb::IsNumeric(value) && (value.size() == 8 || value.size() == 13); }

void EachPluImage(const std::function<void(const char* image, int16_t)>& visit) {
  constexpr int kBlockRecords = 256;  // records read at once
  const int last = PluCount() - 1;
  RecordFile& plu = OpenFiles::Get(kPluFile);
  for (int first = 2; first <= last; first += kBlockRecords) {
    const int count = qMin(kBlockRecords, last - first + 1);
    const QByteArray block = plu.GetRange(first, count);
    for (int i = 0; i < count; ++i) visit(block.constData() + qsizetype(i) * PluRecord::kLength, int16_t(first + i));
  }
}

void EachPluRecord(const std::function<bool(PluRecord&, int16_t)>& change) {
  RecordFile& plu = OpenFiles::Get(kPluFile);
  EachPluImage([&](const char* image, int16_t r) {
    PluRecord record = PluRecord::FromBytes(QByteArray::fromRawData(image, PluRecord::kLength));
    if (change(record, r)) plu.Put(r, record.ToBytes());
  });
}

void RewritePlu(int16_t recordNumber) { OpenFiles::Get(kPluFile).Put(recordNumber, M1.PluRec.ToBytes()); }

int16_t AppendPlu() {
  const int16_t r = PluCount();
  if (r >= kMostNextFree) RaiseError(6);
  OpenFiles::Get(kPluFile).Put(r, M1.PluRec.ToBytes());
  AppendCodeIndexEntry(M1.PluRec.Codigo);
  SaveCodeIndex();
  return r;
}

void FinishPluAppend() {
  RecordFile& plu = OpenFiles::Get(kPluFile);
  M1.PluRec = PluRecord::FromBytes(plu.Get(1));
  M1.PluRec.Stock += 1;
  M1.PluRec.FechaStock = CodeIndexFileTime();
  plu.Put(1, M1.PluRec.ToBytes());
}

}  // namespace MODULE1
