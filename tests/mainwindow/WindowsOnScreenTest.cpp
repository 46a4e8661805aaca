// Scaled to fill screens of every common size, the sales window and every other window of
// the till lie wholly on the screen, frame and all, each as wide as its title, and every
// button of a window that had to scroll its controls comes into view when it takes the
// keyboard. The windows the till centres come up, from its menus, whole in the middle of
// the sales area, their buttons and status bars in view, also after the sales window was
// minimised from its menu and brought back as a task bar brings it back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QtTest/QTest>
#include <QtMath>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "articles/FrmChangeDesc.h"
#include "articles/FrmCompactPlu.h"
#include "articles/FrmIncrPrec.h"
#include "articles/FrmNuevo.h"
#include "articles/FrmPluCrash.h"
#include "articles/FrmPluLog.h"
#include "articles/FrmPrec.h"
#include "articles/FrmProperty.h"
#include "articles/FrmRecycle.h"
#include "articles/FrmStock.h"
#include "articles/FrmStockRubr.h"
#include "articles/FrmTotal.h"
#include "books/FrmCalc2.h"
#include "books/FrmCuentas.h"
#include "books/FrmCuentas2.h"
#include "books/FrmCuentas3.h"
#include "books/FrmCuentas4.h"
#include "books/FrmDebAuto.h"
#include "books/FrmFalt.h"
#include "books/FrmFalt2.h"
#include "books/FrmFalt3.h"
#include "books/LedgerBook.h"
#include "books/FrmPagos.h"
#include "books/FrmPagos2.h"
#include "books/FrmProv.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmDepts.h"
#include "catalogue/FrmExpFact.h"
#include "catalogue/FrmExport.h"
#include "catalogue/FrmPalmWait.h"
#include "catalogue/FrmRubros.h"
#include "catalogue/FrmSearch.h"
#include "catalogue/FrmSelRubr.h"
#include "customers/FrmDeudas.h"
#include "customers/FrmDeudas2.h"
#include "customers/FrmDeudas3.h"
#include "customers/FrmDeudas4.h"
#include "customers/FrmDeudasPrint.h"
#include "customers/FrmEstadistic.h"
#include "customers/FrmInfoCli.h"
#include "customers/FrmMovCtaCte.h"
#include "customers/FrmPerfil.h"
#include "customers/frmgetcli.h"
#include "daily/FrmCopy.h"
#include "daily/FrmUtilitys.h"
#include "fiscal/FrmFConnect.h"
#include "mainwindow/FrmMemo.h"
#include "network/FrmChat.h"
#include "network/FrmNetMon.h"
#include "office/FrmCalendar.h"
#include "office/FrmClock.h"
#include "office/FrmNotas.h"
#include "office/FrmNotas2.h"
#include "office/FrmPersonAdmin.h"
#include "office/FrmPersonal.h"
#include "office/FrmPhone.h"
#include "office/FrmReminder.h"
#include "office/FrmReminder2.h"
#include "office/FrmToDo.h"
#include "office/OrgTel.h"
#include "office/OrgTel2.h"
#include "options/FrmColorSel.h"
#include "options/FrmOpciones.h"
#include "options/FrmOpciones2.h"
#include "options/MdiOptions.h"
#include "options/FrmSkins.h"
#include "options/FrmSkins2.h"
#include "options/frmKeyb.h"
#include "printing/FrmMembrete.h"
#include "printing/FrmPriceLU.h"
#include "printing/FrmPriceLU2.h"
#include "printing/FrmPrint.h"
#include "printing/FrmPrintByFormat.h"
#include "printing/FrmPrintTable.h"
#include "printing/FrmPrinterEtq.h"
#include "printing/FrmPrnUsrLst.h"
#include "printing/FrmTablaPrec.h"
#include "printing/FrmTablaPrec2.h"
#include "printing/FrmTablaPrec3.h"
#include "reports/FrmBestSell.h"
#include "reports/FrmBksp.h"
#include "reports/FrmCintaTest.h"
#include "reports/FrmCompAB.h"
#include "reports/FrmFiscalMem.h"
#include "reports/FrmHor.h"
#include "reports/FrmPluHist.h"
#include "reports/FrmPluHist2.h"
#include "reports/FrmVtasComision.h"
#include "reports/FrmX1.h"
#include "reports/FrmX1Net.h"
#include "reports/FrmX2.h"
#include "reports/FrmZ1Net.h"
#include "reports/frmComprob.h"
#include "sale/FrmBloq.h"
#include "sale/FrmCajeros.h"
#include "sale/FrmCashDol.h"
#include "sale/FrmCashT.h"
#include "sale/FrmConf.h"
#include "sale/FrmDesc.h"
#include "sale/FrmF1imp.h"
#include "sale/FrmOpenDoc.h"
#include "sale/FrmOpenEnv.h"
#include "sale/FrmPay.h"
#include "sale/FrmPedido.h"
#include "sale/FrmRegCli.h"
#include "sale/FrmScreen.h"
#include "sale/FrmVKeyb.h"
#include "sale/frmCaja.h"
#include "windows/FrmBusy.h"
#include "windows/FrmCode.h"
#include "windows/FrmHist.h"
#include "windows/FrmReconect.h"
#include "windows/FrmSystemBloq.h"
#include "windows/frmhelp.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "mainwindow/FrmMain.h"
#include "support/CatalogueFixture.h"
#include "support/SaleWindow.h"
#include "support/ScaledScreen.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"
#include "platform/Modal.h"

