// Reading language files and refusing broken ones with their position.
#include <gtest/gtest.h>

#include "engine/platform/pugixml_xml_reader.hpp"

namespace sb {
namespace {

// One small document covers attributes, entities, CDATA, nested elements and line numbers.
TEST(XmlReader, ReadsALanguageFileIntoElementsAttributesAndText) {
    const char* file = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- second language -->
<Language ID="1" LANG="English">
  <string key="RATE US">RATE US</string>
  <string key="MORE GAMES">MORE <![CDATA[GAMES]]></string>
  <text key="Fish &amp; Chips">&#x645;&lt;b&gt;</text>
  <string key="b">A <b>bold <i>new</i></b> word</string>
</Language>)";
    XmlParseResult r = makePugiXmlReader()->parse(file, "language/english.xml");
    // The assertion stops the test here on a refused document, since the next line dereferences
    // the root.
    ASSERT_TRUE(r.root) << r.error;
    const XmlElement& root = *r.root;
    EXPECT_EQ(root.name, "Language");
    ASSERT_NE(root.attribute("ID"), nullptr);
    EXPECT_EQ(*root.attribute("ID"), "1");
    EXPECT_EQ(*root.attribute("LANG"), "English");
    // Attribute names match by exact case: the file has "ID", so "id" gives null.
    EXPECT_EQ(root.attribute("id"), nullptr);
    ASSERT_EQ(root.children.size(), 4u);
    EXPECT_EQ(*root.children[0].attribute("key"), "RATE US");
    EXPECT_EQ(root.children[0].text, "RATE US");
    // Plain text and CDATA join without a seam: "MORE " and "GAMES" give "MORE GAMES".
    EXPECT_EQ(root.children[1].text, "MORE GAMES");
    EXPECT_EQ(root.children[2].name, "text");
    EXPECT_EQ(*root.children[2].attribute("key"), "Fish & Chips");
    EXPECT_EQ(root.children[2].text, "\xd9\x85<b>");
    // Where each element starts, for messages about a file's entries.
    EXPECT_EQ(root.line, 3);
    EXPECT_EQ(root.children[0].line, 4);
    EXPECT_EQ(root.children[2].line, 6);
    // An element's text includes that of its descendants in document order: "A ", "bold ", "new",
    // " word". Its children list holds direct children, so <i> is counted under <b>.
    EXPECT_EQ(root.children[3].text, "A bold new word");
    ASSERT_EQ(root.children[3].children.size(), 1u);
    EXPECT_EQ(root.children[3].children[0].text, "bold new");
}

TEST(XmlReader, BrokenDocumentsAreRefusedWithTheirPosition) {
    // Well formed apart from its depth: 300 levels against a limit of 256.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    // Far deeper than any stack allows to recurse through.
    std::string bottomless;
    for (int i = 0; i < 50000; ++i) bottomless += "<a>x";
    for (int i = 0; i < 50000; ++i) bottomless += "</a>";
    // The fragments stop before the column number, so the exact column is left open.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<Language ID=\"1\">\n  <string key=\"a\">x</strin>\n</Language>", "lang.xml: line 2, column "},
        {"<Language ID=\"1>", "lang.xml: line 1, column "},
        {"just text", "lang.xml: "},
        {"", "lang.xml: "},
        {"<a></a><b></b>", "lang.xml: line 1, column "},
        {deep, "nested deeper than 256 levels"},
        {bottomless, "nested deeper than 256 levels"},
    };
    for (const auto& [text, fragment] : cases) {
        // The deepest case is 400000 characters long, so the trace shows just its start.
        SCOPED_TRACE(text.substr(0, 40));
        XmlParseResult r = makePugiXmlReader()->parse(text, "lang.xml");
        EXPECT_FALSE(r.root);
        EXPECT_NE(r.error.find(fragment), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace sb
