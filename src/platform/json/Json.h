#pragma once
// The project's one JSON vocabulary. A value is an lm::Json (nlohmann's value type: objects keep
// their keys sorted, so every reply, report and line is written the same way each time) or an
// lm::OrderedJson (keys in the order read, for data files rewritten for people to read). This and
// JsonFwd.h are the only headers that include the JSON library; lm::JsonValue is a checked
// read-only view over the same values for the data loaders.
//
// Every reader of outside text parses through ParseJson: it never throws, and it refuses text
// nested deeper than kMaxNesting arrays and objects as soon as the parser gets there, before
// anything deeper is built.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json/JsonFwd.h"

namespace lm {

template <class Value>
struct JsonParsed {
    Value value;           // discarded (is_discarded()) when the text was refused
    std::string error;     // empty when the text was read; else the parser's explanation
    size_t errorByte = 0;  // 1-based position where the parser stopped (0: not a syntax error)
    bool tooDeep = false;  // refused for its nesting
    bool ok() const { return error.empty(); }
};

class JsonText {
  public:
    // The deepest nesting of arrays and objects any reader accepts: more than any file, line or
    // answer of ours needs, little enough that a hostile text costs nothing deep.
    static constexpr int kMaxNesting = 64;

    static JsonParsed<Json> Parse(std::string_view text);
    static JsonParsed<OrderedJson> ParseOrdered(std::string_view text);
    // The error of a refused deep text, as the readers report it.
    static std::string TooDeepError();
};

}  // namespace lm
