/*
 * Folds a folder's file names and bytes into one running 64-bit hash. contentHash lists the
 * regular files, sorts their relative paths, then passes each name, its contents and its length
 * through fnv1a in turn. A folder that cannot be listed or a file that cannot be opened ends the
 * run with a reason and no hash.
 */
#include "engine/core/content_hash.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace sb {

uint64_t fnv1a(std::string_view bytes, uint64_t hash) {
    for (unsigned char c : bytes) {
        // The unsigned loop variable matters: a signed 0x80 would sign-extend and flip the upper
        // bits too.
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hexHash(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<std::string> contentHash(const std::filesystem::path& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "the content folder \"" + folder.string() + "\" is not a folder";
        return std::nullopt;
    }
    std::vector<std::string> files;
    // Directories are not recorded, so an empty subfolder leaves the hash unchanged.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    if (ec) {
        error = "the content folder \"" + folder.string() + "\" cannot be listed: " + ec.message();
        return std::nullopt;
    }
    // Directory iteration has no specified order, and the running hash depends on order.
    std::sort(files.begin(), files.end());
    uint64_t hash = kFnvOffsetBasis;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        // The name ends with a zero byte and the contents with their length, so moving bytes from one
        // file to the next, or renaming one, changes the hash.
        hash = fnv1a(std::string_view(name.c_str(), name.size() + 1), hash);
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) {
            error = "the content file \"" + (folder / name).string() + "\" cannot be read";
            return std::nullopt;
        }
        uint64_t length = 0;
        // A short last read ends the loop, yet gcount still reports its bytes: 70000 bytes arrive
        // as 65536, then 4464.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = static_cast<size_t>(in.gcount());
            hash = fnv1a(std::string_view(buffer.data(), got), hash);
            length += got;
        }
        hash = fnv1a(std::to_string(length), hash);
    }
    return "fnv1a64:" + hexHash(hash) + ":" + std::to_string(files.size());
}

}  // namespace sb
