/*
 * Writes the price window's values into the article file and then passes the change on to lists,
 * stations and logs. Run loads the selected article into the shared buffer M1.PluRec, and the
 * group box decides the path: singleArticle for group 0, wholeGroup otherwise. Both work on that
 * buffer in place, so the former values have to be copied out before the first field is set. The
 * steps after the record is written run one by one under ResumeNext, from an image of the new
 * record and a copy of the old one.
 */
#include "articles/PriceCommit.h"

#include <QApplication>
#include <QScopeGuard>

#include "articles/FieldValues.h"
#include "articles/PriceFigures.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/CatalogueList.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluJournal.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

using namespace Qt::StringLiterals;

namespace PriceCommit {
namespace {

constexpr int16_t kArticlesActivity = 3;

// Indexes into Boxes::figure; the order has to stay that of the entries in Fields(), or a figure
// is checked as one field and stored in another.
enum Box { kMargin, kCost, kPrice, kUnits, kPrice2, kFormat, kGroup, kDiscount, kOrderCost };

double number(const Boxes& boxes, int box) { return boxes.figure[size_t(box)]; }
float single(const Boxes& boxes, int box) { return float(number(boxes, box)); }
// A figure for which Whole16 gives no value is stored as 0.
int16_t whole(const Boxes& boxes, int box) { return FieldValues::Whole16(number(boxes, box)).value_or(0); }
Vb::Currency group(const Boxes& boxes) { return Vb::Currency::fromDouble(number(boxes, kGroup)); }

// The values before the change, which become the article's previous values.
struct Before {
  float price;
  double date;
  int16_t units;
  float cost;
  float discount;
};

Before beforeOf(const PluRecord& rec) { return {rec.Precio, rec.FechaPrecio, rec.UnidPack, rec.Costo, rec.Descuento}; }

void keepPrevious(PluRecord& rec, const Before& before) {
  rec.PrecioAnt = before.price;
  rec.FechaPrecioAnt = before.date;
  rec.UnidPackAnt = before.units;
  // Discount and cost share one field, packed as discount x 1000000 + cost;
  // PriceFigures::UnpackCostAndDiscount takes them apart again.
  rec.CostoDescAnt = PriceFigures::PackCostAndDiscount(FieldValues::SingleValue(before.discount),
                                                       FieldValues::SingleValue(before.cost));
}

void setUnits(PluRecord& rec, const Boxes& boxes) {
  rec.UnidPack = whole(boxes, kUnits);
  // Units of 0 or 1 leave the former UnidBulto in place.
  if (rec.UnidPack > 1) rec.UnidBulto = rec.UnidPack;
}

// The fields every path takes from the boxes alike, past the units, margin, cost and price.
void setRest(PluRecord& rec, const Boxes& boxes) {
  rec.Precio2 = single(boxes, kPrice2);
  rec.Formato = whole(boxes, kFormat);
  rec.Descuento = single(boxes, kDiscount);
  rec.CostoPedido = single(boxes, kOrderCost);
  rec.Proveedor = boxes.supplier;
}

void setMemo(PluRecord& rec, const Loaded& loaded) {
  // Without a memo from the panel the record keeps the memo fields it was loaded with.
  if (!loaded.memo) return;
  rec.Costo2 = loaded.memo->Costo2;
  rec.MemoPrecio = loaded.memo->MemoPrecio;
  rec.MemoPrecio2 = loaded.memo->MemoPrecio2;
  rec.MemoDescuento = loaded.memo->MemoDescuento;
  rec.FechaMemo = loaded.memo->FechaMemo;
}

FrmBusq& busq() { return FrmBusq::Instance(); }
bool newsOnShow() { return M1.ShownList == M1.RubroCount + 1; }

void replaceEditedLine(const QString& line) {
  CatalogueList& shown = *busq().Shown();
  // An index outside the shown list changes no line; the record is still written.
  const int at = static_cast<int>(M1.EditListIndex.toDouble());
  if (at >= 0 && at < shown.ListCount()) shown.SetList(at, line);
}

int16_t singleArticle(const Boxes& boxes, const Loaded& loaded, int16_t record, bool& priceChanged) {
  PluRecord& rec = M1.PluRec;
  // Taken before setUnits, which already overwrites one of the values to be kept.
  const Before before = beforeOf(rec);
  setUnits(rec, boxes);
  rec.Margen = single(boxes, kMargin);
  rec.Costo = single(boxes, kCost);
  // Loaded::cost shows a stored 0 as 0.01, so the same substitution here keeps an untouched zero
  // cost from counting as a change below.
  if (rec.Costo == 0) rec.Costo = 0.01f;
  rec.Precio = single(boxes, kPrice);
  setRest(rec, boxes);
  rec.Grupo = group(boxes);
  priceChanged = loaded.price != rec.Precio;
  const bool costChanged = loaded.cost != rec.Costo;
  const double now = Vb::ToOADate(Clock::Now());
  if (priceChanged || costChanged) {
    keepPrevious(rec, before);
    // Replaces the price keepPrevious took from the record: priceChanged was judged against the
    // price the window loaded, and the previous price has to be that same one.
    rec.PrecioAnt = loaded.price;
  }
  if (priceChanged) {
    rec.FechaPrecio = now;
    rec.PrecioModif = true;
    // Built once price, date and PrecioModif are set, since the line comes from the shared buffer
    // rather than from an argument.
    const QString line = MODULE1::Format_PluLine();
    MODULE1::Update_MarkedLine(line, true);
    if (newsOnShow()) MODULE1::Update_RubroLine(line);
  }
  replaceEditedLine(MODULE1::Format_PluLine());
  // Follows the formatting above, so after a change of cost alone the record gets the new date but
  // the list line was built with the former one.
  if (costChanged) rec.FechaPrecio = now;
  const int16_t priceVariation =
      PriceFigures::PriceVariation(FieldValues::SingleValue(rec.Precio), FieldValues::SingleValue(loaded.price));
  rec.VariacionCosto = PriceFigures::CostVariation(loaded.costVariation);
  rec.VariacionPrecio = priceVariation;
  setMemo(rec, loaded);
  // Comes after the last field is set, variations and memo included, so that one write carries
  // them all.
  MODULE1::RewritePlu(record);
  return priceVariation;
}

// One member of the group as the boxes give it; `edited` holds the edited article's
// values before the change.
void setMember(PluRecord& rec, const Boxes& boxes, double groupDate, bool priceChanged, bool costChanged,
               const Before& edited) {
  // Unlike setUnits, this leaves the member's UnidBulto alone, and its memo and variation fields
  // are not touched either.
  rec.UnidPack = whole(boxes, kUnits);
  rec.Margen = single(boxes, kMargin);
  rec.Costo = single(boxes, kCost);
  rec.Precio = single(boxes, kPrice);
  rec.Precio2 = single(boxes, kPrice2);
  rec.FechaPrecio = groupDate;
  rec.PrecioModif = priceChanged;
  rec.Formato = whole(boxes, kFormat);
  rec.Descuento = single(boxes, kDiscount);
  rec.Proveedor = boxes.supplier;
  rec.CostoPedido = single(boxes, kOrderCost);
  // The previous values come from the edited article, so after a change the group's members share
  // one price history, whatever their own former values were.
  if (priceChanged || costChanged) keepPrevious(rec, edited);
}

void showMember(bool priceChanged) {
  // Needs the member in M1.PluRec already, as both the line and the code searched for come from
  // there.
  const QString line = MODULE1::Format_PluLine();
  CatalogueList& shown = *busq().Shown();
  const int at = MODULE1::FindCodeLine(shown, M1.PluRec.Codigo.toDouble());
  // A member that is not in the shown list gives a negative position and is skipped here, though
  // its price change still reaches the other lines below.
  if (at >= 0) shown.SetList(at, line);
  if (!priceChanged) return;
  if (newsOnShow()) MODULE1::Update_RubroLine(line);
  else MODULE1::Sync_MarkedLine(line);
}

PluRecord wholeGroup(const Boxes& boxes, const Loaded& loaded, int16_t record) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor on every way out of the function, an exception included.
  const auto arrow = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  PluRecord& rec = M1.PluRec;
  const Vb::Currency code = group(boxes);
  const Before before = beforeOf(rec);
  // Starts as the edited article's own date and moves to now when price or cost changes. Members
  // take it either way, so the group ends up with one common date.
  double groupDate = rec.FechaPrecio;
  setUnits(rec, boxes);
  rec.Margen = single(boxes, kMargin);
  rec.Costo = single(boxes, kCost);
  rec.Precio = single(boxes, kPrice);
  const bool priceChanged = loaded.price != rec.Precio;
  const bool costChanged = loaded.cost != rec.Costo;
  const double now = Vb::ToOADate(Clock::Now());
  if (priceChanged) {
    groupDate = now;
    rec.FechaPrecio = now;
    rec.PrecioModif = true;
  }
  if (costChanged) {
    groupDate = now;
    rec.FechaPrecio = now;
  }
  setRest(rec, boxes);
  rec.Grupo = code;
  setMemo(rec, loaded);
  // Kept because the loop below loads each member into the same buffer; it is put back at the end
  // and is what Run logs.
  const PluRecord image = rec;
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // The whole group changes or none of it, whenever the process ends.
  BulkWrite bulk(u"el cambio de precios del grupo "_s + MODULE1::CodeText(code));
  // Has to precede the range read: an article just moved into this group carries the code on file
  // only after this write. The loop then meets it as a member too, and that second write adds its
  // previous values.
  MODULE1::RewritePlu(record);

