/*
 * Passes only the message text to the clipboard callback; the callback is tested first because
 * calling an empty std::function throws.
 */
#include "engine/platform/share_sheet.hpp"

#include "engine/core/log.hpp"

namespace sb {

void ClipboardShareSheet::share(const ShareMessage& message) {
    if (setClipboard_) {
        setClipboard_(message.text);
        Log::info("PLATFORM",
                  "shared \"" + message.subject + "\" (text copied to the clipboard): " + message.text);
    } else {
        Log::info("PLATFORM",
                  "shared \"" + message.subject + "\" (no window, nothing copied): " + message.text);
    }
}

}  // namespace sb
