/*
 * Carries the service options from the command line into the running engine in three stages.
 * Arguments are first gathered into a ServiceArguments; the preference file, overrides and launch
 * options are then set in static places before the World exists; last, the services are started
 * through the World and the --pref values stored. The middle stage must come before the World is
 * created, because overrides reach Worlds created after they are set.
 */
#include "engine/platform/service_arguments.hpp"

#include "engine/net/http_client.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings.hpp"
#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/pref_store.hpp"

namespace sb {

ArgumentTaken takeServiceArgument(const std::vector<std::string>& args, size_t& i, ServiceArguments& out,
                                  std::string& error) {
    const std::string& a = args[i];
    // Moves i onto the option's value and returns it, whatever it looks like. At the end of the
    // list it sets the error and returns null, leaving i alone.
    auto value = [&](const char* what) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = a + " needs " + what;
            return nullptr;
        }
        return &args[++i];
    };
    if (a == "--test-ads") {
        out.testAds = true;
    } else if (a == "--dev-build") {
        out.developmentBuild = true;
    } else if (a == "--prefs") {
        const std::string* file = value("a file");
        if (!file) return ArgumentTaken::Error;
        if (file->empty()) {
            error = "--prefs needs a file, not an empty name";
            return ArgumentTaken::Error;
        }
        // Made absolute now, so a later change of working directory cannot move it. It also gives
        // a bare name such as "p.json" a parent folder; an empty parent would make useDataFolder
        // restore the default.
        out.prefsFile = std::filesystem::absolute(*file);
    } else if (a == "--pref") {
        const std::string* text = value("KEY=int:N, KEY=float:X or KEY=string:S");
        if (!text) return ArgumentTaken::Error;
        auto parsed = parsePrefAssignment(*text, error);
        if (!parsed) return ArgumentTaken::Error;
        // Repeats are kept in order, so for the same key the later assignment is written later.
        out.prefs.push_back(std::move(*parsed));
    } else if (a == "--set") {
        const std::string* text = value("key=value");
        if (!text) return ArgumentTaken::Error;
        std::string key, setting;
        if (!Settings::parseOverride(*text, key, setting, error)) return ArgumentTaken::Error;
        out.settings.emplace_back(std::move(key), std::move(setting));
    } else {
        return ArgumentTaken::No;
    }
    return ArgumentTaken::Yes;
}

std::string serviceArgumentsUsage() {
    return "  --prefs FILE      keep the stored preferences in FILE (default: in a window\n"
           "                    $XDG_DATA_HOME/streetbrawl/prefs.json; without one, a throwaway file)\n"
           "  --pref KEY=int:N|float:X|string:S\n"
           "                    store a value before the game starts (repeatable)\n"
           "  --set KEY=VALUE   override a setting of content/settings/services.json (repeatable;\n"
           "                    the environment variable STREETBRAWL_<KEY> does the same)\n"
           "  --test-ads        simulated ads: a closable interstitial, a rewarded video of 3 s\n"
           "  --dev-build       run as a development build\n";
}

void applyServiceArgumentsBeforeWorld(const ServiceArguments& arguments, PlatformKind hostKind) {
    if (arguments.prefsFile) {
        PrefStore::useFile(*arguments.prefsFile);
        useDataFolder(arguments.prefsFile->parent_path());
    }
    // Overrides last for the whole process, so those of an earlier call are dropped before this
    // run's are added.
    Settings::clearOverrides();
    for (const auto& [key, value] : arguments.settings) Settings::setOverride(key, value);
    PlatformLaunchOptions& options = Platform::launchOptions();
    options.kind = hostKind;
    options.testAds = arguments.testAds;
    options.developmentBuild = arguments.developmentBuild;
}

void startServices(World& world, const ServiceArguments& arguments) {
    Settings& settings = world.system<Settings>();
    HttpOptions http;
    // The default already in HttpOptions is passed as the fallback for the setting.
    http.connectTimeoutSeconds = settings.number("http_connect_timeout_seconds", http.connectTimeoutSeconds);
    http.transferTimeoutSeconds =
        settings.number("http_transfer_timeout_seconds", http.transferTimeoutSeconds);
    world.system<HttpClient>().setOptions(http);
    // The returned references are not needed; these calls are made to start the services.
    world.system<Platform>();
    world.system<Advertising>();
    world.system<Analytics>();
    applyPrefAssignments(world.system<PrefStore>(), arguments.prefs);
}

}  // namespace sb
