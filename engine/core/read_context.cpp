/*
 * Turns the keys and indices a decoder has entered into a JSON pointer, and stamps each reported
 * error with the pointer as it stands at that moment.
 */
#include "engine/core/read_context.hpp"

namespace sb {

std::string LoadError::text() const {
    return file + ": " + (path.empty() ? std::string("/") : path) + ": " + message;
}

std::string ReadContext::path() const {
    std::string p = base_;
    for (const auto& s : segments_) {
        p += '/';
        // JSON pointer escaping of "~" and "/".
        for (char c : s) {
            // A key "a/b~c" comes out as "a~1b~0c".
            if (c == '~')
                p += "~0";
            else if (c == '/')
                p += "~1";
            else
                p += c;
        }
    }
    return p;
}

void ReadContext::error(std::string message) {
    errors_.push_back({file_, path(), std::move(message)});
}

}  // namespace sb
