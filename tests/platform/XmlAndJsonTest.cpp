/*
 * Holds the XML and JSON readers to one contract: parse a text, ask Ok() and Error(), then walk
 * the result from its root. A lookup that finds nothing gives an empty node or a missing value
 * that can itself be queried, so chained lookups need no check between the steps. A failed parse
 * ends in the same state, with an empty or missing root and a message that opens with the line.
 * Every document comes from a literal or a generated string, so no test depends on another.
 */
#include <gtest/gtest.h>

#include "platform/JsonValue.h"
#include "platform/XmlDocument.h"

namespace lm {
namespace {

TEST(XmlDocument, SelectsByPathAndReadsTextChildrenAndAttributes) {
    const XmlDocument doc = XmlDocument::Parse(
        "<?xml version=\"1.0\"?>\n"
        "<xml><project><name> Land &amp; Sea </name><fontSize>52</fontSize></project>\n"
        "  <items>\n"
        "    <item kind=\"a\"><id>1</id><title>One <b>bold</b> <![CDATA[<raw>]]></title></item>\n"
        "    <note/>\n"
        "    <item kind=\"b\"><id>2</id></item>\n"
        "  </items></xml>");
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    EXPECT_EQ(doc.Root().Name(), "xml");
    // The entity is decoded but the outer spaces survive: a caller that wants a trimmed name has
    // to trim it itself.
    EXPECT_EQ(doc.Select("xml/project/name").InnerText(), " Land & Sea ");
    EXPECT_EQ(doc.Select("/xml/project/fontSize").InnerText(), "52");
    EXPECT_FALSE(doc.Select("xml/project/missing"));
    EXPECT_FALSE(doc.Select("xml/nothing/deeper"));
    EXPECT_FALSE(doc.Select("project")) << "paths start at the document";

    const XmlNode items = doc.Select("xml/items");
    // The three are item, note and item. The empty note element counts, the line breaks around it
    // do not.
    EXPECT_EQ(items.Children().size(), 3u) << "whitespace between elements is no child";
    const std::vector<XmlNode> list = items.Children("item");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Attribute("kind"), "a");
    EXPECT_EQ(list[1].Attribute("kind"), "b");
    EXPECT_EQ(list[0].Attribute("missing"), std::nullopt);
    // Whitespace-only text between elements is dropped, in mixed content too.
    EXPECT_EQ(list[0].Child("title").InnerText(), "One bold<raw>");
    EXPECT_EQ(list[1].Select("id").InnerText(), "2");
    // Parent() and the earlier Select() reach the element by different routes, so equality has to
    // mean the same element.
    EXPECT_EQ(list[1].Parent(), items);
    EXPECT_FALSE(doc.Root().Parent());

    // An empty node answers everything harmlessly.
    const XmlNode none = items.Child("absent");
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.InnerText(), "");
    EXPECT_TRUE(none.Children().empty());
    EXPECT_FALSE(none.Select("a/b"));
}

TEST(XmlDocument, ParseErrorsComeBackWithLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"", "line 1"},        {"<a><b></a>", "line 1"}, {"<a>\n<b>\n  <c x=1/></b></a>", "line 3"},
        {"<a>text", "line 1"}, {"just text", "line 1"},
    };
    for (const Case& c : cases) {
        const XmlDocument doc = XmlDocument::Parse(c.text);
        EXPECT_FALSE(doc.Ok()) << c.text;
        // rfind with start 0 can match at index 0 only, which makes this a prefix test.
        EXPECT_EQ(doc.Error().rfind(c.where, 0), 0u) << doc.Error();
        // No half-built tree may remain, even where elements were opened before the error, as in
        // the second text.
        EXPECT_FALSE(doc.Root());
        EXPECT_FALSE(doc.Select("a"));
    }
}

// One stack frame per level would exhaust the stack at 200000 levels. That holds for the parse,
// for InnerText() and for the destruction of the document when the test ends.
TEST(XmlDocument, DeepNestingIsReadWithoutRecursion) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "<a>";
    text += "x";
    for (int i = 0; i < 200000; ++i) text += "</a>";
    const XmlDocument doc = XmlDocument::Parse(text);
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    EXPECT_EQ(doc.Root().InnerText(), "x");
}

