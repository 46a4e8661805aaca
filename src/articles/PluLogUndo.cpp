/*
 * Carries out the undo or redo of one journal row on the article file. Run picks a procedure by
 * the row's action; the procedure finds the live record with Locate_Plu, edits a copy of it and
 * hands the file changes to write, which commits them as one unit. Locate_Plu leaves its result in
 * located_ and locatedRecord_, so it must succeed before either is used. A position in the code
 * index stands for a record number, so record and entry have to change together. Other stations
 * are told after the commit, not before.
 */
#include "articles/PluLogUndo.h"

#include <QApplication>
#include <QScopeGuard>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluJournal.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

namespace {

// Currency counts in ten-thousandths, so raw -10000 is the code -1.
const Vb::Currency kDeletedCode = Vb::Currency::fromRaw(-10000);

bool hasEntry(Vb::Currency code) { return MODULE1::ExistPlu(MODULE1::CodeText(code)); }

// Midnight of the current day, so the stored date has no time fraction.
double today() { return Vb::ToOADate(QDateTime(Clock::Today(), QTime(0, 0))); }

void put(int16_t recordNumber, const PluRecord& rec) {
  OpenFiles::Get(MODULE1::kPluFile).Put(recordNumber, rec.ToBytes());
}

// The fields a price change carries besides the price itself.
void copyPriceExtras(const PluRecord& from, PluRecord& to) {
  to.Grupo = from.Grupo;
  to.Precio2 = from.Precio2;
  to.Formato = from.Formato;
  to.Descuento = from.Descuento;
  to.Proveedor = from.Proveedor;
}

}  // namespace

PluLogUndo::PluLogUndo(const PluLogRow& row, std::function<void(BulkWrite&)> swapRow)
    : new_(row.newImage), old_(row.oldImage), action_(row.action), swapRow_(std::move(swapRow)) {}

QString PluLogUndo::Caption(int16_t action, int button) {
  switch (action) {
    case MODULE1::kLogNewPlu: return button == 0 ? QStringLiteral("Eliminar este PLU") : QStringLiteral("Volver a crear este PLU");
    case MODULE1::kLogDeleted: return button == 0 ? QStringLiteral("Deshacer eliminar") : QStringLiteral("Volver a eliminar");
    case MODULE1::kLogWholeRecord:
      return button == 0 ? QStringLiteral("Deshacer los cambios") : QStringLiteral("Volver a aplicar los cambios");
    case MODULE1::kLogPrice:
    case MODULE1::kLogDescription:
    case MODULE1::kLogCode:
    case MODULE1::kLogAlias:
    case MODULE1::kLogStock:
      return button == 0 ? QStringLiteral("Deshacer el cambio") : QStringLiteral("Volver a aplicar el cambio");
    default: return {};
  }
}

// Judges by the code index at the moment of the call, which can change before the button is
// pressed; the procedures look the article up again for that reason.
bool PluLogUndo::Enabled(const PluLogRow& row, int button) {
  const bool newHas = hasEntry(row.newImage.Codigo);
  const bool oldHas = hasEntry(row.oldImage.Codigo);
  switch (row.action) {
    case MODULE1::kLogNewPlu: return button == 0 ? newHas : !newHas;
    case MODULE1::kLogDeleted: return button == 0 ? !newHas : newHas;
    case MODULE1::kLogCode: return button == 0 ? newHas : oldHas;
    // The undo finds the article as the edit left it, the redo as it was before.
    case MODULE1::kLogWholeRecord:
      // A whole-record edit that deleted the article has -1 as its new code, which identifies no
      // article. The old code decides instead: absent means the deletion can be undone, present
      // means it can be repeated.
      if (row.newImage.Codigo == kDeletedCode) return button == 0 ? !oldHas : oldHas;
      return button == 0 ? newHas : oldHas;
    case MODULE1::kLogPrice:
    case MODULE1::kLogDescription:
    case MODULE1::kLogAlias:
    case MODULE1::kLogStock: return newHas;
    default: return false;
  }
}

