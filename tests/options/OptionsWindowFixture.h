#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "mainwindow/FrmMain.h"
#include "options/FrmOpciones.h"
#include "options/FrmOpciones2.h"
#include "support/FiscalTestPrinter.h"
#include "support/NetPeer.h"
#include "support/TestEnvironment.h"

// Station CAJA1, master of a network whose commands a raw station takes, with an emulated
// fiscal printer: the options pages and the value editor as the user works them.
class OptionsWindowTest : public FiscalTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The grid line of the row storing `key`.
  static int lineOf(const FrmOpciones& page, const QString& key);
  // Clicks the tree node whose caption is `group`.
  static void choose(FrmOpciones& page, const QString& group);
  // Opens the value editor on the row of `key` (its group chosen first) and lets `work`
  // use it as the user would.
  static void edit(FrmOpciones& page, const QString& key, const std::function<void(FrmOpciones2&)>& work);
  // Edits the row of `key` and accepts `value` as its new text (or choice).
  static void accept(FrmOpciones& page, const QString& key, const QString& value);
  // The settings a station exported on its share, and writing them there.
  static QByteArray shareFile(const QString& station);
  static void exportSettings(const QString& station, const QByteArray& line);

  QStringList sentWords();
  QList<NetPeer::Received> sent() { return net.Take(); }

  std::unique_ptr<FrmMain> main;
  NetCapture net;
};
