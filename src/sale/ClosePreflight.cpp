/*
 * Decides, before a sale's close prints, whether its posting could go through, and answers with a
 * sentence for the cashier or an empty string. The close journal is read first, since an earlier
 * sale still kept there blocks this one; only then are the databases this sale would write listed
 * and tried one by one. The first obstacle found ends the search.
 */
#include "sale/ClosePreflight.h"

#include <QFileInfo>
#include <QLabel>
#include <QStringList>

#include "core/Database.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "customers/CliDatabase.h"
#include "customers/DebtBook.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "sale/CloseJournal.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"

using namespace Qt::StringLiterals;

namespace ClosePreflight {
namespace {

constexpr int16_t kQuotation = 10;
constexpr int16_t kDeliveryNote = 11;

// The databases the posting of this sale writes, as the posting names them.
QStringList targetsOf(const FrmMain& main, const CloseJournal& journal) {
  // A stock move counts as a receipt whatever the dialog answered; without one, only answers 10
  // and 11 do not.
  const bool receipt = journal.stockMove || (journal.dialogResult != kQuotation && journal.dialogResult != kDeliveryNote);
  const bool fiscal = FS.PrinterKind[0] >= 1;
  QStringList targets = {SaleRecords::BoundOr(*main.DataZ1, SaleRecords::CintaTestigoPath()),
                         SaleRecords::ComprobantesPath()};
  if (receipt) targets << SaleRecords::BoundOr(*main.DataPluSales, MODULE1::DataFile2(8));
  if (receipt && fiscal && !journal.stockMove)
    targets << SaleRecords::BoundOr(*main.DataSalesByDate, SaleRecords::DiarioMdbPath());
  // isHidden() tells the image's own state, where isVisible() would also be false while its window
  // is not shown.
  if (receipt && FS.PrinterKind[0] == 2 && !main.ImgDocOpen->isHidden())
    targets << SaleRecords::BoundOr(*main.DataCompAB, SaleRecords::ComprobantesABPath());
  if (M1.CliCodigo > 0) targets << CliDatabase::Path();
  // With answer 11, a printer kind of 1, no customer and no stock move, the list is the first two
  // databases and this one.
  if (journal.dialogResult == kDeliveryNote && fiscal && !journal.stockMove) targets << DebtBook::Path();
  return targets;
}

// Empty when the database opens and takes writes. A missing one is no obstacle while its
// folder takes the new file the posting makes; the check itself writes nothing.
QString problemWith(const QString& path) {
  const QFileInfo file(PathMapper::ToLocal(path));
  // A folder that does not exist is not writable either, so it gives the same answer.
  if (!file.exists())
    return QFileInfo(file.absolutePath()).isWritable() ? QString() : u"no se la puede crear en su carpeta"_s;
  try {
    const Database database(path, {}, false);
    if (database.Writable()) return {};
    return u"no se puede escribir en ella"_s;
  } catch (const VbError& e) {
    // A VbError thrown while opening or testing becomes the reason shown to the cashier.
    return e.description();
  }
}

}  // namespace

QString Refusal(const FrmMain& main, const CloseJournal& journal) {
  const std::optional<CloseJournal> pending = CloseJournal::Read();
  // Relies on the order of the Step values: a new one must stand on the right side of Printing.
  if (pending && pending->step > CloseJournal::Step::Printing)
    return u"El comprobante Tkt# "_s + QString::number(pending->receiptNumber) +
           u", ya impreso, todavía no se registró: Vendal lo registrará en cuanto la pantalla quede sin venta "_s +
           (SaleEntry::TableOpen(main) ? u"(por ejemplo, al cerrar esta mesa)."_s : u"(por ejemplo, al suspender esta)."_s);
  // Closed now, this sale's journal would take the place of the one that keeps that sale.
  if (pending && SalePlace::Away(*pending))
    return u"La venta del comprobante Tkt# "_s + QString::number(pending->receiptNumber) +
           u", que se estaba cerrando, todavía no volvió a "_s + SalePlace::PlaceName(*pending) +
           u": Vendal la devolverá en cuanto la pantalla "
           u"quede sin venta y haya lugar en el disco (por ejemplo, al suspender esta)."_s;
  for (const QString& path : targetsOf(main, journal)) {
    const QString problem = problemWith(path);
    if (!problem.isEmpty())
      return u"No se puede registrar la venta en la base de datos "_s + path + u": "_s + problem + u'.';
  }
  return {};
}

}  // namespace ClosePreflight