namespace {

// The windows a window is opened from, kept while it shows.
using Owners = std::vector<std::unique_ptr<QWidget>>;

struct WindowCase {
  const char* name;
  std::function<QWidget*(Owners&)> make;
};

// A dialog the till opens over the sales window, as the till opens it.
template <typename W>
WindowCase window(const char* name) {
  return {name, [](Owners&) -> QWidget* {
            if constexpr (std::is_base_of_v<QDialog, W> && std::is_constructible_v<W, QWidget*>)
              return new W(&FrmMain::Instance());
            else
              return new W;
          }};
}

template <typename Owner, typename... Args>
Owner& owner(Owners& owners, Args&&... args) {
  owners.push_back(std::make_unique<Owner>(std::forward<Args>(args)...));
  return static_cast<Owner&>(*owners.back());
}

// The windows the program opens on the catalogue's selected line, a customer or an account,
// each opened as the program opens it.
QList<WindowCase> windowsOfASelection() {
  return {
      {"FrmTotal",
       [](Owners&) {
         // Ctrl+T on the first line of the articles' category
         for (int16_t letter : {int16_t('a'), int16_t('a')}) FrmBusq::Instance().Form_KeyPress(letter);
         FrmBusq::Instance().Shown()->SetListIndex(0);
         return new FrmTotal(&FrmBusq::Instance());
       }},
      {"FrmPluHist",
       [](Owners&) {
         QString code = QStringLiteral("1234");
         MODULE1::Get_Plu(code, false);
         return new FrmPluHist;
       }},
      {"FrmPluHist2", [](Owners&) { return new FrmPluHist2; }},
      {"FrmBestSell",
       [](Owners&) {
         TestEnvironment::writeDataFile("BestSeller.dbe", " 1 \r\n 1234 \r\n 5 \r\n");  // the units sold of one article
         return new FrmBestSell(QStringLiteral("***"));
       }},
      {"FrmSelRubr",
       [](Owners&) {
         M1.PrintPurpose = QStringLiteral("Lista de Precios");
         return new FrmSelRubr;
       }},
      {"FrmPrintTable",
       [](Owners&) {
         TestEnvironment::prompts().expectFileDialog(Prompt::FileDialog::Open, {});  // it opens with the open dialog
         return new FrmPrintTable;
       }},
      {"FrmExpFact", [](Owners& owners) { return new FrmExpFact(owner<FrmExport>(owners)); }},
      {"FrmPalmWait", [](Owners&) { return new FrmPalmWait(QStringLiteral("c:\\vendal\\Ready.tmp")); }},
      {"FrmCuentas2",
       [](Owners&) {
         LedgerBook::Account account;
         account.Nombre = QStringLiteral("Proveedor");
         FrmCuentas::paramCuentas = LedgerBook::SaveAccount(account);
         return new FrmCuentas2;
       }},
      {"FrmFalt3", [](Owners& owners) { return new FrmFalt3(owner<FrmFalt>(owners)); }},
      {"frmgetcli", [](Owners& owners) { return new frmgetcli(&owner<FrmDeudas>(owners)); }},
      {"FrmDeudas3",
       [](Owners&) {
         static int answer = 2;
         return new FrmDeudas3(answer);
       }},
      {"FrmDeudas4",
       [](Owners&) {
         static bool replaced = false;
         return new FrmDeudas4(1, replaced);
       }},
      {"FrmDeudasPrint",
       [](Owners&) {
         static QString answer;
         return new FrmDeudasPrint(answer);
       }},
      {"FrmEstadistic", [](Owners&) { return new FrmEstadistic(CustomerStore::Customer{}); }},
      {"FrmOpciones2", [](Owners& owners) { return new FrmOpciones2(owner<FrmOpciones>(owners, M1.StationName), 0); }},
      {"OrgTel2", [](Owners& owners) { return new OrgTel2(&owner<OrgTel>(owners)); }},
      {"FrmPedido",
       [](Owners&) {
         M1.ParamStr.clear();  // a new note
         return new FrmPedido;
       }},
  };
}

// The windows of the menus and of the windows they open.
QList<WindowCase> windows() {
  return windowsOfASelection() + QList<WindowCase>{
      window<frmKeyb>("frmKeyb"),
      window<FrmSkins>("FrmSkins"),
      window<FrmColorSel>("FrmColorSel"),
      window<FrmSkins2>("FrmSkins2"),
      window<FrmRecycle>("FrmRecycle"),
      window<FrmIncrPrec>("FrmIncrPrec"),
      window<FrmNuevo>("FrmNuevo"),
      window<FrmStockRubr>("FrmStockRubr"),
      window<FrmProperty>("FrmProperty"),
      window<FrmCompactPlu>("FrmCompactPlu"),
      window<FrmPluCrash>("FrmPluCrash"),
      window<FrmPluLog>("FrmPluLog"),
      window<FrmChangeDesc>("FrmChangeDesc"),
      window<FrmPrec>("FrmPrec"),
      window<FrmStock>("FrmStock"),
      window<FrmMemo>("FrmMemo"),
      window<FrmFConnect>("FrmFConnect"),
      window<FrmPerfil>("FrmPerfil"),
      window<FrmMovCtaCte>("FrmMovCtaCte"),
      window<FrmDeudas2>("FrmDeudas2"),
      window<FrmInfoCli>("FrmInfoCli"),
      window<FrmDeudas>("FrmDeudas"),
      window<FrmNetMon>("FrmNetMon"),
      window<FrmChat>("FrmChat"),
      window<FrmCopy>("FrmCopy"),
      window<FrmUtilitys>("FrmUtilitys"),
      window<FrmPersonal>("FrmPersonal"),

      window<FrmReminder>("FrmReminder"),
      window<FrmCalendar>("FrmCalendar"),
      window<FrmReminder2>("FrmReminder2"),
      window<FrmPhone>("FrmPhone"),
      window<FrmPersonAdmin>("FrmPersonAdmin"),
      window<FrmNotas>("FrmNotas"),
      window<FrmToDo>("FrmToDo"),
      window<FrmNotas2>("FrmNotas2"),
      window<FrmSystemBloq>("FrmSystemBloq"),
      window<FrmReconect>("FrmReconect"),
      window<FrmHist>("FrmHist"),
      window<FrmCode>("FrmCode"),
      window<FrmBusy>("FrmBusy"),
      window<FrmTablaPrec3>("FrmTablaPrec3"),
      window<FrmPrinterEtq>("FrmPrinterEtq"),
      window<FrmPriceLU>("FrmPriceLU"),
      window<FrmPrint>("FrmPrint"),
      window<FrmMembrete>("FrmMembrete"),
      window<FrmPrintByFormat>("FrmPrintByFormat"),
      window<FrmTablaPrec2>("FrmTablaPrec2"),
      window<FrmPrnUsrLst>("FrmPrnUsrLst"),
      window<FrmPriceLU2>("FrmPriceLU2"),
      window<FrmTablaPrec>("FrmTablaPrec"),
      window<FrmCintaTest>("FrmCintaTest"),
      window<FrmVtasComision>("FrmVtasComision"),
      window<FrmBksp>("FrmBksp"),
      window<FrmX2>("FrmX2"),
      window<FrmX1>("FrmX1"),
      window<frmComprob>("frmComprob"),
      window<FrmHor>("FrmHor"),
      window<FrmRubros>("FrmRubros"),
      window<FrmSearch>("FrmSearch"),
      window<FrmBusq>("FrmBusq"),
      window<FrmDepts>("FrmDepts"),
      window<FrmFalt2>("FrmFalt2"),
      window<FrmPagos2>("FrmPagos2"),
      window<FrmCuentas3>("FrmCuentas3"),
      window<FrmCuentas4>("FrmCuentas4"),
      window<FrmPagos>("FrmPagos"),
      window<FrmCalc2>("FrmCalc2"),
      window<FrmProv>("FrmProv"),
      window<FrmDebAuto>("FrmDebAuto"),
      window<FrmCuentas>("FrmCuentas"),
      window<FrmBloq>("FrmBloq"),
      window<frmCaja>("frmCaja"),
      window<FrmRegCli>("FrmRegCli"),
      window<FrmF1imp>("FrmF1imp"),
      window<FrmPay>("FrmPay"),
      window<FrmCashT>("FrmCashT"),
      window<FrmDesc>("FrmDesc"),
      window<FrmCashDol>("FrmCashDol"),
      window<FrmCajeros>("FrmCajeros"),
      window<FrmOpenEnv>("FrmOpenEnv"),
      window<FrmOpenDoc>("FrmOpenDoc"),
      window<FrmVKeyb>("FrmVKeyb"),
      window<FrmConf>("FrmConf"),
      window<FrmFalt>("FrmFalt"),
      window<FrmCompAB>("FrmCompAB"),
      window<FrmFiscalMem>("FrmFiscalMem"),
      window<FrmX1Net>("FrmX1Net"),
      window<FrmZ1Net>("FrmZ1Net"),
      window<FrmExport>("FrmExport"),
      window<OrgTel>("OrgTel"),
      window<MdiOptions>("MdiOptions"),
      {"FrmOpciones", [](Owners&) { return new FrmOpciones(M1.StationName); }},
      {"FrmScreen", [](Owners&) { return &FrmScreen::Instance(); }},
      {"FrmClock", [](Owners&) { return &FrmClock::Instance(); }},
      {"frmhelp", [](Owners&) { return &frmhelp::Instance(); }}};
}

// The sales window scaled to the screen covers it whole, as the window manager shows it.
bool coversTheScreen(const QWidget& sales) {
  return sales.geometry() == sales.screen()->geometry() && sales.frameGeometry() == sales.geometry();
}

QString rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What of `window` lies off the screen or out of its reach, empty when nothing does.
QString offScreen(QWidget& window) {
  const QScreen& screen = *window.screen();
  // A maximised window is placed by the window manager, its frame kept off the screen.
  const bool maximised = window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  const QRect whole = maximised ? window.geometry() : window.frameGeometry();
  const QRect room = maximised ? screen.geometry() : screen.availableGeometry();
  if (maximised ? whole.width() > room.width() || whole.height() > room.height() : !room.contains(whole))
    return QStringLiteral("frame %1 off the screen's %2").arg(rectText(whole), rectText(room));
  // A window of fixed height, which cannot be made smaller, leaves room for the title bar a
  // window manager adds: 30 pixels of the screen.
  const int titled = whole.height() + qCeil(30 / window.devicePixelRatioF());
  if (!maximised && window.minimumHeight() == window.maximumHeight() &&
      !window.windowFlags().testFlag(Qt::FramelessWindowHint) && titled > room.height())
    return QStringLiteral("%1 high with its title bar, the screen %2").arg(titled).arg(room.height());
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  if (!window.windowFlags().testFlag(Qt::FramelessWindowHint) &&
      QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) > window.width())
    return QStringLiteral("title \"%1\" wider than the window").arg(window.windowTitle());
  // A window whose controls had to scroll brings each into view as it takes the keyboard.
  const QWidget* page = window.findChild<QWidget*>(QStringLiteral("ScreenFitPage"));
  if (!page) return {};
  for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&window) || !button->isEnabled() || button->focusPolicy() == Qt::NoFocus) continue;
    button->setFocus();
    const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
    if (!window.rect().contains(place))
      return QStringLiteral("button %1 \"%2\" out of reach").arg(button->objectName(), button->text());
  }
  return {};
}

