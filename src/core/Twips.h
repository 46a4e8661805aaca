#pragma once
// Twips are the platform's unit of measure, which the printer shares with the windows;
// the windows take them from here, as they always have.
#include "platform/Twips.h"
