// Reading XML (the language files) behind a small interface, into a plain tree of elements. A host
// provides the reader (engine/host/host_services.hpp): the native hosts pugixml
// (engine_platform_native), the web host the same pugixml built for the browser.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sb {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::string text;                                             // all text inside, entities decoded
    std::vector<XmlElement> children;                             // child elements in document order
    int line = 0;                                                 // where the element starts, from 1

    // The attribute's value, or null when the element has none of that name.
    const std::string* attribute(std::string_view attributeName) const;
};

struct XmlParseResult {
    std::optional<XmlElement> root;  // the document element; empty on failure
    std::string error;               // "FILE: line L, column C: what is wrong"
};

class XmlReader {
  public:
    // Documents nested deeper than this are refused rather than read.
    static constexpr int kMaxDepth = 256;
    virtual ~XmlReader() = default;
    // `where` names the document in error texts.
    virtual XmlParseResult parse(std::string_view text, std::string_view where) const = 0;
};

// What a host without an XML reader gets: every document is refused with that reason.
class NoXmlReader : public XmlReader {
  public:
    XmlParseResult parse(std::string_view text, std::string_view where) const override;
};

}  // namespace sb
