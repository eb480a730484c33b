// The XML reader of the language files.
#include "engine/platform/pugixml_xml_reader.hpp"

#include "tests/fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto reader = sb::makePugiXmlReader();
    const sb::XmlParseResult result = reader->parse(sb::fuzz::textOf(data, size), "language.xml");
    // Traps on a root together with an error text, and on neither: both sides are then equal, true
    // or false.
    if (result.root.has_value() == !result.error.empty()) __builtin_trap();
    return 0;
}
