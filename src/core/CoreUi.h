#pragma once
#include <QString>
#include <functional>

// The windows the article access reaches before they are built: the article-file repair
// window and the service tool's update mode. The windows install the real ones as they
// are built; until then each call does nothing.
namespace CoreUi {

struct Hooks {
  std::function<void()> pluRepairWindow;  // FrmPluCrash, modal
  std::function<void()> updateTool;       // FrmMain.mnuTools_Click(1)
};

void Install(Hooks hooks);

void PluRepairWindow();
void UpdateTool();

}  // namespace CoreUi
