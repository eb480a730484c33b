// Everything a host provides to the engine, as one set: the host fills it (the native hosts start
// from nativeHostServices(), engine/host/native_host_services.hpp; a new host copies
// engine/host/host_template.cpp) and hands it to the World in one call, right after creating the
// World and before the first frame. Each engine system reads only the interfaces it needs, when it
// starts. A member left empty gets the default written beside it, so a host that lacks a service
// runs on without it.

#pragma once

#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/net/http_backend.hpp"
#include "engine/net/image_decoder.hpp"
#include "engine/platform/address_opener.hpp"
#include "engine/platform/calendar.hpp"
#include "engine/platform/network_reachability.hpp"
#include "engine/platform/share_sheet.hpp"
#include "engine/platform/text_shaper.hpp"
#include "engine/platform/xml_reader.hpp"
#include "engine/prefs/pref_storage.hpp"

namespace sb {

class World;

struct HostServices {
    // HttpClient's transport. Empty: every request ends with a network error.
    std::shared_ptr<HttpBackend> http;
    // Downloaded pictures and the interface's pictures (HttpClient, UiDrawer). Empty: every picture
    // is refused, and the interface draws without its sprites.
    std::shared_ptr<ImageDecoder> imageDecoder;
    // Right-to-left text for display (Platform, UiDrawer). Empty: text passes through unshaped.
    std::shared_ptr<TextShaper> textShaper;
    // The language files (Platform). Empty: every document is refused with that reason.
    std::shared_ptr<XmlReader> xmlReader;
    // Sound output (Mixer). Empty: the recording backend, which keeps what would have sounded.
    std::shared_ptr<AudioBackend> audio;
    // Web addresses (Platform::openAddress). Empty: addresses are recorded, never opened.
    std::shared_ptr<AddressOpener> addressOpener;
    // The share sheet (Platform). Empty: messages are recorded, never shared.
    std::shared_ptr<ShareSheet> shareSheet;
    // Whether the network can be reached (Platform). Empty: it reads as unreachable.
    std::shared_ptr<NetworkReachability> reachability;
    // Today's UTC date (Platform). Empty: the system clock's (SystemCalendar).
    std::shared_ptr<Calendar> calendar;
    // Where the stored preferences live (PrefStore). Empty: the JSON file chosen before the World
    // (PrefStore::useFile: --prefs, or a throwaway folder for a run without a window), else
    // prefs.json in the user's data folder, replaced atomically (PrefFileStorage).
    std::shared_ptr<PrefStorage> prefStorage;
};

// Hands the set to the World: each filled member becomes the World's service of its interface; an
// empty member leaves that service as it was.
void provideHostServices(World& world, HostServices services);

}  // namespace sb
