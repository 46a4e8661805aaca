#pragma once

// Whether somebody sits at the till to answer the messages of platform/Prompt. Nobody
// does in a run with VENDAL_UNATTENDED set (a check on a machine without a screen), nor
// while the system is closing the program: then every message goes to the error output
// and takes its default answer, and no question that only a person could answer is put.
namespace Prompt {

bool Unattended();

// While one lives, nobody answers.
class NobodyThere {
 public:
  NobodyThere();
  ~NobodyThere();
  NobodyThere(const NobodyThere&) = delete;
  NobodyThere& operator=(const NobodyThere&) = delete;
};

}  // namespace Prompt
