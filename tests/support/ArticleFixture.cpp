/*
 * Builds article records in memory and writes them to the data folder as a header record followed
 * by the articles. SlaveCode and Deleted start from Article's record and overwrite the fields that
 * set them apart. ArticleTest::SetUp fills the shared M1 and FS before creating the window, then
 * attaches the network capture to it.
 */
#include "support/ArticleFixture.h"

#include <QFile>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "fiscal/FiscalState.h"

namespace ArticleFixture {

// Currency counts in ten-thousandths, so code 1234 has the raw value 12340000.
Vb::Currency Code(int64_t code) { return Vb::Currency::fromRaw(code * 10000); }

PluRecord Article(int64_t code, const QString& longDesc, float price) {
  PluRecord rec;
  rec.Guia = QStringLiteral("AA") + longDesc.left(1);
  rec.DescCorta = longDesc.left(20);
  rec.DescLarga = longDesc;
  rec.Precio = price;
  rec.Dpto = 1;
  rec.UnidPack = 1;
  rec.Codigo = Code(code);
  rec.PrecioModif = true;
  return rec;
}

PluRecord SlaveCode(int64_t code, int64_t master, int16_t units) {
  PluRecord rec = Article(code, QStringLiteral("SIX PACK"), 0);
  rec.Guia = QStringLiteral("@@@");
  rec.DescCorta = QStringLiteral("PLU ESCLAVO");
  rec.CodigoMaster = Code(master);
  rec.UnidPackCodigo = units;
  rec.Dpto = 0;
  return rec;
}

PluRecord Deleted() {
  PluRecord rec = Article(-1, QStringLiteral("Artículo eliminado."), 5);
  rec.Guia = QStringLiteral("^^^");
  return rec;
}

void WritePluFile(const QList<PluRecord>& records) {
  PluRecord header = PluHeader::NewArticleFile();
  // The header is record 1 and the articles start at record 2, so three articles fill records 2 to
  // 4 and the next free one is 3 + 2 = 5.
  header.Stock = float(records.size() + 2);
  QByteArray bytes = header.ToBytes();
  for (const PluRecord& rec : records) bytes += rec.ToBytes();
  WriteFileBytes(QStringLiteral("Plu.dbe"), bytes);
}

void OpenPluFileWith(const QList<PluRecord>& records) {
  WritePluFile(records);
  MODULE1::OpenPluFile();
}

QString IndexOf(const QList<PluRecord>& records) {
  QString index;
  for (const PluRecord& rec : records) index += MODULE1::CodeIndexEntry(rec.Codigo);
  return index;
}

QByteArray FileBytes(const QString& name) {
  QFile file(TestEnvironment::localDataFile(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString& name, const QByteArray& bytes) {
  QFile file(TestEnvironment::localDataFile(name));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

PluRecord RecordOf(const QString& name, int recordNumber) {
  // Records count from 1: record 2 starts at byte 289, just past the header.
  return PluRecord::FromBytes(FileBytes(name).mid((recordNumber - 1) * PluRecord::kLength, PluRecord::kLength));
}

}  // namespace ArticleFixture

void ArticleTest::SetUp() {
  TestEnvironment::localDataDir();
  M1.StationMode = 1;
  M1.ProgramVersion = 3.4f;
  M1.ShortDescLen = 20;
  M1.BackupPath = M1.DataPath + QStringLiteral("Copias de Seguridad\\");
  FS.RemoteServer = QStringLiteral("192.0.2.1");
  main = std::make_unique<FrmMain>();
  // A fatal failure in SetUp makes GoogleTest skip the test body.
  ASSERT_TRUE(net.Attach(*main));
}

QStringList ArticleTest::sentWords() {
  QStringList words;
  // Reading the words takes the commands out of the capture, so a later sentCommands won't return
  // them.
  for (const auto& command : sentCommands()) words << command.word;
  return words;
}
