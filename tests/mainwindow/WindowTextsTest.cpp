// No caption or value of a window is cut at the window's design size: the windows name
// Windows fonts, which resolve here to fonts of the same widths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "catalogue/FrmBusq.h"
#include "windows/FrmBusy.h"
#include "windows/FrmCode.h"
#include "windows/FrmHist.h"
#include "windows/FrmReconect.h"
#include "windows/FrmSystemBloq.h"
#include "windows/frmIntro.h"
#include "windows/frmhelp.h"
#include "daily/FrmCopy.h"
#include "fiscal/FrmFConnect.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/FrmMemo.h"
#include "network/FrmChat.h"
#include "network/FrmNetMon.h"
#include "printing/FrmPriceLU.h"
#include "printing/FrmTablaPrec3.h"
#include "sale/FrmCajeros.h"
#include "sale/FrmCashDol.h"
#include "sale/FrmCashT.h"
#include "sale/FrmConf.h"
#include "sale/FrmDesc.h"
#include "sale/FrmF1imp.h"
#include "sale/FrmOpenDoc.h"
#include "sale/FrmOpenEnv.h"
#include "sale/FrmScreen.h"
#include "sale/FrmVKeyb.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"

namespace {

// One window to check, with the way to build it and the controls whose cut text is accepted.
struct WindowCase {
  const char* name;
  // A function and not a finished widget, because the parameter list is made before any test runs,
  // while the window has to be built within its own test.
  std::function<QWidget*()> make;
  QStringList wider = {};  // controls wider than the window by design
};

// Keeps GoogleTest's messages to the window's name.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowTexts : public VendalTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // Built before the test body and destroyed after it, so the sales window exists for the whole
  // life of the window under test.
  FrmMain main;
};

TEST_P(WindowTexts, NoCaptionIsCutAtTheDesignSize) {
  std::unique_ptr<QWidget> window(GetParam().make());
  window->show();
  QStringList cut = CutTexts(*window);
  // Each line of CutTexts begins with the control's name and a colon. Matching the colon too keeps
  // "Banner" from also excusing a control whose name merely begins that way.
  for (const QString& control : GetParam().wider) cut.removeIf([&](const QString& line) { return line.startsWith(control + ":"); });
  EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
  window->hide();
}

// Makes the case for a window type that can be built without arguments. Only the pointer to the
// name is kept, so pass a string literal.
template <typename W>
WindowCase window(const char* name, QStringList wider = {}) {
  return {name, [] { return new W; }, wider};
}

// The last argument turns each window's name into the test's suffix. GoogleTest needs these to be
// unique and made of letters, digits and underscores, so a window can be listed only once under
// its name.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowTexts,
    ::testing::Values(window<FrmBusy>("FrmBusy"), window<FrmCode>("FrmCode"), window<FrmHist>("FrmHist"),
                      window<FrmReconect>("FrmReconect"), window<FrmSystemBloq>("FrmSystemBloq"),
                      window<frmIntro>("frmIntro"), window<frmhelp>("frmhelp"), window<FrmCopy>("FrmCopy"),
                      window<FrmFConnect>("FrmFConnect"), window<FrmMemo>("FrmMemo"), window<FrmChat>("FrmChat"),
                      window<FrmNetMon>("FrmNetMon"), window<FrmPriceLU>("FrmPriceLU", {"Banner"}),  // the banner scrolls its text across
                      window<FrmTablaPrec3>("FrmTablaPrec3"), window<FrmCajeros>("FrmCajeros"), window<FrmCashDol>("FrmCashDol"),
                      window<FrmCashT>("FrmCashT"), window<FrmConf>("FrmConf"), window<FrmDesc>("FrmDesc"),
                      window<FrmF1imp>("FrmF1imp"), window<FrmOpenDoc>("FrmOpenDoc"),
                      window<FrmOpenEnv>("FrmOpenEnv"), window<FrmScreen>("FrmScreen"), window<FrmVKeyb>("FrmVKeyb"),
                      window<FrmBusq>("FrmBusq")),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
