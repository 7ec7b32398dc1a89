// The one JSON reader: nesting up to the limit is read, one level more is refused before it is
// built (arrays and objects alike, brackets inside strings not counted), syntax errors say where
// the parser stopped, and the data loaders' documents refuse the same texts.
#include <gtest/gtest.h>

#include "platform/JsonValue.h"
#include "platform/json/Json.h"

namespace lm {
namespace {

// Repeats the opening and closing texts separately, so a pair that opens two levels counts double:
// Nested(2, "[{\"a\":", "}]") gives [{"a":[{"a":1}]}], four levels deep.
std::string Nested(int depth, const std::string& open, const std::string& close,
                   const std::string& inside = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inside;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonText, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
    constexpr int kLimit = JsonText::kMaxNesting;
    // The mixed case opens two levels per repeat, so halving kLimit + 2 still lands past the
    // limit: 10 gives 6 repeats and 12 levels, 11 also gives 6 and 12. The unclosed brackets are a
    // syntax error too, but the depth must be reported first. In the last case the escaped quote
    // must not end the string, or the braces after it would be counted.
    const struct {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"arrays at the limit", Nested(kLimit, "[", "]"), true},
        {"objects at the limit", Nested(kLimit, "{\"a\":", "}"), true},
        {"arrays past it", Nested(kLimit + 1, "[", "]"), false},
        {"objects past it", Nested(kLimit + 1, "{\"a\":", "}"), false},
        {"mixed past it", Nested((kLimit + 2) / 2, "[{\"a\":", "}]"), false},
        {"far past it, never closed", std::string(1000000, '['), false},
        {"brackets in a string", "[\"" + std::string(5000, '[') + "\\\"{{\"]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JsonParsed<Json> parsed = JsonText::Parse(c.text);
        EXPECT_EQ(parsed.ok(), c.read) << parsed.error;
        // Each refusal in this table is for depth, so tooDeep and the discarded value both mirror
        // the read flag.
        EXPECT_EQ(parsed.tooDeep, !c.read);
        EXPECT_EQ(parsed.value.is_discarded(), !c.read);
        if (!c.read) {
            EXPECT_EQ(parsed.error, JsonText::TooDeepError());
        }
        EXPECT_EQ(JsonDocument::Parse(c.text).Ok(), c.read) << "the data loaders read the same";
    }
}

TEST(JsonText, SyntaxErrorsSayWhereAndValuesComeBackAsWritten) {
    // Bytes count from 1 and point at where reading failed: the "}" after "tru" is byte 10, and
    // the unclosed "[1, 2" fails at 6, one past its five characters. In "{} trailing" the parser
    // takes "tr" as the start of true and stops at the "a", byte 6.
    const struct {
        const char* text;
        size_t byte;
    } bad[] = {{"", 1}, {"{\"a\": tru}", 10}, {"[1, 2", 6}, {"{} trailing", 6}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        const JsonParsed<Json> parsed = JsonText::Parse(c.text);
        EXPECT_FALSE(parsed.ok());
        EXPECT_FALSE(parsed.tooDeep);
        EXPECT_EQ(parsed.errorByte, c.byte) << parsed.error;
        EXPECT_NE(parsed.error.find("parse error"), std::string::npos) << parsed.error;
    }
    const std::string text = R"({"zeta":1,"alpha":[true,null,2.5,"x"],"mid":{"b":-3}})";
    const JsonParsed<Json> sorted = JsonText::Parse(text);
    ASSERT_TRUE(sorted.ok()) << sorted.error;
    // Json keeps object keys sorted, so zeta moves last; OrderedJson below keeps them as read.
    EXPECT_EQ(sorted.value.dump(), R"({"alpha":[true,null,2.5,"x"],"mid":{"b":-3},"zeta":1})");
    EXPECT_EQ(sorted.value.dump(), Json::parse(text).dump()) << "as the library reads it";
    const JsonParsed<OrderedJson> ordered = JsonText::ParseOrdered(text);
    ASSERT_TRUE(ordered.ok());
    EXPECT_EQ(ordered.value.dump(), text) << "keys in the order read";
}

}  // namespace
}  // namespace lm
