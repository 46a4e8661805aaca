/*
 * Holds the process's one fiscal state, resets it whole and picks the moment a document bears.
 */
#include "fiscal/FiscalState.h"

#include "fiscal/FiscalPrintServer.h"
#include "fiscal/PrintServerLink.h"
#include "platform/Clock.h"

FiscalState FS;

void ResetFiscalState() { FS = FiscalState{}; }

QDateTime FiscalState::DocumentMoment() const { return Replaying && ReplayedPaper.isValid() ? ReplayedPaper : Clock::Now(); }
