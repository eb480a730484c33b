// The share sheet: hands a message (headline, subject, text) to the platform's sharing and answers
// what became of it, so the game can tell the player where no sheet of the platform's own shows. The
// desktop one copies the text to the clipboard when a window exists and logs it; the headless one
// keeps it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sb {

struct ShareMessage {
    std::string headline;
    std::string subject;
    std::string text;
    bool operator==(const ShareMessage&) const = default;
};

enum class ShareOutcome {
    Kept,    // recorded or logged only: nothing reached the player
    Shown,   // the platform's own sheet took it (it shows the player what happens)
    Copied,  // the text is on the clipboard, for the player to paste
};

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual ShareOutcome share(const ShareMessage& message) = 0;
};

class ClipboardShareSheet : public ShareSheet {
  public:
    // `setClipboard` comes from the window host; empty when there is no window.
    explicit ClipboardShareSheet(std::function<void(const std::string&)> setClipboard)
        : setClipboard_(std::move(setClipboard)) {}
    ShareOutcome share(const ShareMessage& message) override;

  private:
    std::function<void(const std::string&)> setClipboard_;
};

class RecordingShareSheet : public ShareSheet {
  public:
    ShareOutcome share(const ShareMessage& message) override {
        shared.push_back(message);
        return ShareOutcome::Kept;
    }
    std::vector<ShareMessage> shared;
};

}  // namespace sb
