#include "fiscal/FiscalState.h"

#include "fiscal/FiscalPrintServer.h"
#include "fiscal/PrintServerLink.h"

FiscalState FS;

void ResetFiscalState() { FS = FiscalState{}; }
