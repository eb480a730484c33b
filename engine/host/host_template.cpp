#include "engine/host/host_template.hpp"

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

namespace sb {

HostServices templateHostServices(World& world) {
    HostServices services;
    // Requests started with the platform's transport, ended from poll() (the browser: fetch).
    services.http = std::make_shared<UnavailableHttpBackend>();
    // JPEG and PNG decoded by the platform (the browser: createImageBitmap).
    services.imageDecoder = std::make_shared<NoImageDecoder>();
    // Right-to-left text reordered and joined (FriBidi, built for the platform).
    services.textShaper = std::make_shared<UnshapedText>();
    // XML read into elements (pugixml, built for the platform).
    services.xmlReader = std::make_shared<NoXmlReader>();
    // The mixer's voices on the platform's sound output (the browser: OpenAL over Web Audio).
    services.audio = std::make_shared<RecordingAudioBackend>(world.clock());
    // Accepted http and https addresses opened in the platform's browser (the browser: a new tab).
    services.addressOpener = std::make_shared<RecordingAddressOpener>();
    // Messages handed to the platform's sharing (the browser: navigator.share).
    services.shareSheet = std::make_shared<RecordingShareSheet>();
    // Whether the network can be reached (the browser: navigator.onLine).
    services.reachability = std::make_shared<NoNetwork>();
    // Today's UTC date; the system clock serves most platforms.
    services.calendar = std::make_shared<SystemCalendar>();
    // The stored preferences (the browser: IndexedDB); a file, on a platform that has files.
    services.prefStorage = std::make_shared<PrefFileStorage>(PrefStore::chosenFile());
    return services;
}

RunResult TemplateHost::run(World& world, const RunLimits& limits) {
    RunResult result;
    while (stepFrame(world, kFrameSeconds, limits, result)) {
        // The platform's input goes to the interface before the next frame, its drawing after it.
    }
    return result;
}

}  // namespace sb
