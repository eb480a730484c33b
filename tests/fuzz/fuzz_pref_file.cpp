// The preference file: whatever is salvaged from any text is written and read back unchanged and
// without a fault.
#include "engine/prefs/pref_file.hpp"

#include "tests/fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sb::PrefFileRead salvaged = sb::parsePrefText(sb::fuzz::textOf(data, size), "prefs.json");
    const sb::PrefFileRead again = sb::parsePrefText(sb::formatPrefText(salvaged.values), "prefs.json");
    if (!again.faults.empty() || again.values != salvaged.values) __builtin_trap();
    return 0;
}
