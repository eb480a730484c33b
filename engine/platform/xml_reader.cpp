/*
 * Finds an attribute by linear search, the first match winning, and supplies the reader that
 * refuses every document with an error naming it.
 */
#include "engine/platform/xml_reader.hpp"

namespace sb {

const std::string* XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return &value;
    return nullptr;
}

XmlParseResult NoXmlReader::parse(std::string_view, std::string_view where) const {
    return {std::nullopt, std::string(where) + ": this host has no XML reader"};
}

}  // namespace sb
