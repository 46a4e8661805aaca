#pragma once

// The version of this build of the till, as the about window, the start-up form and the
// version backup show and compare it (major "." minor "." revision).
constexpr int kProgramMajor = 3;
constexpr int kProgramMinor = 4;
constexpr int kProgramRevision = 0;
