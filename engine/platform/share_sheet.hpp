// The share sheet: hands a message (headline, subject, text) to the platform's sharing. The desktop
// one copies the text to the clipboard when a window exists and logs it; the headless one keeps it.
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

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void share(const ShareMessage& message) = 0;
};

class ClipboardShareSheet : public ShareSheet {
  public:
    // `setClipboard` comes from the window host; empty when there is no window.
    explicit ClipboardShareSheet(std::function<void(const std::string&)> setClipboard)
        : setClipboard_(std::move(setClipboard)) {}
    void share(const ShareMessage& message) override;

  private:
    std::function<void(const std::string&)> setClipboard_;
};

class RecordingShareSheet : public ShareSheet {
  public:
    void share(const ShareMessage& message) override { shared.push_back(message); }
    std::vector<ShareMessage> shared;
};

}  // namespace sb
