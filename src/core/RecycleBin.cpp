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

void ToRecycleBin(PluRecord& record) {
  const QString path = M1.DataPath + QStringLiteral("Papelera.dbe");
  const QFileInfo info(PathMapper::ToLocal(path));
  const bool fresh = !info.exists() || info.size() == 0;
  RecordFile bin(path, PluRecord::kLength);
  if (fresh) bin.Put(1, PluHeader::NewRecycleBin().ToBytes());
  PluRecord header = PluRecord::FromBytes(bin.Get(1));
  record.FechaBaja = Vb::ToOADate(Clock::Now());
  bin.Put(PluHeader::NextFree(header), record.ToBytes());
  header.Stock += 1;
  bin.Put(1, header.ToBytes());
}

void MarkDeleted(PluRecord& record) {
  record.Guia = QStringLiteral("^^^");
  record.Codigo = Vb::Currency::fromRaw(-10000);
  record.CodigoMaster = Vb::Currency{};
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
  MarkDeleted(M1.PluRec);
  RewritePlu(recordNumber);
  SetCodeIndexEntry(recordNumber, M1.PluRec.Codigo);
  SaveCodeIndex();
  LayerHooks::CommandToNet(QStringLiteral("ReloadCB"));
  LayerHooks::CommandToNet(QStringLiteral("BlinkLed"));
  return true;
}

}  // namespace MODULE1
