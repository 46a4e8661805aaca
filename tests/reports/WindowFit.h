#pragma once
// The look check moved to the shared fixtures; the reports tests keep naming it here.
#include "support/WindowFit.h"
