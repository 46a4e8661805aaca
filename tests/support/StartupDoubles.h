#pragma once
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Companion.h"
#include "platform/ModChangeRes.h"
#include "platform/ModShutDown.h"
#include "platform/RegionalSettings.h"

// Stand-ins for the machine-wide services the start-up reaches. Each records the
// requests made while it lives and puts the real service back when it goes.

// A regional format that writes numbers with `separator`; counts the requests to open
// the regional settings.
class RecordingRegional {
 public:
  explicit RecordingRegional(QString separator = QStringLiteral(".")) : separator_(std::move(separator)) {
    RegionalSettings::SetDouble([this] { return separator_; },
                                [this] {
                                  ++opened;
                                  return true;
                                });
  }
  ~RecordingRegional() { RegionalSettings::SetDouble(nullptr, nullptr); }
  RecordingRegional(const RecordingRegional&) = delete;
  RecordingRegional& operator=(const RecordingRegional&) = delete;

  int opened = 0;

 private:
  QString separator_;
};

// Companion programs, installed or not.
class RecordingCompanion {
 public:
  RecordingCompanion() {
    Companion::SetRecorder([this](const QString& program, const QStringList& arguments) {
      started.append({program, arguments});
      return installed;
    });
  }
  ~RecordingCompanion() { Companion::SetRecorder(nullptr); }
  RecordingCompanion(const RecordingCompanion&) = delete;
  RecordingCompanion& operator=(const RecordingCompanion&) = delete;

  bool installed = true;
  QList<QPair<QString, QStringList>> started;
};

class RecordingShutdown {
 public:
  RecordingShutdown() {
    ModShutDown::SetRecorder([this](uint32_t flags, const QStringList& command) { requests.append({flags, command}); });
  }
  ~RecordingShutdown() { ModShutDown::SetRecorder(nullptr); }
  RecordingShutdown(const RecordingShutdown&) = delete;
  RecordingShutdown& operator=(const RecordingShutdown&) = delete;

  QList<QPair<uint32_t, QStringList>> requests;
};

// A screen of `size` device pixels; keeps the areas asked to fill it and their factors.
class RecordingDisplay {
 public:
  explicit RecordingDisplay(QSize size) : screen(size) {
    ModChangeRes::SetDisplay([this] { return screen; },
                             [this](const QSize& area, double factor) {
                               switches.append(area);
                               factors.append(factor);
                             });
  }
  ~RecordingDisplay() { ModChangeRes::SetDisplay(nullptr, nullptr); }
  RecordingDisplay(const RecordingDisplay&) = delete;
  RecordingDisplay& operator=(const RecordingDisplay&) = delete;

  QSize screen;
  QList<QSize> switches;
  QList<double> factors;
};
