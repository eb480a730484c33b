/*
 * Reads a UTF-8 XML text with pugixml and copies it into the plain XmlElement tree, so the result
 * does not depend on the parser's document, which ends with the call. The checks run in order:
 * syntax, a missing document element, a second one, then the nesting depth. A document that fails
 * one comes back with an empty root and an error text. The recursive conversion starts after the
 * depth check, which bounds its stack use.
 */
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

// How deep elements nest under `root` (root alone: 1), walked without recursion: a hostile document
// may nest far deeper than any stack.
int elementDepth(const pugi::xml_node& root) {
    // Here depth is the level of the current node's parent, so an element counts as depth + 1. For
    // <a><b><c/></b></a> the walk finds b at 2 and c at 3.
    int depth = 1, deepest = 1;
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (node.type() == pugi::node_element) deepest = std::max(deepest, depth + 1);
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a sibling is left to visit. Stopping at root keeps the walk out of root's
        // own siblings and ends the outer loop.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != root) node = node.next_sibling();
    }
    return deepest;
}

// The line of a byte offset, from the offsets of the document's line breaks.
int lineAt(const std::vector<std::ptrdiff_t>& breaks, std::ptrdiff_t offset) {
    return static_cast<int>(std::lower_bound(breaks.begin(), breaks.end(), offset) - breaks.begin()) + 1;
}

// All text inside `element`, nested elements' text included, in document order.
std::string collectText(const pugi::xml_node& element) {
    std::string out;
    pugi::xml_node node = element.first_child();
    while (node && node != element) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) node = node.parent();
        if (node != element) node = node.next_sibling();
    }
    return out;
}

// Recursion here is bounded: the document's depth was checked against kMaxDepth first.
void convert(const pugi::xml_node& node, XmlElement& out, const std::vector<std::ptrdiff_t>& breaks) {
    out.name = node.name();
    out.line = lineAt(breaks, node.offset_debug());
    for (pugi::xml_attribute a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
    // Nested text is gathered again at each level, so a child's words appear in its own text and
    // in that of its ancestors.
    out.text = collectText(node);
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        out.children.emplace_back();
        // The reference to the new child stays valid through the call, since the recursion adds to
        // the child's own list and not to this one.
        convert(child, out.children.back(), breaks);
    }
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
        // Comments and the like may follow the document element; the loop passes over them and
        // stops at another element.
        if (pugi::xml_node second = root.next_sibling(); second) {
            while (second && second.type() != pugi::node_element) second = second.next_sibling();
            if (second) {
                result.error = std::string(where) + ": " + position(text, second.offset_debug()) +
                               ": a second document element <" + second.name() + ">";
                return result;
            }
        }
        // A depth of exactly 256 is still accepted; 257 is refused.
        if (elementDepth(root) > kMaxDepth) {
            result.error =
                std::string(where) + ": elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return result;
        }
        std::vector<std::ptrdiff_t> breaks;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') breaks.push_back(static_cast<std::ptrdiff_t>(i));
        XmlElement element;
        convert(root, element, breaks);
        result.root = std::move(element);
        return result;
    }
};

}  // namespace

std::unique_ptr<XmlReader> makePugiXmlReader() {
    return std::make_unique<PugiXmlReader>();
}

}  // namespace sb
