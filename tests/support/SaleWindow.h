#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include "core/PluRecord.h"
#include "mainwindow/FrmMain.h"
#include "support/FiscalTestPrinter.h"
#include "support/StartupDoubles.h"

// The sales window loaded as the start-up loads it, with an article file of a few
// articles open, the clock fixed at 10:20:30, and keys sent to the window as a cashier
// presses them.
class SaleWindowTest : public FiscalTest {
 protected:
  void SetUp() override;

  // Stores a setting before load().
  static void set(const QString& key, const QString& value);
  // The articles every sale test can sell.
  static QList<PluRecord> articles();
  // Whether load() runs the start-up's deferred work (calendars, catalogue lists) at once.
  bool deferredStartupWork = true;
  // Loads the window with the settings stored so far and `records` in the article file.
  void load(const QList<PluRecord>& records = articles());
  // Load with a fiscal printer 614F whose customer display is on.
  void loadWithDisplay();

  // One key press on the window. `keypad` marks the keypad's keys.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
  // Digits, "." and "*" as the keypad types them.
  void keypad(const QString& keys);
  // The keypad's "+", the sell key of a new station.
  void sell();
  // Types the code on the keypad and sells it.
  void sell(const QString& code);

  QString cell(int row, int col) const;
  QStringList row(int r) const;
  // The receipt grid file the grid stands for: the header, then every line's 12 cells,
  // each value followed by ",".
  QByteArray serialisation() const;
  // The same as a file that keeps the sale between its places writes it (the recovery file,
  // a suspend slot): followed by the identity of the sale on the receipt.
  QByteArray serialisationOfTheSale() const;
  QByteArray recoveryFile() const;

  RecordingRegional regional;
  FrmMain main;
};
