// Where a run keeps what it stores: the preference file and, beside it, analytics.jsonl.
#pragma once

#include <filesystem>
#include <string>

namespace sb::app {

enum class SaveLocation {
    PlayerSave,  // the player's data folder ($XDG_DATA_HOME/streetbrawl)
    NamedFile,   // the file --prefs names (its folder holds analytics.jsonl)
    Throwaway,   // a temporary folder, removed when the run ends
};

// A game in a window keeps the player's save; --prefs names the file for any run; a run without a
// window (--headless, or no display to open one on) stores into a throwaway folder otherwise, so a
// bot's progress never reaches the player's save.
SaveLocation chooseSaveLocation(bool inWindow, bool prefsFileNamed);

// A fresh folder under the system's temporary folder, removed with what it holds when this goes.
class ThrowawayFolder {
  public:
    ThrowawayFolder();
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

    // Empty when the folder could not be made; error() says why.
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace sb::app
