#pragma once
// The designer's undo history. The template document is the model, so a state
// is the whole template as text with the page shown: undoing any action gives
// back exactly the bytes it had before. The window calls Checkpoint when a
// user action ends (a drag when the button is released, a command when it is
// done); a state that differs from the last one becomes one undo step.

#include <QByteArray>
#include <QUndoStack>
#include <functional>
#include <string>

namespace layoutdesk {

struct TDesignState {
  std::string text;  // the document as SaveToString writes it
  int page = 1;
  int pageCount = 1;
  bool operator==(const TDesignState&) const = default;
};

class TEditHistory {
 public:
  // restore puts a state back into the window and returns the state the
  // window then holds (its own reading of the same page).
  explicit TEditHistory(std::function<TDesignState(const TDesignState&)> restore);

  QUndoStack& Stack() { return stack_; }
  // Starts over from state: nothing to undo, nothing changed.
  void Reset(TDesignState state);
  // The change from the last state to now becomes one step; false when
  // nothing changed.
  bool Checkpoint(TDesignState now);
  // The state that was last recorded or restored.
  const TDesignState& Current() const { return current_; }
  // The last saved (or opened) state is the current one.
  void MarkSaved() { stack_.setClean(); }
  bool Changed() const { return !stack_.isClean(); }

 private:
  class TStepCommand;
  void Restore(const TDesignState& state);

  QUndoStack stack_;
  TDesignState current_;
  std::function<TDesignState(const TDesignState&)> restore_;
};

}  // namespace layoutdesk
