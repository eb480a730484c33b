// The native hosts' HTTP transport: libcurl's multi interface, polled on the caller's thread.
#pragma once

#include <memory>

#include "engine/net/http_backend.hpp"

namespace sb {

std::unique_ptr<HttpBackend> makeCurlHttpBackend();

}  // namespace sb
