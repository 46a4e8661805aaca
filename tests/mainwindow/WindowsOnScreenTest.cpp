// Scaled to fill screens of every common size, the sales window and every other window of
// the till lie wholly on the screen, frame and all, each as wide as its title, and every
// button of a window that had to scroll its controls comes into view when it takes the
// keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <memory>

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
#include "books/FrmCalc2.h"
#include "books/FrmCuentas.h"
#include "books/FrmCuentas3.h"
#include "books/FrmCuentas4.h"
#include "books/FrmDebAuto.h"
#include "books/FrmFalt2.h"
#include "books/FrmPagos.h"
#include "books/FrmPagos2.h"
#include "books/FrmProv.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmDepts.h"
#include "catalogue/FrmRubros.h"
#include "catalogue/FrmSearch.h"
#include "customers/FrmDeudas.h"
#include "customers/FrmDeudas2.h"
#include "customers/FrmInfoCli.h"
#include "customers/FrmMovCtaCte.h"
#include "customers/FrmPerfil.h"
#include "daily/FrmCopy.h"
#include "daily/FrmUtilitys.h"
#include "fiscal/FrmFConnect.h"
#include "mainwindow/FrmMemo.h"
#include "network/FrmChat.h"
#include "network/FrmNetMon.h"
#include "office/FrmCalendar.h"
#include "office/FrmNotas.h"
#include "office/FrmNotas2.h"
#include "office/FrmPersonAdmin.h"
#include "office/FrmPersonal.h"
#include "office/FrmPhone.h"
#include "office/FrmReminder.h"
#include "office/FrmReminder2.h"
#include "office/FrmToDo.h"
#include "options/FrmColorSel.h"
#include "options/FrmOpciones.h"
#include "options/FrmSkins.h"
#include "options/FrmSkins2.h"
#include "options/frmKeyb.h"
#include "printing/FrmMembrete.h"
#include "printing/FrmPriceLU.h"
#include "printing/FrmPriceLU2.h"
#include "printing/FrmPrint.h"
#include "printing/FrmPrintByFormat.h"
#include "printing/FrmPrinterEtq.h"
#include "printing/FrmPrnUsrLst.h"
#include "printing/FrmTablaPrec.h"
#include "printing/FrmTablaPrec2.h"
#include "printing/FrmTablaPrec3.h"
#include "reports/FrmBksp.h"
#include "reports/FrmCintaTest.h"
#include "reports/FrmHor.h"
#include "reports/FrmVtasComision.h"
#include "reports/FrmX1.h"
#include "reports/FrmX2.h"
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
#include "sale/FrmRegCli.h"
#include "sale/FrmVKeyb.h"
#include "sale/frmCaja.h"
#include "windows/FrmBusy.h"
#include "windows/FrmCode.h"
#include "windows/FrmHist.h"
#include "windows/FrmReconect.h"
#include "windows/FrmSystemBloq.h"
#include "core/Module1State.h"
#include "mainwindow/FrmMain.h"
#include "platform/ModChangeRes.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"

namespace {

const char* const kScreenCheck = "VENDAL_TEST_SCREEN_CHECK";

struct WindowCase {
  const char* name;
  std::function<QWidget*()> make;
};

template <typename W>
WindowCase window(const char* name) {
  return {name, [] { return new W; }};
}

QList<WindowCase> windows() {
  return {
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
      {"FrmOpciones", [] { return new FrmOpciones(M1.StationName); }}};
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

class WindowsOnTheScreen : public SaleWindowTest {};

// Runs in a process of its own, on the screen that the parent test gives it.
TEST_F(WindowsOnTheScreen, EveryWindowLiesWhollyOnTheScreen) {
  if (!qEnvironmentVariableIsSet(kScreenCheck)) GTEST_SKIP() << "run by ScaledScreens on a screen of its size";
  ModChangeRes::SetDisplay(nullptr, nullptr);  // the screen itself, scaled for real
  set("ChangeResEnabled", "Si");
  load();
  EXPECT_EQ(main.size(), main.screen()->size()) << "the sales window fills the screen";
  for (const WindowCase& c : windows()) {
    try {
      std::unique_ptr<QWidget> shown(c.make());
      shown->show();
      const QString fault = offScreen(*shown);
      EXPECT_TRUE(fault.isEmpty()) << c.name << ": " << fault.toStdString();
      shown->hide();
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

class ScaledScreens : public ::testing::TestWithParam<QSize> {};

TEST_P(ScaledScreens, HoldEveryWindowWhole) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile screen(folder.filePath(QStringLiteral("screen.json")));
  ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
  screen.write(QStringLiteral(R"({"screens": [{"name": "till", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                   .arg(GetParam().width())
                   .arg(GetParam().height())
                   .toUtf8());
  screen.close();
  QProcess check;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen.fileName());
  env.insert(QString::fromLatin1(kScreenCheck), QStringLiteral("1"));
  check.setProcessEnvironment(env);
  check.setProcessChannelMode(QProcess::MergedChannels);
  check.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=WindowsOnTheScreen.EveryWindowLiesWhollyOnTheScreen")});
  ASSERT_TRUE(check.waitForStarted(30000));
  ASSERT_TRUE(check.waitForFinished(300000)) << "a guard only";
  const QString output = QString::fromLocal8Bit(check.readAll());
  EXPECT_EQ(check.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledScreens,
                         ::testing::Values(QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
