/*
 * Defines the shared state and resets it in place, so references to M1 stay valid.
 */
#include "core/Module1State.h"

Module1State M1;

void ResetModule1State() { M1 = Module1State{}; }
