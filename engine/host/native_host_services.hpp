// The services every native host (desktop, headless) shares: HTTP with libcurl, pictures with
// libjpeg-turbo and libpng, text shaping with FriBidi, XML with pugixml, reachability from the
// network interfaces, the system clock's date. Sound, address opening and sharing are left to the
// host: the desktop host adds its own (desktopHostServices), a headless run keeps the recording
// defaults. Only native hosts link this (engine_host_native).
#pragma once

#include "engine/host/host_services.hpp"

namespace sb {

HostServices nativeHostServices();

}  // namespace sb
