// Restaurant tables: one open sale per table besides the counter sale, each kept in its
// table's account file as it is keyed, so that switching tables only clears the grid and
// sells the chosen account again.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "controls/LedOption.h"
#include "controls/ReceiptView.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kTablesPerPage = 20;
// The account file names carry the table in three digits.
constexpr int kLastTable = 999;
constexpr int kNumberButton = 6;

QString counterFile() { return M1.DataPath + u"Cuenta_Mesa_000000.vdl"_s; }
QString workingCopy() { return M1.DataPath + u"GetMesaTkt.tmp"_s; }
void removeWorkingCopy() { QFile::remove(PathMapper::ToLocal(workingCopy())); }

// The lines a receipt grid file holds that a load sells again.
int storedLines(const QString& file) {
  try {
    const ReceiptGridFile::Document document = ReceiptGridFile::Decode(TextFile::ReadAll(file));
    return static_cast<int>(std::count_if(document.Rows.begin(), document.Rows.end(), [](const auto& row) {
      return !row[0].startsWith(u'*');
    }));
  } catch (const VbError&) {
    return 0;
  }
}

}  // namespace

void FrmMain::connectTables() {
  for (int i = 0; i < static_cast<int>(VtOption1.size()); ++i)
    connect(VtOption1[i], &Vendal::VtOption::Click, this, [this, i](bool& value) { VtOption1_Click(int16_t(i), value); });
  const QStyle::StandardPixmap pictures[] = {QStyle::SP_ArrowLeft, QStyle::SP_MediaSeekBackward,
                                             QStyle::SP_MediaSeekForward, QStyle::SP_ArrowRight,
                                             QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSkipForward};
  for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
    if (i < kNumberButton) Command1[i]->setIcon(style()->standardIcon(pictures[i]));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(int16_t(i)); });
  }
}

void FrmMain::Command1_Click(int16_t Index) {
  // A page change closes the open table: not while the rest of its close is due.
  if (OpenTableButton > 0 && SaleEntry::ClosePending(*this)) return;
  const int lastPage = TablePageCount - 1;
  int page = TablePage;
  int table = 0;
  if (Index >= 0 && Index <= 3) {
    static constexpr int kSteps[] = {-1, -2, 2, 1};
    page = std::clamp(page + kSteps[Index], 0, lastPage);
  } else if (Index == 4) {
    page = 0;
  } else if (Index == 5) {
    page = lastPage;
  } else if (Index == kNumberButton) {
    MODULE1::Play_Sound(0);
    const QString answer = Prompt::InputBox(u"Indique el número de mesa que desea abrir:"_s);
    const std::optional<double> typed =
        Vb::Trim(answer).isEmpty() ? 0.0 : TypedNumber::Take(answer, {.name = u"Mesa"_s, .whole = true});
    table = Vb::CInt(std::clamp(typed.value_or(0), -1.0, double(kLastTable + 1)));
    if (table < 1 || table > std::min(TablePageCount * kTablesPerPage, kLastTable)) {
      Factura->setFocus();
      return;
    }
    page = (table - 1) / kTablesPerPage;
  }
  // The open table is closed before the page changes, while its button still shows it;
  // its lines stay in its account and the counter sale stays parked.
  if (OpenTableButton > 0) {
    TableSwitching = true;
    VtOption1[OpenTableButton - 1]->setState(false);
    TableSwitching = false;
  }
  TablePage = int16_t(page);
  Show_TablePage(TablePage);
  for (Vendal::VtOption* button : VtOption1) button->setLedOn(false);
  Mark_OpenTables(TablePage);
  Command1[0]->setEnabled(page >= 1);
  Command1[1]->setEnabled(page >= 2);
  Command1[2]->setEnabled(page + 2 <= lastPage);
  Command1[3]->setEnabled(page + 1 <= lastPage);
  if (Index == kNumberButton) VtOption1[table - page * kTablesPerPage - 1]->setState(true);
  Command1[kNumberButton]->setText(QString::number(page + 1) + u'/' + QString::number(TablePageCount));
  Factura->setFocus();
}

