#include "engine/host/build_id.hpp"

#include <cstdio>
#include <cstring>

#include <elf.h>
#include <link.h>

namespace sb {
namespace {

// The program's own GNU build-id note, read from its loaded headers (no file is opened).
int findBuildId(dl_phdr_info* info, size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        const char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const char* name = at + sizeof note;
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note.n_descsz <= end) {
                id = "gnu-build-id:";
                for (ElfW(Word) b = 0; b < note.n_descsz; ++b) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[b]));
                    id += hex;
                }
                return 1;
            }
            at = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    return 1;  // the first object is the program itself; the libraries are not its build
}

}  // namespace

const std::string& buildId() {
    static const std::string id = [] {
        std::string found = "unknown";
        dl_iterate_phdr(findBuildId, &found);
        return found;
    }();
    return id;
}

}  // namespace sb
