/*
 * Shares a message by copying its text through the clipboard function when one was given, and
 * otherwise just logs it; the answer tells the two apart.
 */
#include "engine/platform/share_sheet.hpp"

#include "engine/core/log.hpp"

namespace sb {

ShareOutcome ClipboardShareSheet::share(const ShareMessage& message) {
    if (setClipboard_) {
        setClipboard_(message.text);
        Log::info("PLATFORM",
                  "shared \"" + message.subject + "\" (text copied to the clipboard): " + message.text);
        return ShareOutcome::Copied;
    }
    Log::info("PLATFORM", "shared \"" + message.subject + "\" (no window, nothing copied): " + message.text);
    return ShareOutcome::Kept;
}

}  // namespace sb
