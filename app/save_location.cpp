/*
 * Decides where a run stores its files, and makes and removes the temporary folder for a run that
 * should leave nothing behind.
 */
#include "app/save_location.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sb::app {

SaveLocation chooseSaveLocation(bool inWindow, bool prefsFileNamed) {
    if (prefsFileNamed) return SaveLocation::NamedFile;
    return inWindow ? SaveLocation::PlayerSave : SaveLocation::Throwaway;
}

ThrowawayFolder::ThrowawayFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error_ = "no temporary folder: " + ec.message();
        return;
    }
    std::string pattern = (base / "streetbrawl-run-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds a real folder name only once it
    // succeeds. path_ is set after that, so the destructor can't remove a folder that was not made
    // here.
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return;
    }
    path_ = pattern;
}

ThrowawayFolder::~ThrowawayFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace sb::app