void PluLogUndo::Run(int button) {
  const int16_t mode = button == 0 ? kUndo : kRedo;
  operation_ = QStringLiteral("la operación «") + Caption(action_, button) + QStringLiteral("» de Deshacer & Rehacer");
  switch (action_) {
    // Creation and deletion mirror each other: undoing one runs the procedure that redoes the
    // other, and both work from the new image.
    case MODULE1::kLogNewPlu: button == 0 ? Delete_Plu() : Recreate_Plu(new_); break;
    case MODULE1::kLogPrice: Apply_Price(mode); break;
    case MODULE1::kLogDescription: Apply_Desc(mode); break;
    case MODULE1::kLogDeleted: button == 0 ? Recreate_Plu(new_) : Delete_Plu(); break;
    // No mode is needed: each run also exchanges the row's images, so the next run, working from
    // the exchanged row, goes the opposite way.
    case MODULE1::kLogCode: Swap_Code(); break;
    case MODULE1::kLogAlias: Apply_Alias(mode); break;
    case MODULE1::kLogStock: Apply_Stock(mode); break;
    case MODULE1::kLogWholeRecord: Apply_Total(mode); break;
    default: break;
  }
}

bool PluLogUndo::Locate_Plu(const PluRecord& key) {
  if (key.Guia.str() == QLatin1String("@@@")) {
    // The search gives a 0-based offset, negative when the entry is missing, while IndexRecord is
    // passed a 1-based position, hence p + 1.
    const qsizetype p = MODULE1::FindCodeEntry(MODULE1::CodeIndexEntry(key.Codigo));
    if (p < 0) return false;
    locatedRecord_ = MODULE1::IndexRecord(p + 1, MODULE1::kCodeEntryWidth);
    located_ = PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(locatedRecord_));
    return true;
  }
  QString code = MODULE1::CodeText(key.Codigo);
  int16_t record = 0;
  if (!MODULE1::Get_Plu(code, false, &record)) return false;
  // Get_Plu delivers the article in the shared buffer, so it is copied at once, before anything
  // else can overwrite it.
  located_ = M1.PluRec;
  locatedRecord_ = record;
  return true;
}

void PluLogUndo::Recreate_Plu(const PluRecord& rec) {
  // A code that has a record again is never given a second one.
  if (hasEntry(rec.Codigo)) return failed();
  const bool done = write(QStringLiteral("Recreate_Plu"), [&](BulkWrite&) {
    // PluCount is the next free record, one past the last in use.
    const int16_t r = MODULE1::PluCount();
    // Record numbers are 16-bit. Using 32767 would push the next free number to 32768, which does
    // not fit, so this raises error 6 (Overflow) before anything is put.
    if (r >= 32767) RaiseError(6);
    put(r, rec);
    // The new entry goes at the end of the index, matching the record put at the end of the file;
    // with the record at 120 the header then moves on to 121.
    MODULE1::AppendCodeIndexEntry(rec.Codigo);
    MODULE1::SaveCodeIndex();
    PluRecord header = PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(1));
    // In the header record, Stock holds the number of the next free record.
    header.Stock += 1;
    put(1, header);
  });
  if (!done) return;
  broadcastReload();
  stampIndexTime();  // the time of the index just written
}

// The record stays in its place and is only overwritten, so no other article changes its record
// number.
void PluLogUndo::Delete_Plu() {
  if (!Locate_Plu(new_)) return failed();
  PluRecord rec = located_;
  rec.Guia = QStringLiteral("^^^");
  rec.Codigo = kDeletedCode;
  // With its master code cleared, the record no longer counts as a slave of another article.
  rec.CodigoMaster = {};
  // Must come before the next line: the short description keeps the first 20 characters of the
  // long one, which is then replaced by the deletion text.
  rec.DescCorta = rec.DescLarga.str().left(20);
  rec.DescLarga = QStringLiteral("Artículo eliminado.");
  rec.FechaCreacion = today();
  const bool done = write(QStringLiteral("Delete_Plu"), [&](BulkWrite&) {
    put(locatedRecord_, rec);
    // The entry is overwritten, not removed; taking it out would shift the later entries and point
    // them at the wrong records.
    MODULE1::SetCodeIndexEntry(locatedRecord_, kDeletedCode);
    MODULE1::SaveCodeIndex();
  });
  if (done) broadcastReload();
}

