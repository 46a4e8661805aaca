#pragma once
// The run-time error lives with the platform, whose services raise it too; the file and
// database layer and every handler above it take it from here, as they always have.
#include "platform/VbError.h"
