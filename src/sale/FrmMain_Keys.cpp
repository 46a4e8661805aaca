// The keyboard of the sales window: every key, typed or replayed by another window,
// edits the entry buffer and the multiplier, sells on the department keys, and is then
// matched against the station's key table.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <optional>

#include "books/FrmCuentas.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmSearch.h"
#include "controls/ReceiptView.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/ModChangeRes.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "printing/FrmPrinterEtq.h"
#include "sale/BillingLock.h"
#include "sale/FrmF1imp.h"
#include "sale/FrmVKeyb.h"
#include "sale/KeyTableCodes.h"
#include "sale/SaleEntry.h"

using namespace KeyCodes;

namespace {

enum class Flow { Continue, Stop };

void click() { MODULE1::Play_Sound(0); }

// Activity on the sale: the idle time starts again and the grid is no longer dimmed.
void stampActivity(FrmMain& main) {
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
}

void showEntry(FrmMain& main) { main.SetCaption(main.LblIntro, M1.EntryBuffer); }

void typeDigit(FrmMain& main, int16_t keyCode) {
  const int16_t first = keyCode >= vbKeyNumpad0 ? vbKeyNumpad0 : vbKey0;
  click();
  M1.EntryBuffer += QChar(u'0' + (keyCode - first));
  showEntry(main);
}

void typeDecimalPoint(FrmMain& main) {
  if (main.DecimalTyped) {
    SaleEntry::Refuse(QStringLiteral("ERROR: Se ha intruducido el punto decimal dos veces."));
    SaleEntry::EntryErrorReset(main);
    return;
  }
  click();
  M1.EntryBuffer += QLatin1Char('.');
  main.DecimalTyped = true;
  showEntry(main);
}

// The entry becomes the quantity of the next line.
void takeMultiplier(FrmMain& main) {
  if (M1.EntryBuffer.size() > 5) {
    SaleEntry::Refuse(QStringLiteral("ERROR: Cantidad incorrecta: ") + M1.EntryBuffer);
    SaleEntry::EntryErrorReset(main);
    return;
  }
  main.BufferMult = M1.EntryBuffer;
  main.LblMult->setText(main.BufferMult);
  M1.EntryBuffer.clear();
  main.SetCaption(main.LblIntro, QString());
  main.DecimalTyped = false;
  main.oldbuffer = 0;
  click();
}

// F1 sells on department 1 with a description typed for the line.
Flow freeDescription(FrmMain& main) {
  stampActivity(main);
  if (Vb::Val(M1.EntryBuffer) == 0 || M1.ListsLoading) return Flow::Stop;
  click();
  Modal::ShowModal(&FrmF1imp::Instance());
  return M1.ParamStr.isEmpty() ? Flow::Stop : Flow::Continue;
}

Flow functionKey(FrmMain& main, int16_t keyCode) {
  if (SaleEntry::DepartmentEntryRefused(main)) return Flow::Stop;
  main.KeyDpto = static_cast<int16_t>(keyCode - 111);
  if (keyCode == vbKeyF1 && freeDescription(main) == Flow::Stop) return Flow::Stop;
  main.Add_Dpto();
  return Flow::Continue;
}

// A letter opens the catalogue, which types it as its first guide letter.
Flow letterKey(int16_t keyCode) {
  if (M1.ListsLoading) return Flow::Stop;
  click();
  M1.DialogResult = keyCode;
  FrmBusq::Instance().Show();
  return Flow::Continue;
}

// The search dialog, then the catalogue on the list it leaves on show.
Flow searchKey() {
  if (M1.ListsLoading) return Flow::Stop;
  click();
  FrmBusq& busq = FrmBusq::Instance();
  FrmSearch search(&busq);
  Modal::ShowModal(&search);
  M1.DialogResult = -1;
  busq.Show();
  busq.Shown()->setFocus();
  return Flow::Stop;
}

Flow plainKey(FrmMain& main, int16_t keyCode) {
  if ((keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad9) || (keyCode >= vbKey0 && keyCode <= vbKey9)) {
    typeDigit(main, keyCode);
  } else if (DecimalPointKey(keyCode, 0)) {
    typeDecimalPoint(main);
  } else if (keyCode == vbKeyMultiply) {
    takeMultiplier(main);
  } else if (keyCode >= vbKeyF1 && keyCode <= vbKeyF12) {
    return functionKey(main, keyCode);
  } else if (keyCode == vbKeyEscape) {
    stampActivity(main);
    if (!main.TableMode) click();
    if (SaleEntry::TableOpen(main)) SaleEntry::CloseTable(main);
  } else if (keyCode >= vbKeyA && keyCode <= vbKeyZ) {
    return letterKey(keyCode);
  } else if (keyCode == vbKeySpace && main.Linea > 1) {
    main.SubTotal(0);
  } else if (keyCode == vbKeySpace && !main.PctThC->isHidden()) {
    main.PctThC_Click();
  }
  return Flow::Continue;
}

// The receipt menu pops up over the grid, centred at half the window's width and a
// third of its height.
void receiptMenu(FrmMain& main) {
  click();
  QMenu* menu = main.mnuMain[9];
  const QPoint at(main.width() / 2 - menu->sizeHint().width() / 2, main.height() / 3);
  menu->popup(main.mapToGlobal(at));
}

Flow modifierStep(FrmMain& main, int16_t keyCode, int16_t shift) {
  if (shift == 0) return plainKey(main, keyCode);
  if (shift == kCtrlMask && keyCode >= vbKeyF1 && keyCode <= vbKeyF12) {
    if (SaleEntry::DepartmentEntryRefused(main)) return Flow::Stop;
    main.KeyDpto = static_cast<int16_t>(keyCode - 99);
    main.Add_Dpto();
  } else if (shift == kCtrlMask && keyCode == 'B') {
    return searchKey();
  } else if (shift == kCtrlMask && keyCode == 'M') {
    receiptMenu(main);
  } else if (shift == kCtrlMask && keyCode == 'V') {
    M1.ParamStr.clear();
    MODULE1::Play_Sound(0);
    FrmPrinterEtq::Open(&main);
  } else if (shift == kShiftMask && keyCode == vbKeyX) {
    main.Suspender2();
  } else if (shift == kAltMask && keyCode == vbKeyBack) {
    main.Undo_DeleteItem();
  }
  return Flow::Continue;
}

void clearEntry(FrmMain& main) {
  click();
  SaleEntry::EntryErrorReset(main);
  main.LblQ->clear();
  SaleEntry::ShowOnDisplay(QString(), QString());
}

// The soft department pad; its keys are replayed as the department keys they stand for.
Flow softPad(FrmMain& main) {
  if (M1.ListsLoading) return Flow::Stop;
  Modal::ShowModal(&FrmVKeyb::Instance());
  const int16_t chosen = M1.DialogResult;
  if (chosen < 0 || chosen > 23) return Flow::Stop;
  if (chosen < 12) main.Form_KeyDown(static_cast<int16_t>(vbKeyF1 + chosen), 0);
  else main.Form_KeyDown(static_cast<int16_t>(100 + chosen), kCtrlMask);
  return Flow::Continue;
}

void turnOver(QLabel* indicator) { indicator->setHidden(!indicator->isHidden()); }

// The void key leaves an open restaurant table alone: its account is closed at the table.
Flow voidKey(FrmMain& main) {
  if (main.TableMode && main.LblTable[0]->text() != QLatin1String("0")) return Flow::Stop;
  click();
  main.Anular(0);
  return Flow::Continue;
}

// The close key closes the receipt with the amount typed; a longer number is a code
// typed before Enter, and sells.
Flow closeKey(FrmMain& main) {
  if (Vb::Val(main.LblIntro->text()) > 100000) {
    main.Add_Plu();
  } else {
    click();
    main.CashTend();
  }
  return Flow::Continue;
}

// Ctrl with the catalogue key opens the catalogue at the article last read; Ctrl with the
// close key closes the receipt as a home delivery.
Flow unmatchedKey(FrmMain& main, int key) {
  const int16_t keyCode = static_cast<int16_t>(key & 0xFF);
  if (key >> 8 == kCtrlMask && KeyTableCodes::Code(7) == keyCode) {
    M1.ParamStr = QStringLiteral("PLU");
    click();
    main.mnuVer_Click(0);
  }
  if (key >> 8 == kCtrlMask && KeyTableCodes::Code(0) == keyCode) {
    main.setWindowTitle(main.windowTitle() + QStringLiteral(" - Envío a Domicilio"));
    main.FlagEnvioDom = true;
    main.Form_KeyDown(keyCode, 0);
  }
  return Flow::Continue;
}

// The second-price switch; on an abandoned sale the lock decides instead.
Flow secondPriceKey(FrmMain& main) {
  if (!BillingLock::Abandoned(main)) {
    main.OptPrecio2->setChecked(!main.OptPrecio2->isChecked());
    click();
    return Flow::Continue;
  }
  BillingLock::Lock(main, BillingLock::kSecondPrice);
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
  return Flow::Stop;
}

// The two settings of the key table outside M1.KeyAsign.
constexpr int kStockSetting = -1;  // Key_Stock
constexpr int kTableSetting = -2;  // KeyAsignResto

struct KeyAction {
  int setting;  // entry of M1.KeyAsign, or one of the two above
  Flow (*action)(FrmMain& main);
};

std::optional<int> codeOf(int setting) {
  if (setting == kStockSetting) return KeyTableCodes::StockCode();
  if (setting == kTableSetting) return KeyTableCodes::TableCode();
  return KeyTableCodes::Code(setting);
}


// The stock-control key: the catalogue opens at the article asked for, and its stock
// editor on it. A code that names no article opens nothing.
Flow stockKey(FrmMain& main) {
  click();
  QString code = Prompt::InputBox(
      QStringLiteral("Ingrese el cód. del artículo para modificar su información de stock."),
      QStringLiteral("CONTROL DE STOCK"));
  if (code.isEmpty() || M1.ListsLoading) return Flow::Stop;
  if (!MODULE1::Get_Plu(code, false)) {
    MODULE1::Play_Sound(1);
    return Flow::Stop;
  }
  if (const std::optional<int> catalogueKey = KeyTableCodes::Code(7))
    main.Form_KeyDown(static_cast<int16_t>(*catalogueKey), kCtrlMask);
  QCoreApplication::processEvents();
  FrmBusq& catalogue = FrmBusq::Instance();
  // The window system may not have activated the catalogue yet; the editor must open
  // on the article asked for, so the catalogue goes to it now.
  if (M1.DialogResult == -2) catalogue.Form_Activate();
  int16_t stockEditor = 'K';
  catalogue.Form_KeyDown(stockEditor, kCtrlMask);
  return Flow::Continue;
}

// The table key asks for a table to open, in restaurant mode only.
Flow tableKey(FrmMain& main) {
  if (main.TableMode) main.Command1_Click(6);
  return Flow::Continue;
}

// The key table in the order it is matched: the first setting equal to the key runs.
const KeyAction kKeyTable[] = {
    {2, [](FrmMain& m) { clearEntry(m); return Flow::Continue; }},
    {0, closeKey},
    {7, [](FrmMain& m) { click(); m.mnuVer_Click(0); return Flow::Continue; }},
    {8, [](FrmMain& m) {
       if (SaleEntry::DepartmentEntryRefused(m)) return Flow::Stop;
       m.KeyDpto = 12;
       m.Add_Dpto();
       return Flow::Continue;
     }},
    {1, [](FrmMain& m) { m.Add_Plu(); return Flow::Continue; }},
    {9, softPad},
    {3, [](FrmMain& m) { m.Delete_Item(); return Flow::Continue; }},
    {5, secondPriceKey},
    {4, voidKey},
    {10, [](FrmMain& m) { turnOver(m.Lbl[3]); click(); return Flow::Continue; }},
    {11, [](FrmMain& m) { turnOver(m.Lbl[4]); click(); return Flow::Continue; }},
    {12, [](FrmMain& m) { m.Reduce_Item(); return Flow::Continue; }},
    {16, [](FrmMain& m) { if (M1.ListsLoading) return Flow::Stop; m.SearchShortCode(); return Flow::Continue; }},
    {14, [](FrmMain& m) { m.MnuPedidos_Click(2); return Flow::Continue; }},
    {13, [](FrmMain& m) { m.Add_Transporte(); return Flow::Continue; }},
    {15, [](FrmMain& m) { m.mnuMemo_Click(6); return Flow::Continue; }},
    {kStockSetting, stockKey},
    {17, [](FrmMain& m) { click(); FrmCuentas::ShowList(&m); return Flow::Continue; }},
    {18, [](FrmMain& m) { m.MnuFile_Click(14); return Flow::Continue; }},
    {kTableSetting, tableKey},
};

Flow keyTable(FrmMain& main, int key) {
  for (const KeyAction& entry : kKeyTable)
    if (codeOf(entry.setting) == key) return entry.action(main);
  return unmatchedKey(main, key);
}

}  // namespace

void FrmMain::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
  if (BannerEditing) {
    TxtBanner->setFocus();
    return;
  }
  Factura->setFocus();
  if (ChangeResOn && Shift == kCtrlMask) {
    if (KeyCode == 98) {
      showMinimized();
      ModChangeRes::ChangeResolution(800, 600);
    } else if (KeyCode == 104) {
      ModChangeRes::ChangeResolution(640, 480);
    }
  }
  PctVolume->hide();
  if (GridEditing) return;
  if (modifierStep(*this, KeyCode, Shift) == Flow::Stop) return;
  if (keyTable(*this, Shift * 256 + KeyCode) == Flow::Stop) return;
  // The pointer goes back to the arrow, whoever made it wait. A window already showing the
  // arrow is left as it is: unsetting it sends the window a change at every key typed.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (cursor().shape() != Qt::ArrowCursor) unsetCursor();
}