  const int16_t next = MODULE1::PluCount();
  // Records 2 to next - 1 in one read. With next = 5 these are three records, and record 4 starts
  // at byte (4 - 2) x 289 = 578. With no articles the range is empty and nothing is read.
  const QByteArray all = next > 2 ? plu.GetRange(2, next - 2) : QByteArray();
  for (int n = 2; n < next; ++n) {
    const PluRecord member = PluRecord::FromBytes(all.mid((n - 2) * PluRecord::kLength, PluRecord::kLength));
    if (member.Grupo != code) continue;
    M1.PluRec = member;
    setMember(M1.PluRec, boxes, groupDate, priceChanged, costChanged, before);
    showMember(priceChanged);
    MODULE1::RewritePlu(int16_t(n));
  }
  // Reached only after the last member is rewritten; an exception in the loop leaves the block
  // uncommitted.
  bulk.Commit();
  M1.PluRec = image;
  return image;
}

// The header keeps the time of the code index it goes with.
void stampHeader() {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // Record 1 is read afresh and only its FechaStock replaced, so the next free record and the
  // format version stay as they are on file.
  PluRecord header = PluRecord::FromBytes(plu.Get(1));
  header.FechaStock = MODULE1::CodeIndexFileTime();
  plu.Put(1, header.ToBytes());
}

// A new supplier name is learned once; an empty one is never written.
void learnSupplier(const Loaded& loaded, const QString& supplier) {
  const QString name = Vb::Trim(supplier);
  if (name.isEmpty()) return;
  for (const QString& known : loaded.suppliers)
    if (known.toUpper() == name) return;
  TextFile::TextWriter file(MODULE1::DataFile2(1), TextFile::TextWriter::Append);
  file.Print(name);
}

bool isScaleCode(const QString& code) {
  // Seven characters beginning with 20 to 29 qualify: 2512345 does, 1912345 does not.
  if (code.size() != 7) return false;
  const double prefix = Vb::Val(code.left(2));
  return prefix >= 20 && prefix <= 29;
}

}  // namespace