// The windows the till places on a part of the sales area (the catalogue over the receipt, the
// calculator beside the total, ...) lie on the face of the sales window, wherever the scaled
// sales window shows it.
const QStringList kOnTheSalesArea = {"FrmBusq", "FrmCalc2", "FrmCashT", "FrmDeudas"};

QString offTheSalesArea(const QWidget& window, const QWidget& sales) {
  const QRect face(sales.mapToGlobal(sales.contentsRect().topLeft()), sales.contentsRect().size());
  if (face.contains(window.frameGeometry())) return {};
  return QStringLiteral("frame %1 off the sales window's face %2").arg(rectText(window.frameGeometry()), rectText(face));
}

class WindowsOnTheScreen : public SaleWindowTest {};

// Runs in a process of its own, on the screen that the parent test gives it.
TEST_F(WindowsOnTheScreen, EveryWindowLiesWhollyOnTheScreen) {
  if (!ScaledScreen::Active()) GTEST_SKIP() << "run by ScaledScreens on a screen of its size";
  ScaledScreen::ScaleAtLoad();
  CatalogueFixture::WriteCategoryFile({QStringLiteral("AA,ARTICULOS")});  // the category of every article
  load();
  EXPECT_TRUE(QTest::qWaitFor([&] { return coversTheScreen(main); })) << "the sales window fills the screen";
  for (const WindowCase& c : windows()) {
    try {
      Owners owners;
      std::unique_ptr<QWidget> shown(c.make(owners));
      shown->show();
      const bool onTheSalesArea = kOnTheSalesArea.contains(QLatin1String(c.name));
      if (onTheSalesArea) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown.get())) << c.name;  // some place themselves then
      }
      QString fault = offScreen(*shown);
      if (fault.isEmpty() && onTheSalesArea) fault = offTheSalesArea(*shown, main);
      EXPECT_TRUE(fault.isEmpty()) << c.name << ": " << fault.toStdString();
      shown->hide();
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

