// Opening a web address with the system's handler. Only http and https addresses made of the
// characters an address may hold are accepted; the opener program gets the address as one argument
// and is started without a shell, so nothing in the address is ever interpreted.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace sb {

// Empty when the address may be opened; otherwise why not.
std::string whyAddressIsRefused(std::string_view address);

class AddressOpener {
  public:
    virtual ~AddressOpener() = default;
    // Hands an accepted address to the system; false when it could not be started.
    virtual bool open(const std::string& address) = 0;
    // Collects the opener processes that have ended (called every frame).
    virtual void reap() {}
};

// Starts `program address` with posix_spawnp (xdg-open on Linux desktops).
class SpawnAddressOpener : public AddressOpener {
  public:
    explicit SpawnAddressOpener(std::string program) : program_(std::move(program)) {}
    ~SpawnAddressOpener() override;
    bool open(const std::string& address) override;
    void reap() override;
    // Waits for every started opener to end (tests).
    void waitForAll();

  private:
    std::string program_;
    std::vector<pid_t> running_;
};

// Keeps the addresses instead of opening them (headless host, tests).
class RecordingAddressOpener : public AddressOpener {
  public:
    bool open(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace sb