void PluLogUndo::Swap_Code() {
  if (!Locate_Plu(new_)) return failed();
  // The code to put back may have been given to another article meanwhile.
  if (hasEntry(old_.Codigo)) return failed();
  PluRecord rec = located_;
  rec.Codigo = old_.Codigo;
  const bool done = write(QStringLiteral("Swap_Code"), [&](BulkWrite& bulk) {
    put(locatedRecord_, rec);
    MODULE1::SetCodeIndexEntry(locatedRecord_, rec.Codigo);
    MODULE1::SaveCodeIndex();
    // The journal row is swapped in the same unit of work, so the article's code and the row's
    // images cannot end up disagreeing.
    swapRow_(bulk);
  });
  if (done) broadcastReload();
}

void PluLogUndo::Apply_Price(int16_t mode) {
  const PluRecord& from = image(mode);
  if (!Locate_Plu(new_)) return failed();
  const QString place = QStringLiteral("Apply_Price");
  // A nonzero group sends the change to every member. The test uses the live record's group, not
  // the image's.
  if (located_.Grupo.raw != 0) return applyGroupPrice(from, place);

  PluRecord rec = located_;
  rec.Margen = from.Margen;
  rec.UnidPack = from.UnidPack;
  rec.Costo = from.Costo;
  rec.Precio = from.Precio;
  // Compared with the record as it is now, not with the other image, so putting back a price the
  // article already has marks nothing.
  const bool priceChanged = rec.Precio != located_.Precio;
  if (priceChanged) {
    rec.FechaPrecio = today();
    rec.PrecioModif = true;
  }
  // A change of cost alone renews the date, but it neither sets PrecioModif nor makes the other
  // stations reload.
  if (rec.Costo != located_.Costo) rec.FechaPrecio = today();
  copyPriceExtras(from, rec);
  if (!write(place, [&](BulkWrite&) { put(locatedRecord_, rec); })) return;
  if (priceChanged) broadcastReload();
  stampIndexTime();
}

// Every member of the group takes the image's prices; the mark and date of the change
// are the same for all of them: changed only when the price really changes.
void PluLogUndo::applyGroupPrice(const PluRecord& from, const QString& place) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  PluRecord rec = located_;
  double date = rec.FechaPrecio;
  bool marked = false;
  if (from.Precio != rec.Precio) {
    date = today();
    marked = true;
    rec.FechaPrecio = date;
    rec.PrecioModif = true;
  }
  rec.Precio = from.Precio;
  copyPriceExtras(from, rec);
  const bool done = write(place, [&](BulkWrite&) {
    put(locatedRecord_, rec);
    const int16_t count = MODULE1::PluCount();
    // Reads the records from 2 to count - 1 in one go. With count 10 that is 8 records, and record
    // 5 lies 3 record lengths into the block.
    const QByteArray all = OpenFiles::Get(MODULE1::kPluFile).GetRange(2, count - 2);
    for (int16_t r = 2; r < count; ++r) {
      PluRecord member = PluRecord::FromBytes(all.mid((r - 2) * PluRecord::kLength, PluRecord::kLength));
      // Membership goes by the group in the image being applied.
      if (member.Grupo != from.Grupo) continue;
      member.Costo = from.Costo;
      member.UnidPack = from.UnidPack;
      member.Margen = from.Margen;
      member.Precio = from.Precio;
      member.Precio2 = from.Precio2;
      member.FechaPrecio = date;
      member.PrecioModif = marked;
      member.Formato = from.Formato;
      member.Descuento = from.Descuento;
      member.Proveedor = from.Proveedor;
      put(r, member);
    }
  });
  if (!done) return;
  broadcastReload();
  stampIndexTime();
}