// A window the till centres on its sales area, opened from the sales window's menu.
struct MenuWindow {
  const char* name;
  const char* className;
  std::function<QAction*(FrmMain&)> item;
};

const QList<MenuWindow> kCentredWindows = {
    {"TapeViewer", "FrmCintaTest", [](FrmMain& m) { return m.MnuReportes[13]; }},  // "&Cinta Testigo Virtual..."
    {"SaveFiles", "FrmCopy", [](FrmMain& m) { return m.MnuFile[0]; }},             // "&Guardar Archivos..."
    {"LoadFiles", "FrmCopy", [](FrmMain& m) { return m.MnuFile[1]; }},             // "&Cargar Archivos..."
};

// What of the window does not show whole where the till shows it: the window with a
// window manager's title bar on a screen of this size, its buttons, lists and status bar
// (none scrolled out of view nor cut by the window), and its place in the middle of the
// face of the sales window (as far as the screen's edge lets it).
QStringList centredFaults(QWidget& window, const QWidget& sales) {
  QStringList faults;
  const QRect room = window.screen()->availableGeometry();
  const QRect whole = window.frameGeometry();
  if (!room.contains(whole)) faults << QStringLiteral("frame %1 off the screen's %2").arg(rectText(whole), rectText(room));
  // The title bar a window manager adds: 30 pixels of the screen.
  const int titleBar = qCeil(30 / window.devicePixelRatioF());
  if (whole.height() + titleBar > room.height())
    faults << QStringLiteral("%1 high with its title bar, the screen %2").arg(whole.height() + titleBar).arg(room.height());
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window)) continue;
    if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QStatusBar*>(control) &&
        !qobject_cast<QAbstractItemView*>(control))
      continue;
    for (const QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
      if (!holder->rect().contains(QRect(control->mapTo(holder, QPoint(0, 0)), control->size()))) {
        faults << control->objectName() + QStringLiteral(" out of view in ") + holder->objectName();
        break;
      }
      if (holder == &window) break;
    }
  }
  const QRect face(sales.mapToGlobal(sales.contentsRect().topLeft()), sales.contentsRect().size());
  QRect centred = whole;
  centred.moveCenter(face.center());
  const QPoint off = whole.center() - face.center();
  if ((std::abs(off.x()) > 1 || std::abs(off.y()) > 1) && room.contains(centred))
    faults << QStringLiteral("frame %1 off the middle of the sales window's face %2").arg(rectText(whole), rectText(face));
  return faults + LookFaults(&window);
}

