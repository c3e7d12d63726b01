#pragma once
// The question whether to save the film shown on the right before moving on.

namespace cinedex {

class SaveQuestion {
 public:
  virtual ~SaveQuestion() = default;
  // Asks when the right half holds unsaved changes, then saves or drops
  // them; true when it asked.
  virtual bool AskSaveChanges() = 0;
};

}  // namespace cinedex
