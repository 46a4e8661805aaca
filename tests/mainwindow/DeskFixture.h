#pragma once
#include <QDateTime>
#include <QSqlRecord>
#include <QVariantList>

#include "core/Database.h"
#include "core/Module1State.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/WindowRegistry.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

// The sales window of a station whose desk is under test, with the clock fixed and the
// sounds recorded. The windows it opened go before it does.
class DeskTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.SoundFiles[0] = QStringLiteral("Beep.wav");
    M1.SoundFiles[1] = QStringLiteral("Error.wav");
    M1.RemindersOn = true;
    M1.BeepPending = true;  // the key beep is free to sound
  }

  void TearDown() override {
    WindowRegistry::UnloadAllAfter(&main);
    VendalTest::TearDown();
  }

  static void fix(const QDateTime& moment) { Clock::Fix(moment); }

  static QList<QSqlRecord> rows(const QString& path, const QString& sql, const QVariantList& values = {}) {
    Database book(path, {}, false);
    return book.Select(sql, values);
  }

  RecordingSound sound;
  FrmMain main;
};