TEST_F(WindowsOnTheScreen, TheWindowsCentredFromTheMenusShowWholeInTheMiddleOfTheSalesArea) {
  if (!ScaledScreen::Active()) GTEST_SKIP() << "run by ScaledScreens on a screen of its size";
  ScaledScreen::ScaleAtLoad();
  load();
  const QSize screen = main.screen()->size();
  for (const MenuWindow& c : kCentredWindows) {
    QStringList faults = {QStringLiteral("not opened")};
    Modal::SetHandler(c.className, [&](QWidget& form) {
      form.show();
      faults = centredFaults(form, main);
      SaveScreenshot(&form, QStringLiteral("%1-%2x%3").arg(c.name).arg(screen.width()).arg(screen.height()));
    });
    c.item(main)->trigger();
    EXPECT_TRUE(faults.isEmpty()) << c.name << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
  }
}

// Brought back from the task bar to its normal state, or to the state it had.
struct Restore {
  const char* name;
  std::function<void(QWidget&)> bringBack;
};

TEST_F(WindowsOnTheScreen, TheSalesWindowMinimisedFromItsMenuFillsTheScreenAgainWhenBroughtBack) {
  if (!ScaledScreen::Active()) GTEST_SKIP() << "run by ScaledScreens on a screen of its size";
  ScaledScreen::ScaleAtLoad();
  load();
  ASSERT_TRUE(QTest::qWaitFor([&] { return coversTheScreen(main); }));
  const QList<Restore> restores = {
      {"to its normal state", [](QWidget& w) { w.showNormal(); }},
      {"to the state it had", [](QWidget& w) { w.setWindowState(w.windowState() & ~Qt::WindowMinimized); }},
  };
  for (const Restore& r : restores) {
    main.MnuFile[12]->trigger();  // "&Minimizar Vendal"
    ASSERT_TRUE(main.isMinimized()) << r.name;
    r.bringBack(main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return coversTheScreen(main); }))
        << r.name << ": the sales window's " << rectText(main.frameGeometry()).toStdString() << " on the screen's "
        << rectText(main.screen()->geometry()).toStdString();
    // The next window opened from the menu comes up in the middle of the screen.
    QRect shown;
    Modal::SetHandler(QStringLiteral("FrmCintaTest"), [&](QWidget& form) {
      form.show();
      shown = form.frameGeometry();
    });
    main.MnuReportes[13]->trigger();  // "&Cinta Testigo Virtual..."
    const QRect screen = main.screen()->geometry();
    const QPoint off = shown.center() - screen.center();
    EXPECT_TRUE(screen.contains(shown) && std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
        << r.name << ": the tape viewer's frame " << rectText(shown).toStdString() << " on the screen's "
        << rectText(screen).toStdString();
  }
}

