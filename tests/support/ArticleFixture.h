#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/PluRecord.h"
#include "mainwindow/FrmMain.h"
#include "support/NetPeer.h"
#include "support/RecordingPing.h"
#include "support/TestEnvironment.h"

// Article files built by code: records for articles, slave codes and deleted articles,
// Plu.dbe written with its header, and the bytes of the data folder's files.
namespace ArticleFixture {

Vb::Currency Code(int64_t code);
PluRecord Article(int64_t code, const QString& longDesc = QStringLiteral("ARTICULO"), float price = 1);
PluRecord SlaveCode(int64_t code, int64_t master, int16_t units);
PluRecord Deleted();

// Writes Plu.dbe in the data folder: a 3.4 header whose next free record follows the
// records, then the records from record 2.
void WritePluFile(const QList<PluRecord>& records);
// Writes Plu.dbe as above and opens it as file number 1.
void OpenPluFileWith(const QList<PluRecord>& records);
// The code index of the records, as the rebuild would write it.
QString IndexOf(const QList<PluRecord>& records);

QByteArray FileBytes(const QString& name);  // a file of the data folder
void WriteFileBytes(const QString& name, const QByteArray& bytes);
PluRecord RecordOf(const QString& name, int recordNumber);  // a 289-byte record of a data file

}  // namespace ArticleFixture

// A master station with the article file's settings of a load: program version 3.4,
// short descriptions of 20 characters. Its sales window listens to the network, where a
// raw station takes the commands the station sends; the master's computer answers every
// ping, so a network check started shows as one ping of it.
class ArticleTest : public VendalTest {
 protected:
  void SetUp() override;

  std::unique_ptr<FrmMain> main;
  NetCapture net;
  RecordingPing ping;

  // The commands sent since the last call.
  QList<NetPeer::Received> sentCommands() { return net.Take(); }
  QStringList sentWords();
  void clearSent() { net.Take(); }
};
