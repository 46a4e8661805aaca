#pragma once

// Brings the data files, settings and folders that earlier versions left behind to the
// current layout, once per installation. Each step has a number; the setting RunOnceId
// holds the number reached, and at every start the steps above it run in ascending
// order. Needs the day's totals open as file 2 (Diario.dbe), DataPath and BackupPath.
namespace RunOnce {

constexpr int kLastStep = 42;

// Runs the pending steps. A failing step raises its VbError and stops the run; the steps
// done before it stay noted as done, so the next start resumes at the failed step without
// repeating the earlier ones (step 32 zeroes figures of the running day). At the end
// RunOnceId is kLastStep, also when it held a higher number.
void Run();

}  // namespace RunOnce
