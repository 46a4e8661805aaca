#pragma once
// Colour values follow the desktop's scheme, so they live with the platform, whose printer
// draws them too; the windows take them from here, as they always have.
#include "platform/VbColor.h"
