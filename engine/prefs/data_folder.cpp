/*
 * Works the data folder out afresh on each call, from the chosen folder, then the environment,
 * then the working directory, so a later change takes effect at once.
 */
#include "engine/prefs/data_folder.hpp"

#include <cstdlib>

namespace sb {

namespace {

std::filesystem::path& chosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path dataFolder() {
    if (!chosenFolder().empty()) return chosenFolder();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME.
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "streetbrawl";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local/share/streetbrawl";
    return std::filesystem::current_path() / ".streetbrawl";
}

void useDataFolder(std::filesystem::path folder) {
    chosenFolder() = std::move(folder);
}

}  // namespace sb
