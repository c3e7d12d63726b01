#include "EditHistory.h"

#include <QUndoCommand>
#include <memory>
#include <utility>

namespace layoutdesk {

namespace {

// Steps keep their states compressed: a large template is a megabyte of
// text, and the XML shrinks to a tenth.
struct TPackedState {
  QByteArray text;
  int page;
  int pageCount;
};

std::unique_ptr<const TPackedState> Pack(const TDesignState& s) {
  return std::make_unique<const TPackedState>(
      TPackedState{qCompress(reinterpret_cast<const uchar*>(s.text.data()), static_cast<qsizetype>(s.text.size()), 1),
                   s.page, s.pageCount});
}

TDesignState Unpack(const TPackedState& p) {
  const QByteArray text = qUncompress(p.text);
  return {std::string(text.constData(), static_cast<size_t>(text.size())), p.page, p.pageCount};
}

}  // namespace

class TEditHistory::TStepCommand : public QUndoCommand {
 public:
  TStepCommand(TEditHistory* history, std::unique_ptr<const TPackedState> before,
               std::unique_ptr<const TPackedState> after)
      : history_(history), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { history_->Restore(Unpack(*before_)); }
  void redo() override {
    // Pushed after the change was made by the user.
    if (done_) {
      done_ = false;
      return;
    }
    history_->Restore(Unpack(*after_));
  }

 private:
  TEditHistory* history_;
  std::unique_ptr<const TPackedState> before_;
  std::unique_ptr<const TPackedState> after_;
  bool done_ = true;
};

TEditHistory::TEditHistory(std::function<TDesignState(const TDesignState&)> restore) : restore_(std::move(restore)) {
  stack_.setUndoLimit(200);
}

void TEditHistory::Reset(TDesignState state) {
  stack_.clear();
  stack_.setClean();
  current_ = std::move(state);
}

bool TEditHistory::Checkpoint(TDesignState now) {
  // Stepping to another page changes nothing to undo; the next step starts
  // from the page shown.
  if (now.text == current_.text && now.pageCount == current_.pageCount) {
    current_.page = now.page;
    return false;
  }
  auto before = Pack(current_);
  auto after = Pack(now);
  current_ = std::move(now);
  stack_.push(new TStepCommand(this, std::move(before), std::move(after)));
  return true;
}

void TEditHistory::Restore(const TDesignState& state) { current_ = restore_(state); }

}  // namespace layoutdesk
