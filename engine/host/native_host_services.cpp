/*
 * Builds the part of the service set that native hosts have in common, with one factory call per
 * service.
 */
#include "engine/host/native_host_services.hpp"

#include "engine/net/curl_http_backend.hpp"
#include "engine/net/native_image_decoder.hpp"
#include "engine/platform/fribidi_text_shaper.hpp"
#include "engine/platform/interface_reachability.hpp"
#include "engine/platform/pugixml_xml_reader.hpp"

namespace sb {

HostServices nativeHostServices() {
    // The members not assigned below stay null, and provideHostServices passes over those the host
    // leaves so.
    HostServices services;
    services.http = makeCurlHttpBackend();
    services.imageDecoder = makeNativeImageDecoder();
    services.textShaper = makeFriBidiTextShaper();
    services.xmlReader = makePugiXmlReader();
    services.reachability = makeInterfaceReachability();
    return services;
}

}  // namespace sb
