#pragma once
#include <QString>
#include <functional>

// Windows the article access opens although they sit above it: the article-file repair
// window and the program update (the sales window installs it when it is made). A call
// with nothing installed does nothing.
namespace CoreUi {

struct Hooks {
  std::function<void()> pluRepairWindow;  // FrmPluCrash, modal
  std::function<void()> updateTool;       // FrmMain.mnuTools_Click(1)
};

void Install(Hooks hooks);

void PluRepairWindow();
void UpdateTool();

}  // namespace CoreUi
