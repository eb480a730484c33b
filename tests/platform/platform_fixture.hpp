// A World whose per-user files (preferences, analytics) live in a fresh temporary folder, with the
// platform options reset to a headless run.
#pragma once

#include "engine/platform/platform.hpp"
#include "engine/platform/settings.hpp"
#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/pref_store.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {

struct UserFolder {
    UserFolder() {
        PrefStore::useFile(dir.file("prefs.json"));
        useDataFolder(dir.path());
        Platform::launchOptions() = {};
        Settings::clearOverrides();
    }
    ~UserFolder() {
        PrefStore::useFile({});
        useDataFolder({});
        Platform::launchOptions() = {};
        Settings::clearOverrides();
    }
    TempDir dir;
};

// The folder comes first, so it is in place before the World starts.
class PlatformTest : private UserFolder, public WorldTest {
  protected:
    const TempDir& userDir() const { return dir; }
};

}  // namespace sb::test
