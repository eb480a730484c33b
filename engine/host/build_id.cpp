#include "engine/host/build_id.hpp"

#include <fstream>
#include <vector>

#include "engine/core/content_hash.hpp"

namespace sb {

const std::string& buildId() {
    static const std::string id = [] {
        std::ifstream in("/proc/self/exe", std::ios::binary);
        if (!in) return std::string("unknown");
        uint64_t hash = kFnvOffsetBasis;
        std::vector<char> buffer(1 << 16);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            hash = fnv1a(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())), hash);
        }
        return "exe-fnv1a64:" + hexHash(hash);
    }();
    return id;
}

}  // namespace sb
