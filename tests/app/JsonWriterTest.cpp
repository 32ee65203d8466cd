// The streaming writer lays out what it is given exactly as the tree's dump(2) does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/JsonWriter.h"

using namespace bivio::json;

namespace {

std::string Written(const Json& value) {
    std::ostringstream out;
    {
        JsonWriter writer(out);
        writer.Value(value);
    }
    return out.str();
}

std::string Dumped(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

TEST(JsonWriter, TextIsEscapedAsTheTreesDumpEscapesIt) {
    const std::string texts[] = {
        "",
        "semplice",
        "una riga\nl'altra\r\n\ttab \"virgolette\" e \\ barra",
        std::string("nul \0 e \x01\x1f\x7f", 12),
        "città già più è perché — 𝄞 fine",
        "lunga: " + std::string(100, 'x') + "\"" + std::string(13, 'y') + "\n",
        "\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8 otto byte e oltre \x1b",
        // Not UTF-8: a lone continuation, a cut sequence, an overlong form, a surrogate.
        "prima \x80 dopo",
        "taglio \xE2\x82",
        "lunga e rotta " + std::string(20, 'a') + "\xC0\xAF" + std::string(20, 'b'),
        "surrogato \xED\xA0\x80 qui",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(Json(text).dump(-1, ' ', true, Json::error_handler_t::replace));
        EXPECT_EQ(Written(Json(text)), Dumped(Json(text)));
    }
}

TEST(JsonWriter, ObjectsArraysAndScalarsAreLaidOutAsTheTreesDump) {
    const Json doc = Json::parse(R"({
        "Pages": [
            {"Id": 1, "Label": "1", "Choices": [], "Badge": null, "Links": ["2", "3"],
             "Nested": {"Empty": {}, "List": [[], [1, -2, 3000000000], {"a": true}]},
             "Lifetime": 2.5, "Whole": 3.0, "Tiny": 0.1, "No": false}
        ],
        "Meta": null,
        "Empty": []
    })");
    EXPECT_EQ(Written(doc), Dumped(doc));
    EXPECT_EQ(Written(Json::object()), "{}");
    EXPECT_EQ(Written(Json::array()), "[]");

    // Member by member, the same text.
    std::ostringstream out;
    {
        JsonWriter w(out);
        w.BeginObject();
        w.Key("Pages");
        w.BeginArray();
        w.BeginObject();
        w.Key("Id");
        w.Int(1);
        w.Key("Text");
        w.String("a\nb");
        w.Key("Badge");
        w.Null();
        w.Key("Ok");
        w.Bool(true);
        w.EndObject();
        w.EndArray();
        w.Key("Meta");
        w.Value(Json::parse(R"({"Title": "T", "RankList": []})"));
        w.EndObject();
    }
    Json expected = Json::object();
    expected["Pages"] =
        Json::array({Json::parse(R"({"Id": 1, "Text": "a\nb", "Badge": null, "Ok": true})")});
    expected["Meta"] = Json::parse(R"({"Title": "T", "RankList": []})");
    EXPECT_EQ(out.str(), Dumped(expected));
}

TEST(JsonWriter, ShortWordsAndKeysWithOneByteToEscapeAnywhereAreWrittenAsTheTreesDump) {
    // Short texts take a path of their own: each length up to past it, with a quote, a
    // backslash, a control, DEL, a non-ASCII letter or a stray byte at every place; as values
    // and as keys.
    const std::vector<std::string> odd{"\"", "\\", "\n", "\x1f", "\x7f", "\xC3\xA0", "\x80"};
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string word =
            std::string("parola_semplice-123 ABCDEFGHIJKLMNOPQRSTU").substr(0, length);
        std::vector<std::string> texts{word};
        for (const std::string& o : odd)
            for (std::size_t at = 0; at <= length; ++at)
                texts.push_back(word.substr(0, at) + o + word.substr(at));
        for (const std::string& text : texts) {
            SCOPED_TRACE(Json(text).dump(-1, ' ', true, Json::error_handler_t::replace));
            ASSERT_EQ(Written(Json(text)), Dumped(Json(text)));
            Json keyed = Json::object();
            keyed[text] = 1;
            ASSERT_EQ(Written(keyed), Dumped(keyed));
        }
    }
}

TEST(JsonWriter, DeepNestingIsIndentedAsTheTreesDump) {
    Json doc = Json::array({1});
    for (int depth = 0; depth < 40; ++depth) doc = Json::object({{"d", doc}});
    EXPECT_EQ(Written(doc), Dumped(doc));
}

TEST(JsonWriter, ALongDocumentWithTextsThatAreNotUtf8IsWrittenAsTheTreesDump) {
    // Far more than the writer holds at once, so texts are written across its flushes, and
    // some of them taken back for the replacement of what is not UTF-8.
    Json doc = Json::array();
    for (int i = 0; i < 4000; ++i) {
        std::string text = "riga " + std::to_string(i) + " città " + std::string(i % 90, 'x');
        if (i % 7 == 0) text += "\xC3";
        if (i % 11 == 0) text.insert(3, "\"\n");
        doc.push_back(text);
    }
    EXPECT_EQ(Written(doc), Dumped(doc));
}
