// Where the preference store's values live between runs: a host service (HostServices::prefStorage).
// The native hosts keep them in one JSON file written with an atomic replace (PrefFileStorage, the
// default); a host without files (the browser) keeps them in its own storage behind this interface.
#pragma once

#include <filesystem>
#include <string>

#include "engine/prefs/pref_file.hpp"

namespace sb {

class PrefStorage {
  public:
    virtual ~PrefStorage() = default;
    // Names the place in messages (a file's path).
    virtual std::string where() const = 0;
    // What is stored; nothing stored yet is an empty read, not a fault.
    virtual PrefFileRead read() const = 0;
    // After a read with faults: keeps a copy of the damaged contents (logged), then replaces them by
    // the `salvaged` values that could be read, in that order, so a crash at any moment leaves the
    // damaged contents or the salvaged values in place. False when the contents stay as they are.
    virtual bool keepDamagedAside(const PrefMap& salvaged) = 0;
    // Replaces what is stored; false, with the reason, when the place refused.
    virtual bool write(const PrefMap& values, std::string& error) = 0;
};

// One JSON file, replaced atomically (temporary file, fsync, rename, fsync of the folder); a damaged
// file is copied aside as FILE.damaged-<UTC time> before the salvaged values replace it.
class PrefFileStorage : public PrefStorage {
  public:
    explicit PrefFileStorage(std::filesystem::path file) : file_(std::move(file)) {}
    std::string where() const override { return file_.string(); }
    PrefFileRead read() const override { return readPrefFile(file_); }
    bool keepDamagedAside(const PrefMap& salvaged) override;
    bool write(const PrefMap& values, std::string& error) override {
        return writePrefFileAtomically(file_, values, error);
    }

  private:
    std::filesystem::path file_;
};

}  // namespace sb