TEST(JsonValue, TypedAccessChecksTypes) {
    const JsonDocument doc = JsonDocument::Parse(R"({
        "name": "Eiffel Tower", "level": 3, "period": 2.0, "price": 2.5, "big": 9007199254740993,
        "huge": 3000000000, "neg": -7, "unlocked": true, "nothing": null,
        "list": [10, "x", {"k": 1}], "zeta": 1, "alpha": 2
    })");
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    const JsonValue root = doc.Root();
    EXPECT_TRUE(root.IsObject());
    EXPECT_EQ(root["name"].AsString(), "Eiffel Tower");
    // Access never converts: a string gives no number, and a number gives no string or bool.
    EXPECT_EQ(root["name"].AsInt(), std::nullopt);
    EXPECT_EQ(root["level"].AsInt(), 3);
    EXPECT_EQ(root["level"].AsNumber(), 3.0);
    EXPECT_EQ(root["level"].AsString(), std::nullopt);
    EXPECT_EQ(root["period"].AsInt(), 2) << "a whole number written with a fraction";
    EXPECT_EQ(root["price"].AsInt(), std::nullopt);
    EXPECT_EQ(root["price"].AsNumber(), 2.5);
    // This is 2^53 + 1, the first whole number a double cannot hold; by way of a double it would
    // come back as 9007199254740992.
    EXPECT_EQ(root["big"].AsInt64(), 9007199254740993LL)
        << "integers are not squeezed into doubles";
    EXPECT_EQ(root["huge"].AsInt(), std::nullopt) << "out of int range";
    EXPECT_EQ(root["huge"].AsInt64(), 3000000000LL);
    EXPECT_EQ(root["neg"].AsInt(), -7);
    EXPECT_EQ(root["unlocked"].AsBool(), true);
    EXPECT_EQ(root["level"].AsBool(), std::nullopt);
    EXPECT_TRUE(root["nothing"].IsNull());
    EXPECT_TRUE(root["absent"].IsMissing());
    EXPECT_FALSE(root.Has("absent"));
    // A member that is null is present; Has() is false only for a name that does not occur.
    EXPECT_TRUE(root.Has("nothing"));
    EXPECT_STREQ(root["list"].KindName(), "an array");
    EXPECT_STREQ(root["absent"]["deeper"].KindName(), "missing");

    const JsonValue list = root["list"];
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.At(0).AsInt(), 10);
    EXPECT_EQ(list.At(2)["k"].AsInt(), 1);
    EXPECT_TRUE(list.At(3).IsMissing());
    EXPECT_TRUE(list["k"].IsMissing()) << "an array has no members";
    int elements = 0;
    for (const JsonValue element : list) elements += element.IsMissing() ? 0 : 1;
    EXPECT_EQ(elements, 3);
    // Iterating over something that is not an array runs zero times instead of failing.
    int none = 0;
    for (const JsonValue element : root["name"]) none += element.IsMissing() ? 0 : 1;
    EXPECT_EQ(none, 0);

    const auto members = root.Members();
    ASSERT_EQ(members.size(), 12u);
    EXPECT_EQ(members.front().first, "name");
    EXPECT_EQ(members[10].first, "zeta") << "document order is kept";
    EXPECT_EQ(members[11].first, "alpha");
}

TEST(JsonValue, ParseErrorsNameTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"", 1},
        {"{\"a\": 1,\n \"b\": tru\n}", 2},
        {"[1, 2,\n\n 3", 3},
        {"{\"a\": 1} trailing", 1},
        {"{\"a\" 1}", 1},
    };
    for (const Case& c : cases) {
        const JsonDocument doc = JsonDocument::Parse(c.text);
        EXPECT_FALSE(doc.Ok()) << c.text;
        EXPECT_EQ(doc.ErrorLine(), c.line) << doc.Error();
        EXPECT_EQ(doc.Error().rfind("line " + std::to_string(c.line) + ", column", 0), 0u)
            << doc.Error();
        // The name of the parser's exception type must not leak into the message.
        EXPECT_EQ(doc.Error().find("json.exception"), std::string::npos) << doc.Error();
        EXPECT_TRUE(doc.Root().IsMissing());
    }
}

}  // namespace
}  // namespace lm