// Runs in a process of its own, on the display under a window manager that the parent test
// gives it: each window's frame, as the display shows it once the window manager framed it,
// lies whole on the display; a maximised one covers it, its title bar at the top.
class WindowsOnTheDisplay : public SaleWindowTest {};

TEST_F(WindowsOnTheDisplay, EveryWindowLiesWhollyOnTheDisplayByTheFrameItGot) {
  if (ScaledScreen::DisplaySize().isEmpty()) GTEST_SKIP() << "run under openbox by FramedWindowsOfTheTill";
  if (qEnvironmentVariableIntValue("VENDAL_TEST_SCALED")) ScaledScreen::ScaleAtLoad();
  CatalogueFixture::WriteCategoryFile({QStringLiteral("AA,ARTICULOS")});
  load();
  // A window whose own work opens a modal window while the frame is awaited: it goes at once.
  Modal::SetUnexpectedFormCallback([](const QString&) {});
  const QRect display(QPoint(0, 0), ScaledScreen::DisplaySize());
  int whole = 0;
  QStringList faults;
  for (const WindowCase& c : windows()) {
    Owners owners;
    std::unique_ptr<QWidget> shown(c.make(owners));
    const QPointer<QWidget> there(shown.get());  // a window may close itself, and go, meanwhile
    const QString title = shown->windowTitle();
    shown->show();
    QRect frame;
    const bool maximised = shown->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const auto lies = [&] {
      if (!there || !there->isVisible()) return true;
      frame = ScaledScreen::FrameOnDisplay(*there);
      return !frame.isEmpty() && (maximised ? frame == display : display.contains(frame));
    };
    if (QTest::qWaitFor(lies, 30000))
      ++whole;
    else
      faults << QStringLiteral("%1 \"%2\": frame %3").arg(QLatin1String(c.name), title, rectText(frame));
    if (!there) {
      static_cast<void>(shown.release());
      continue;
    }
    shown->hide();
  }
  EXPECT_TRUE(faults.isEmpty()) << whole << " whole on a display of " << rectText(display).toStdString() << ", "
                                << faults.size() << " not:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

struct TillDisplay {
  QSize size;
  bool scaled;
};

class FramedWindowsOfTheTill : public ::testing::TestWithParam<TillDisplay> {};

TEST_P(FramedWindowsOfTheTill, UnderOpenbox) {
  if (GetParam().scaled) qputenv("VENDAL_TEST_SCALED", "1");
  ScaledScreen::RunOnXDisplay(GetParam().size, QStringLiteral("WindowsOnTheDisplay.*"),
                              ScaledScreen::WindowManager::Openbox);
  qunsetenv("VENDAL_TEST_SCALED");
}

INSTANTIATE_TEST_SUITE_P(Screens, FramedWindowsOfTheTill,
                         ::testing::Values(TillDisplay{{800, 600}, true}, TillDisplay{{1024, 768}, true},
                                           TillDisplay{{1366, 768}, true}, TillDisplay{{1920, 1080}, true},
                                           TillDisplay{{800, 600}, false}, TillDisplay{{1920, 1080}, false}),
                         [](const auto& info) {
                           return std::to_string(info.param.size.width()) + "x" + std::to_string(info.param.size.height()) +
                                  (info.param.scaled ? "Scaled" : "Unscaled");
                         });

class SalesWindowUnderAWindowManager : public SaleWindowTest {};

// As the task bar of a desktop brings a window back: it asks the window manager for it.
void bringBackFromTheTaskBar(const QWidget& window) {
  QProcess ask;
  ask.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), QString::number(window.winId())});
  ASSERT_TRUE(ask.waitForFinished(30000) && ask.exitCode() == 0) << ask.readAllStandardError().toStdString();
}