// Descriptions and Guia are put back together. The article is found by the new image's code for
// undo and redo alike, and its other fields keep their present values.
void PluLogUndo::Apply_Desc(int16_t mode) {
  const PluRecord& from = image(mode);
  applyFields(new_, [&](PluRecord& rec) {
    rec.DescLarga = from.DescLarga;
    rec.DescCorta = from.DescCorta;
    rec.Guia = from.Guia;
  }, QStringLiteral("Apply_Desc"));
}

void PluLogUndo::Apply_Alias(int16_t mode) {
  const PluRecord& from = image(mode);
  applyFields(new_, [&](PluRecord& rec) { rec.Alias = from.Alias; }, QStringLiteral("Apply_Alias"));
}

// Stock is set to the image's figure, not adjusted by the difference: with images of 10 and 15,
// undo writes 10 whatever the record holds now.
void PluLogUndo::Apply_Stock(int16_t mode) {
  const PluRecord& from = image(mode);
  applyFields(new_, [&](PluRecord& rec) {
    rec.Stock = from.Stock;
    rec.StockMin = from.StockMin;
  }, QStringLiteral("Apply_Stock"));
}

// The undo finds the article as the edit left it and the redo as it was before, so an
// edit that changed the code is found either way; the code index follows the code.
void PluLogUndo::Apply_Total(int16_t mode) {
  // The deleted record no longer has the old code in the index, so there is nothing to locate; the
  // old image is appended as a new record instead.
  if (new_.Codigo == kDeletedCode && mode == kUndo) return Recreate_Plu(old_);
  const PluRecord& to = image(mode);
  if (!Locate_Plu(mode == kUndo ? new_ : old_)) return failed();
  const bool codeChanges = to.Codigo != located_.Codigo;
  // The deleted code is exempt from the duplicate test because many records may share it. A real
  // code must be free, or two records would answer to it.
  if (codeChanges && to.Codigo != kDeletedCode && hasEntry(to.Codigo)) return failed();
  const bool done = write(QStringLiteral("Apply_Total"), [&](BulkWrite&) {
    // The whole image replaces the record, including fields changed since the edit.
    put(locatedRecord_, to);
    if (!codeChanges) return;
    MODULE1::SetCodeIndexEntry(locatedRecord_, to.Codigo);
    MODULE1::SaveCodeIndex();
  });
  if (done && codeChanges) broadcastReload();
}

void PluLogUndo::applyFields(const PluRecord& key, const std::function<void(PluRecord&)>& copy,
                             const QString& place) {
  if (!Locate_Plu(key)) return failed();
  PluRecord rec = located_;
  copy(rec);
  // The result is not needed, because nothing follows the write: these fields touch neither the
  // index nor the other stations.
  write(place, [&](BulkWrite&) { put(locatedRecord_, rec); });
}

// Runs after the records are committed, so a failure here is passed over and does not undo or
// report the change.
void PluLogUndo::stampIndexTime() {
  ResumeNext([] { MODULE1::StampCodeIndexTime(); });
}

void PluLogUndo::broadcastReload() {
  FrmMain& main = FrmMain::Instance();
  main.CommandToNet(QStringLiteral("ReloadCB"));
  main.CommandToNet(QStringLiteral("BlinkLed"));
}

// The writes callback may alter the code index in memory before Commit, so its text is kept from
// the start. Success is returned only after Commit; callers must not broadcast or stamp when this
// gives false. A VbError thrown by the callback or by Commit ends in the message box, with `place`
// naming the procedure.
bool PluLogUndo::write(const QString& place, const std::function<void(BulkWrite&)>& writes) {
  const QString indexBefore = M1.CodeIndex;
  try {
    BulkWrite bulk(operation_);
    writes(bulk);
    bulk.Commit();
    return true;
  } catch (const VbError& e) {
    // Restored only if it differs, so a failed edit of plain fields leaves the index alone.
    if (M1.CodeIndex != indexBefore) MODULE1::SetCodeIndex(indexBefore);
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmPluLog.") + place), vbCritical);
    return false;
  }
}

void PluLogUndo::failed() { Prompt::MsgBox(QStringLiteral("No se pudo realizar la operación."), vbCritical + vbOKOnly); }
