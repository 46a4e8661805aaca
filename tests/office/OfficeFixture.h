#pragma once
#include "support/ToolWindows.h"

using OfficeTest = ToolWindowsTest;