const std::array<TypedNumber::Field, 9>& Fields() {
  using TypedNumber::Store;
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid.
  static const std::array<TypedNumber::Field, 9> fields = {{
      {.name = u"Margen"_s, .store = Store::Single},
      {.name = u"Costo Final"_s, .store = Store::Single},
      {.name = u"Precio"_s, .store = Store::Single},
      {.name = u"Unidades por Bulto"_s, .store = Store::Integer},
      {.name = u"Precio 2"_s, .store = Store::Single},
      {.name = u"Formato de Impresión"_s, .store = Store::Integer},
      {.name = u"Grupo"_s, .store = Store::Currency},
      {.name = u"Descuento"_s, .store = Store::Single},
      {.name = u"Costo de Pedido"_s, .store = Store::Single},
  }};
  return fields;
}

Result Run(const Boxes& boxes, const Loaded& loaded) {
  MODULE1::Play_Sound(0);
  Result result;
  QString lookup = Vb::CStr(MODULE1::LineCode());
  int16_t record = 0;
  // When the article is gone the result goes back with written still false, before anything is
  // changed or sent.
  if (!MODULE1::Get_Plu(lookup, false, &record)) return result;
  // Copied before either path alters the buffer; the change journal compares it with the new
  // image.
  const PluRecord old = M1.PluRec;
  FrmMain& main = FrmMain::Instance();
  const QString code = MODULE1::CodeText(old.Codigo);
  PluRecord image;
  if (group(boxes).raw == 0) {
    bool priceChanged = false;
    result.priceVariation = singleArticle(boxes, loaded, record, priceChanged);
    image = M1.PluRec;
    // Sent once the record is on file, so that no station reads the old price.
    if (priceChanged) {
      main.CommandToNet(QStringLiteral("ReloadCB"));
      main.CommandToNet(QStringLiteral("ModLista"), QStringLiteral("Precio;") + code);
    }
    main.CommandToNet(QStringLiteral("PluDirty"));
    M1.PluChanged = true;
  } else {
    // The group path leaves result.priceVariation at 0, and its messages go out whether or not the
    // price changed.
    image = wholeGroup(boxes, loaded, record);
    main.CommandToNet(QStringLiteral("ReloadCB"));
    main.CommandToNet(QStringLiteral("BlinkLed"));
  }
  busq().SetLabel1({});
  // The article is written: a log or list that cannot be written is passed over, and the
  // steps after it still run.
  ResumeNext([&] { MODULE1::Log_PluChange(MODULE1::kLogPrice, image, old); });
  const QString price = Vb::Format(FieldValues::SingleValue(image.Precio), M1.MoneyFormat);
  ResumeNext([&] {
    main.Write_Bkspc(QStringLiteral("Cambio de Precio Plu: ") + code + QStringLiteral(" a $") + price,
                     kArticlesActivity, true);
  });
  if (isScaleCode(code)) ResumeNext([&] { MODULE1::Log_ScalePlu(code, QStringLiteral("Cambio de Precio"), price); });
  ResumeNext([] { stampHeader(); });
  ResumeNext([&] { learnSupplier(loaded, boxes.supplier); });
  result.written = true;
  result.code = image.Codigo;
  result.price = image.Precio;
  result.history = image.Historial != 0;
  return result;
}

}  // namespace PriceCommit
