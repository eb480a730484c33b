// The preference store: typed ints, floats and strings under string keys, never deleted, kept in
// the host's preference storage (PrefStorage; by default one JSON file in the user's data folder).
// Writes made during a frame are flushed at its end with an atomic replace, so a value written in a
// frame that ended survives a crash or power loss.
//
// Types: absent keys read as 0, 0.0 and "". As on the phone platforms' stores, a key holds one value
// of one type: writing another type replaces it, and reading it with another type's getter answers
// that getter's default (hasKey stays true).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_storage.hpp"
#include "engine/prefs/pref_value.hpp"

namespace sb {

class PrefStore : public WorldSystem {
  public:
    // Reads the host's storage, else the chosen file (see useFile); damaged contents are kept aside
    // and what can be read is used.
    explicit PrefStore(World& world);
    ~PrefStore() override;

    // The file every store created from now on uses when the host provides no storage; empty:
    // dataFolder()/prefs.json.
    static void useFile(std::filesystem::path file);
    static std::filesystem::path chosenFile();

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;
    // The stored type, for reports and tools; Int for an absent key.
    PrefType typeOf(std::string_view key) const;

    void setInt(std::string_view key, int value);
    // A non-finite value cannot be stored in the file: it is refused with a warning.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void set(std::string_view key, const PrefValue& value);

    const PrefMap& values() const { return values_; }
    bool hasUnsavedChanges() const { return dirty_; }
    // Writes now when there are unsaved changes; false when the disk refused (retried next frame)
    // or the storage could not be read at start (it is never written over then).
    bool flush();
    // What the storage holds now, read back from it (not this store's values).
    PrefFileRead readBack() const { return storage_->read(); }

    void endFrame() override { flush(); }

  private:
    void load();

    std::shared_ptr<PrefStorage> storage_;
    PrefMap values_;
    bool dirty_ = false;
    // False when the storage could not be read, or its damaged contents could not be kept aside.
    bool writable_ = true;
    bool reportedWriteFailure_ = false;
};

}  // namespace sb
