/*
 * Keeps copies of deleted articles in a bin file and marks article records as deleted. A writer
 * makes sure the bin has its header, keeps that header in memory and rewrites it after each copy.
 * Deleting an orphan works on the shared M1.PluRec and does not itself call ToRecycleBin.
 */
#include "core/RecycleBin.h"

#include <QFileInfo>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "core/RecordFile.h"
#include "core/Sounds.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

namespace MODULE1 {

namespace {

// A missing or empty bin is made first: the file then holds its header.
QString binReady() {
  const QString bin = RecycleBinPath();
  const QFileInfo info(PathMapper::ToLocal(bin));
  // The temporary file closes at the end of this statement, before the writer opens the bin for
  // itself.
  if (!info.exists() || info.size() == 0) RecordFile(bin, PluRecord::kLength).Put(1, PluHeader::NewRecycleBin().ToBytes());
  return bin;
}

}  // namespace

QString RecycleBinPath() { return M1.DataPath + QStringLiteral("Papelera.dbe"); }

RecycleBinWriter::RecycleBinWriter()
    : bin_(binReady(), PluRecord::kLength), header_(PluRecord::FromBytes(bin_.Get(1))) {}

// The record goes in before the count moves: if its write fails, Stock is unchanged and the next
// copy takes the same place.
void RecycleBinWriter::Add(PluRecord& record) {
  record.FechaBaja = Vb::ToOADate(Clock::Now());
  bin_.Put(PluHeader::NextFree(header_), record.ToBytes());
  header_.Stock += 1;
  bin_.Put(1, header_.ToBytes());
}

void ToRecycleBin(PluRecord& record) { RecycleBinWriter().Add(record); }

void MarkDeleted(PluRecord& record) {
  record.Guia = QStringLiteral("^^^");
  // Currency counts ten-thousandths, so -10000 is the code -1.
  record.Codigo = Vb::Currency::fromRaw(-10000);
  record.CodigoMaster = Vb::Currency{};
  // Must come before the long description is overwritten, or the article's own text would be lost.
  record.DescCorta = record.DescLarga.str().left(20);
  record.DescLarga = QStringLiteral("Artículo eliminado.");
  record.FechaCreacion = Vb::ToOADate(Clock::Now());
}

bool Delete_OrphanPlu(int16_t recordNumber) {
  Play_Sound(1);
  const int answer = Prompt::MsgBox(
      QStringLiteral("Este código está encadenado a un PLU máster que ya no existe. Puede eliminar PLU's huérfanos "
                     "como este desde la ventana de Da. ZOZ o eliminar este código ahora. Presione SI para eliminar "
                     "este código ahora ó NO para realizar esta tarea más tarde."),
      vbExclamation | vbYesNo | vbDefaultButton2);
  if (answer != vbYes) return false;
  // Marking comes first because the index entry takes its code, now -1, from M1.PluRec; the index
  // is saved before the commands go out.
  MarkDeleted(M1.PluRec);
  RewritePlu(recordNumber);
  SetCodeIndexEntry(recordNumber, M1.PluRec.Codigo);
  SaveCodeIndex();
  LayerHooks::CommandToNet(QStringLiteral("ReloadCB"));
  LayerHooks::CommandToNet(QStringLiteral("BlinkLed"));
  return true;
}

}  // namespace MODULE1
