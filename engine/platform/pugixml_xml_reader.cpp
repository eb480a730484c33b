#include "engine/platform/pugixml_xml_reader.hpp"

#include <algorithm>
#include <pugixml.hpp>
#include <vector>

namespace sb {

namespace {

std::string position(std::string_view text, std::ptrdiff_t offset) {
    int line = 1, column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        if (text[static_cast<size_t>(i)] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void collectText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            collectText(child, out);
    }
}

// The line of a byte offset, from the offsets of the document's line breaks.
int lineAt(const std::vector<std::ptrdiff_t>& breaks, std::ptrdiff_t offset) {
    return static_cast<int>(std::lower_bound(breaks.begin(), breaks.end(), offset) - breaks.begin()) + 1;
}

bool convert(const pugi::xml_node& node, XmlElement& out, int depth,
             const std::vector<std::ptrdiff_t>& breaks) {
    if (depth > XmlReader::kMaxDepth) return false;
    out.name = node.name();
    out.line = lineAt(breaks, node.offset_debug());
    for (pugi::xml_attribute a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
    collectText(node, out.text);
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        out.children.emplace_back();
        if (!convert(child, out.children.back(), depth + 1, breaks)) return false;
    }
    return true;
}

class PugiXmlReader : public XmlReader {
  public:
    XmlParseResult parse(std::string_view text, std::string_view where) const override {
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed =
            doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        XmlParseResult result;
        if (!parsed) {
            result.error =
                std::string(where) + ": " + position(text, parsed.offset) + ": " + parsed.description();
            return result;
        }
        pugi::xml_node root = doc.document_element();
        if (!root) {
            result.error = std::string(where) + ": no document element";
            return result;
        }
        if (pugi::xml_node second = root.next_sibling(); second) {
            while (second && second.type() != pugi::node_element) second = second.next_sibling();
            if (second) {
                result.error = std::string(where) + ": " + position(text, second.offset_debug()) +
                               ": a second document element <" + second.name() + ">";
                return result;
            }
        }
        std::vector<std::ptrdiff_t> breaks;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') breaks.push_back(static_cast<std::ptrdiff_t>(i));
        XmlElement element;
        if (!convert(root, element, 1, breaks)) {
            result.error =
                std::string(where) + ": elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return result;
        }
        result.root = std::move(element);
        return result;
    }
};

}  // namespace

std::unique_ptr<XmlReader> makePugiXmlReader() {
    return std::make_unique<PugiXmlReader>();
}

}  // namespace sb
