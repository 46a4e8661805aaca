// Table (restaurant) mode at start-up: the panel of table buttons, the colours of the
// table groups, the folder of the table accounts and the payment-on-account department.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

#include "controls/LedOption.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "platform/PathMapper.h"

using namespace Qt::StringLiterals;
using namespace StartupSettings;

namespace {

constexpr int kTablesPerPage = 20;

int16_t pageCount(double tables) {
  const int16_t last = Vb::CInt(std::clamp(tables - 1, 59.0, 999.0));
  return int16_t(last / kTablesPerPage + 1);
}

// Each group runs from the previous group's limit to its own; a later group takes the
// table they share.
QList<int16_t> groupColours(int16_t pages) {
  QList<int16_t> colours(pages * kTablesPerPage + 1, 0);
  double lower = 0;
  for (int g = 1; g <= 3; ++g) {
    const QString n = QString::number(g);
    const auto colour = int16_t(Vb::CInt(Number(u"GroupColorResto"_s + n, g)) - 1);
    static const char* const kLimits[] = {"15", "45", "60"};
    const double upper = Number(u"GroupLimitResto"_s + n, QString::fromLatin1(kLimits[g - 1]));
    const double first = std::max(lower, 0.0);
    const double last = std::min(upper, double(colours.size() - 1));
    for (double t = first; t <= last; ++t) colours[Vb::CInt(t)] = colour;
    lower = upper;
  }
  return colours;
}

// The department the payment on account is sold on, for this run only.
void paymentOnAccountDepartment() {
  const int16_t d = Vb::CInt(Number(u"KeyDptoPagoAct"_s, 2));
  if (d < 1 || d > DepartmentTable::kCount) {
    constexpr int kSubscriptOutOfRange = 9;
    ResumeNext([] { MODULE1::WriteAppLog(kSubscriptOutOfRange, u"en frmmain.form_load (KeyDptoPagoAct)"_s); });
    return;
  }
  DepartmentRecord& department = M1.Dptos[d];
  department.Descripcion = u"<< PAGO A CUENTA >>"_s;
  department.Negativo = true;
  department.Preset = 0;
  department.Halo = 0;
}

}  // namespace

void FrmMain::setUpTables() {
  TableMode = Si(u"RestoMode"_s, u"No"_s);
  if (!TableMode) return;
  Picture1->setVisible(true);
  Picture1->raise();  // over the calendars it shares its place with
  Picture1->setEnabled(true);
  TablePageCount = pageCount(Number(u"TablesQty"_s, 60));
  TableGroupColor = groupColours(TablePageCount);
  const auto led = Vb::CInt(Number(u"ColorLedRestoMode"_s, 3));
  for (Vendal::VtOption* table : VtOption1) table->setColorLed(led);
  // A slave keeps the table accounts in the master's folder.
  const QString folder = M1.StationMode == 1 ? M1.DataPath : M1.MasterPath;
  File1->setProperty("Path", folder);
  File1->clear();
  File1->addItems(QDir(PathMapper::ToLocal(folder)).entryList({u"*.vdl"_s}, QDir::Files, QDir::Name));
  // The sale in progress of table mode is the counter account, not the crash file.
  QFile::remove(PathMapper::ToLocal(M1.DataPath + u"Break_Restore.tmp"_s));
  Command1_Click(4);
  paymentOnAccountDepartment();
}
