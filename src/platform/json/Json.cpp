/*
 * Turns text into nlohmann trees, reporting bad text as a value instead of an exception and
 * limiting how deep it may nest. Both public parse calls run ParseAs, which differs between them
 * only in the kind of tree. ParseAs lets the library's SAX parser drive a DepthLimitedBuilder that
 * fills parsed.value as it reads, then returns either that tree or a discarded value with the
 * reason.
 */
#include "platform/json/Json.h"

namespace lm {
namespace {

// The library's own tree builder, stopped at the first array or object past the limit.
template <class Value>
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Value> {
    using Base = nlohmann::detail::json_sax_dom_parser<Value>;

  public:
    // The false tells the base class to record an error rather than throw it; ParseAs asks for it
    // with is_errored().
    explicit DepthLimitedBuilder(Value& root) : Base(root, false) {}

    bool start_object(std::size_t length) { return Enter() && Base::start_object(length); }
    bool start_array(std::size_t length) { return Enter() && Base::start_array(length); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }
    // A template because the parser passes different exception types, for example one for bad
    // syntax and another for a number too large for a double.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        error_ = ex.what();
        position_ = position;
        return Base::parse_error(position, token, ex);
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }
    std::size_t position() const { return position_; }

  private:
    // Counts an array or object before the base class creates it. With 64 open, the next one makes
    // depth_ 65 and the false stops the whole parse, so the count needs no undoing.
    bool Enter() {
        if (++depth_ <= JsonText::kMaxNesting) return true;
        tooDeep_ = true;
        return false;
    }
    int depth_ = 0;
    bool tooDeep_ = false;
    std::string error_;
    std::size_t position_ = 0;
};

template <class Value>
JsonParsed<Value> ParseAs(std::string_view text) {
    JsonParsed<Value> parsed;
    DepthLimitedBuilder<Value> builder(parsed.value);
    const bool read = Value::sax_parse(text.begin(), text.end(), &builder);
    if (read && !builder.is_errored()) return parsed;
    parsed.value = Value(Value::value_t::discarded);
    parsed.tooDeep = builder.tooDeep();
    // A stop for depth does not pass through parse_error, so the builder has no text or position
    // for it.
    parsed.error = parsed.tooDeep ? JsonText::TooDeepError() : builder.error();
    parsed.errorByte = parsed.tooDeep ? 0 : builder.position();
    // ok() looks only at the error text, so a refusal must not leave it empty.
    if (parsed.error.empty()) parsed.error = "not JSON";
    return parsed;
}

}  // namespace

JsonParsed<Json> JsonText::Parse(std::string_view text) {
    return ParseAs<Json>(text);
}

JsonParsed<OrderedJson> JsonText::ParseOrdered(std::string_view text) {
    return ParseAs<OrderedJson>(text);
}

std::string JsonText::TooDeepError() {
    return "nested deeper than " + std::to_string(kMaxNesting) + " levels of arrays and objects";
}

}  // namespace lm
