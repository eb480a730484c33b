// The user's data folder: where the preference file, the analytics log and other per-user files
// live ($XDG_DATA_HOME/streetbrawl, else ~/.local/share/streetbrawl).
#pragma once

#include <filesystem>

namespace sb {

// The folder in use: the one chosen with useDataFolder, else the XDG default. Not created here.
std::filesystem::path dataFolder();
// Chooses another folder for the rest of the process (tests, --prefs runs); empty restores the default.
void useDataFolder(std::filesystem::path folder);

}  // namespace sb
