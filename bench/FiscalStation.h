#pragma once
// A station of a benchmark program loaded as the start-up loads it, on the fullest article
// file a 16-bit file holds, with a fiscal printer of kind 1: the emulator, in process, in
// the data folder.
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <functional>
#include <memory>

#include "BenchFixture.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "fiscal/FiscalEmulator.h"
#include "fiscal/FrmFConnect.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

class FiscalStation {
 public:
  // The clock fixed at `now`; article i is what `article(i)` gives.
  FiscalStation(const std::function<PluRecord(int)>& article, const QDateTime& now) {
    Clock::Fix(now);
    file_ = std::make_unique<BenchFixture::FullArticleFile>(article);
    // A loopback address of this process's own, so that programs run side by side never meet.
    const auto pid = static_cast<unsigned>(::getpid());
    qputenv("VENDAL_BIND_ADDRESS", QStringLiteral("127.%1.%2.%3")
                                       .arg((pid >> 14) & 0xff)
                                       .arg((pid >> 6) & 0xff)
                                       .arg(4 + (pid & 0x3f) * 3)
                                       .toLatin1());
    MODULE1::SaveSett(QStringLiteral("PrinterId"), QStringLiteral("1"));
    MODULE1::SaveSett(QStringLiteral("DisableSounds"), QStringLiteral("Si"));
    printer_ = FiscalEmulator::Connect(M1.DataPath, FiscalEmulator::kModel614F);
    Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
    OpenFiles::CloseAll();  // the load opens the article file for the run itself
    window_ = std::make_unique<FrmMain>();
    window_->Form_Load();
    window_->TmrKey_Timer();
    window_->TmrCnslt->stop();  // the four-second housekeeping is no part of what is measured
    window_->show();
    QCoreApplication::processEvents();
  }

  FrmMain& window() { return *window_; }

  // An article that sells at 1.25 on department 1, in no catalogue list (the start-up's
  // list build stays short).
  static PluRecord SoldArticle(int i) {
    PluRecord article;
    article.DescCorta = QStringLiteral("ARTICULO %1").arg(i);
    article.DescLarga = article.DescCorta.str();
    article.Guia = QStringLiteral("^^^");
    article.Precio = 1.25f;
    article.Precio2 = 1.25f;
    article.Dpto = 1;
    return article;
  }

 private:
  std::unique_ptr<BenchFixture::FullArticleFile> file_;
  std::shared_ptr<FiscalEmulator> printer_;
  std::unique_ptr<FrmMain> window_;
};
