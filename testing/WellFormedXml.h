// Checks that a document is XML a browser opens: parsed by pugixml, and with no entity
// reference XML leaves undefined. pugixml lets those through as text (as does a parser that
// takes the SVG DTD for one it did not read), while a browser refuses the whole picture over
// one "&egrave;": only &amp; &lt; &gt; &quot; &apos; and numeric references are XML's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <regex>
#include <string>

namespace bivio::test {

inline ::testing::AssertionResult WellFormedXml(const std::string& text) {
    pugi::xml_document doc;
    // Read with the references left as written, to see each of them.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_escapes);
    if (!parsed)
        return ::testing::AssertionFailure()
               << parsed.description() << " at byte " << parsed.offset;
    static const std::regex undefined("&(?!(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9a-fA-F]+);)");
    struct Walker : pugi::xml_tree_walker {
        std::string bad;
        void See(const char* value) {
            std::cmatch m;
            if (bad.empty() && std::regex_search(value, m, undefined))
                bad = std::string(m[0].first, std::find(m[0].first, m[0].first + 16, '\0'));
        }
        bool for_each(pugi::xml_node& node) override {
            See(node.value());
            for (const pugi::xml_attribute& a : node.attributes()) See(a.value());
            return bad.empty();
        }
    } walker;
    doc.traverse(walker);
    if (!walker.bad.empty())
        return ::testing::AssertionFailure() << "an entity XML does not define: " << walker.bad;
    return ::testing::AssertionSuccess();
}

}  // namespace bivio::test