// Runs in a process of its own, on the display under a window manager that the parent test
// gives it: the menu's "Minimizar" takes the full-screen sales window down to the task bar,
// as the display shows it, and brought back it covers the screen again, frame and all.
TEST_F(SalesWindowUnderAWindowManager, GoesDownFromItsMenuAndComesBackFullScreen) {
  if (ScaledScreen::DisplaySize().isEmpty()) GTEST_SKIP() << "run under openbox by SalesWindowMinimised";
  ScaledScreen::ScaleAtLoad();
  load();
  const QRect display(QPoint(0, 0), ScaledScreen::DisplaySize());
  QRect frame;
  const auto fullScreen = [&] {
    frame = ScaledScreen::FrameOnDisplay(main);
    return !ScaledScreen::IconicOnDisplay(main) && frame == display && main.isFullScreen() && !main.isMinimized();
  };
  ASSERT_TRUE(QTest::qWaitFor(fullScreen, 30000)) << "the sales window's frame " << rectText(frame).toStdString();
  for (int time = 1; time <= 3; ++time) {
    main.MnuFile[12]->trigger();  // "&Minimizar Vendal"
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScaledScreen::IconicOnDisplay(main) && main.isMinimized(); }, 30000))
        << "time " << time << ": not down on the task bar, the frame " << rectText(ScaledScreen::FrameOnDisplay(main)).toStdString()
        << ", the window's state " << int(main.windowState());
    bringBackFromTheTaskBar(main);
    EXPECT_TRUE(QTest::qWaitFor(fullScreen, 30000))
        << "time " << time << ": brought back, the frame " << rectText(frame).toStdString() << " on a display of "
        << rectText(display).toStdString() << (ScaledScreen::IconicOnDisplay(main) ? ", down on the task bar" : "")
        << ", the window's state " << int(main.windowState());
  }
}

class SalesWindowMinimised : public ::testing::TestWithParam<QSize> {};

TEST_P(SalesWindowMinimised, UnderOpenbox) {
  ScaledScreen::RunOnXDisplay(GetParam(), QStringLiteral("SalesWindowUnderAWindowManager.*"),
                              ScaledScreen::WindowManager::Openbox);
}

INSTANTIATE_TEST_SUITE_P(Screens, SalesWindowMinimised, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

class ScaledScreens : public ::testing::TestWithParam<QSize> {};

TEST_P(ScaledScreens, HoldEveryWindowWhole) {
  ScaledScreen::RunOn(GetParam(), QStringLiteral("WindowsOnTheScreen.*"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledScreens,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
