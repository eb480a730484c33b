/*
 * Checks whether an address may be opened, and starts the opener program for it. The two steps are
 * separate: open() does not validate, so its caller must first get an empty answer from
 * whyAddressIsRefused(), as Platform::openAddress() does. Each started process is kept by its pid
 * until reap() or waitForAll() collects it.
 */
#include "engine/platform/address_opener.hpp"

#include <cctype>
#include <cstring>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.hpp"

extern char** environ;

namespace sb {

namespace {

// The prefix must be given in lower case, since only the text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// RFC 3986: unreserved, reserved and '%'. Everything else (spaces, quotes, backticks, braces, '|',
// '\\', '<', '>', '^', control and non-ASCII bytes) is refused rather than escaped.
bool isAddressCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    // strchr also matches the terminating zero, so a zero byte has to be excluded separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

}  // namespace

std::string whyAddressIsRefused(std::string_view address) {
    size_t schemeEnd = 0;
    if (startsWithNoCase(address, "https://"))
        schemeEnd = 8;
    else if (startsWithNoCase(address, "http://"))
        schemeEnd = 7;
    else
        return "only http and https addresses are opened";
    if (address.size() > 4096) return "the address is longer than 4096 characters";
    for (unsigned char c : address)
        if (!isAddressCharacter(c)) {
            char shown[8];
            // Printable characters are shown quoted and others in hex, so a newline reads 0x0A;
            // both forms fit the buffer.
            std::snprintf(shown, sizeof shown, c >= 0x20 && c < 0x7f ? "'%c'" : "0x%02X", c);
            return std::string("the address holds the character ") + shown +
                   ", which an address may not hold";
        }
    const std::string_view rest = address.substr(schemeEnd);
    const size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    if (authority.empty() || authority.front() == ':') return "the address names no host";
    return {};
}

SpawnAddressOpener::~SpawnAddressOpener() {
    reap();
}

bool SpawnAddressOpener::open(const std::string& address) {
    std::vector<char*> argv = {program_.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc rather than errno goes to strerror.
    const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::error("PLATFORM", "cannot start " + program_ + " to open " + address + ": " + std::strerror(rc));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void SpawnAddressOpener::reap() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // Zero means still running, so the pid stays; an ended process or an error drops it.
        // Without this call ended openers would remain as zombies.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

void SpawnAddressOpener::waitForAll() {
    for (pid_t pid : running_) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    running_.clear();
}

}  // namespace sb
