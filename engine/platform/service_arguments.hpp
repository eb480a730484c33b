// The command-line options of the engine services, for the program's main():
//   --prefs FILE                             the preference file (its folder also holds analytics.jsonl)
//   --pref KEY=int:N|float:X|string:S        a stored value written before the game starts (repeatable)
//   --set key=value                          a settings override (repeatable; see settings.hpp)
//   --test-ads                               simulated ads instead of none
//   --dev-build                              report a development build
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_arguments.hpp"

namespace sb {

struct ServiceArguments {
    std::optional<std::filesystem::path> prefsFile;
    std::vector<PrefAssignment> prefs;
    std::vector<std::pair<std::string, std::string>> settings;
    bool testAds = false;
    bool developmentBuild = false;
};

enum class ArgumentTaken { No, Yes, Error };

// Looks at args[i]: when it is one of the options above, takes it (and its value), leaves i on the
// last argument taken and answers Yes; No for other arguments; Error with a message for bad ones.
ArgumentTaken takeServiceArgument(const std::vector<std::string>& args, size_t& i, ServiceArguments& out,
                                  std::string& error);
std::string serviceArgumentsUsage();

// Before the World is created: the preference file, the settings overrides, the platform options.
void applyServiceArgumentsBeforeWorld(const ServiceArguments& arguments, PlatformKind hostKind);
// After it is created, before the first frame: starts the services (settings applied to HTTP,
// platform, advertising, analytics) and writes the --pref values into the store.
void startServices(World& world, const ServiceArguments& arguments);

}  // namespace sb