void FrmMain::Show_TablePage(int16_t Page) {
  for (int i = 0; i < kTablesPerPage; ++i) {
    const int table = Page * kTablesPerPage + i + 1;
    VtOption1[i]->setCaption(QString::number(table));
    VtOption1[i]->setColor(TableGroupColor.value(table - 1));
    VtOption1[i]->setEnabled(table <= kLastTable);
  }
}

void FrmMain::Mark_OpenTables(int16_t Page) {
  const int first = Page * kTablesPerPage + 1;
  const QString pattern = u"Cuenta_Mesa_"_s + Vb::Format(first, u"000"_s) + u"???.vdl"_s;
  const QDir folder(PathMapper::ToLocal(SaleEntry::TableAccountFolder()));
  for (const QString& name : folder.entryList({pattern}, QDir::Files)) {
    const int button = static_cast<int>(Vb::Val(name.mid(15, 3))) - first;
    if (button >= 0 && button < kTablesPerPage) VtOption1[button]->setLedOn(true);
  }
}

void FrmMain::VtOption1_Click(int16_t Index, bool& Value) {
  // The sale stays where it is (its table, or the counter) while the rest of its close is
  // due: the button goes back as it was.
  if (PartialPayment) {
    const QSignalBlocker quiet(VtOption1[Index]);
    VtOption1[Index]->setState(!Value);
    SaleEntry::ClosePending(*this);
    return;
  }
  if (OpenTableButton > 0 && OpenTableButton != Index + 1) {
    TableSwitching = true;
    VtOption1[OpenTableButton - 1]->setState(false);
    TableSwitching = false;
  }
  const bool fromTheCounter = OpenTableButton == 0;
  if (fromTheCounter && Linea > 1) Factura_Save(counterFile());
  OpenTableButton = int16_t(Index + 1);
  Vendal::VtOption* button = VtOption1[Index];
  if (Value) {
    SetCaption(LblTable[0], button->Caption());
    PctTable->show();
    PctTable->raise();  // it stands over the foot of the grid
    // The counter sale stays in the counter's account: it does not leave the receipt as a
    // void or a park does.
    if (fromTheCounter) SalePlace::ReceiptCleared();
    Anular(-1);
    const QString account = SaleEntry::RecoveryFile(*this);
    if (!button->LedOn()) {
      button->setLedOn(true);  // the table is taken; its first line writes its account
    } else if (MODULE1::CopyFileTo(account, workingCopy())) {
      Factura_Load(workingCopy(), false);
      // Selling the account again rewrote it line by line: when not every line came
      // back, the account keeps what it held rather than the lines that did. When every
      // line did, what its close had taken stays paid, and the account keeps it again.
      if (Linea - 1 < storedLines(workingCopy())) MODULE1::CopyFileTo(workingCopy(), account);
      else if (SaleEntry::ResumePartPayment(*this, workingCopy())) SaleEntry::SaveRecovery(*this);
      removeWorkingCopy();
      // A sale that a close left here for the printer to tell whether it printed it is this
      // order: closed, it is asked about first; voided, its journal knows.
      if (Linea > 1) SalePlace::TableOpened(static_cast<int>(Vb::Val(button->Caption())));
    }
    Mark_OpenTables(TablePage);
    return;
  }
  if (Linea == 1) button->setLedOn(false);
  // The order stays at its table: its sale does not leave the receipt as a void or a park does.
  SalePlace::ReceiptCleared();
  Anular(-1);
  PctTable->hide();
  SetCaption(LblTable[0], u"0"_s);
  if (!TableSwitching && MODULE1::CopyFileTo(counterFile(), workingCopy())) {
    Factura_Load(workingCopy(), false);
    removeWorkingCopy();
    if (Linea > 1) SalePlace::TableOpened(0);
  }
  OpenTableButton = 0;
}
