// The load's run-once migrations: a failing step reaches the load, which reports it.
#include "daily/RunOnce.h"
#include "mainwindow/FrmMain.h"

void FrmMain::RunOnceUpdate() { RunOnce::Run(); }
