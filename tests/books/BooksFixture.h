#pragma once
#include "support/ToolWindows.h"

using BooksTest = ToolWindowsTest;
