#include "mainwindow/BulkRecovery.h"

#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "platform/Prompt.h"

namespace BulkRecovery {

void WriteAtStart() {
  try {
    BulkJournal::WritePending();
  } catch (const VbError& e) {
    // FinishAtStart tries again once the files are judged, and tells the failure then. No
    // file is judged by what is missing: each file's header goes after its records.
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (") +
                                                          BulkJournal::FileName() + QStringLiteral(")")); });
  }
}

void WriteLogLine(FrmMain& main, const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
  if (part == BulkWrite::LogPart::Activity)
    main.Write_Bkspc(line.activity, line.type, true);
  else
    main.Write_Bkspc_2(line.movement);
}

void FinishAtStart(FrmMain& main) {
  BulkJournal::FinishPending(
      [&main](const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
        ResumeNext([&] { WriteLogLine(main, line, part); });
      },
      [](const BulkJournal::Pending& pending) {
        // Codes an import added are found, and sold, from now on; those a deletion removed, or
        // an operation left in part, are not.
        if (pending.finished || pending.damaged || !pending.failure.isEmpty()) MODULE1::Load_CodeIndex(true);
        MODULE1::Play_Sound(1);
        Prompt::MsgBox(BulkJournal::Message(pending), pending.finished ? vbInformation : vbExclamation,
                       QStringLiteral("Vendal"));
      });
}

}  // namespace BulkRecovery
