/*
 * Inserts one row, stamped with the current time, into the article history through a Database
 * object that lives only for the call.
 */
#include "articles/ArticleHistory.h"

#include <QVariant>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/Guard.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "sale/ArticleSales.h"

namespace ArticleHistory {

void AddRow(Vb::Currency code, int16_t op, double quantity) {
  ResumeNext([&] {
    Database history(SaleRecords::BoundOr(*FrmMain::Instance().DataPluSales, MODULE1::DataFile2(8)),
                     ArticleSales::kHistorySchema);
    // The code is bound as the Currency's raw integer, so a search on Plu has to use the same
    // form.
    history.Exec(QStringLiteral("INSERT INTO Main (Fecha, Plu, Op, Qty) VALUES (?, ?, ?, ?)"),
                 {SaleRecords::MomentValue(Clock::Now()), QVariant::fromValue<qlonglong>(code.raw), op, quantity});
  });
}

}  // namespace ArticleHistory
