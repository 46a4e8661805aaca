#pragma once
#include <QString>

#include "core/Module1State.h"
#include "platform/WindowRegistry.h"
#include "support/SaleWindow.h"

// The sales window loaded as at start-up, with the tool and book windows it opens
// unloaded before it goes, and the sounds asked for kept by number.
class ToolWindowsTest : public SaleWindowTest {
 protected:
  void TearDown() override {
    WindowRegistry::UnloadAllAfter(&main);
    SaleWindowTest::TearDown();
  }

  // The file sound n plays.
  static QString sound(int n) { return M1.DataPath + M1.SoundFiles[n]; }
  int played(int n) const { return static_cast<int>(sounds.count(sound(n))); }
};
