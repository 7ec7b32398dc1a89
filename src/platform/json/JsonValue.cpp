/*
 * Gives data loaders a read-only view over a parsed JSON tree without showing them the library.
 * JsonDocument::Parse builds the tree and the document owns it; a JsonValue is only an untyped
 * pointer to one node, which NodeOf turns back into a tree reference. A lookup that fails gives a
 * view without a node, and an As call on the wrong kind gives nullopt, so loaders can chain
 * lookups and check once at the end. Views and the string_views taken from them are valid only
 * while the document holds its tree.
 */
#include "platform/JsonValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/json/Json.h"

namespace lm {

namespace {

// Object members keep the order of the file, so loaders can report and keep that order.
using Tree = OrderedJson;

// The handle must not be null: callers test it or the kind first.
const Tree& NodeOf(const void* handle) {
    return *static_cast<const Tree*>(handle);
}

// Reads a number as Int only if nothing is lost. The parser stores whole numbers from zero up as
// unsigned and negative ones as signed, so each form has its own range check. A number written
// with a point or exponent counts when it is whole: for int, 3.0 gives 3 and 1e3 gives 1000, while
// 3.5 and 3000000000 give nullopt.
template <typename Int>
std::optional<Int> IntegerOf(const Tree& node) {
    if (node.is_number_integer() && !node.is_number_unsigned()) {
        const int64_t value = node.get<int64_t>();
        if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
            return std::nullopt;
        return static_cast<Int>(value);
    }
    if (node.is_number_unsigned()) {
        const uint64_t value = node.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(value);
    }
    if (node.is_number_float()) {
        const double value = node.get<double>();
        // Limits as doubles: 2^63 itself is out of range for int64_t.
        const double low = static_cast<double>(std::numeric_limits<Int>::min());
        // The minimum is a power of two and exact as a double, so its negation is exactly one past
        // the maximum: 2147483648.0 for int. The int64_t maximum itself would round up to 2^63 as
        // a double, and a test against it would let 2^63 through to the cast.
        const double high = -low;
        if (!std::isfinite(value) || std::trunc(value) != value || value < low || value >= high)
            return std::nullopt;
        return static_cast<Int>(value);
    }
    return std::nullopt;
}

}  // namespace

// Allocated apart from the JsonDocument, so moving the document leaves the nodes where they are
// and existing views still point at them.
struct JsonDocument::Impl {
    Tree root;
};

JsonValue::Kind JsonValue::GetKind() const {
    if (handle_ == nullptr) return Kind::Missing;
    switch (NodeOf(handle_).type()) {
        case Tree::value_t::null:
            return Kind::Null;
        case Tree::value_t::boolean:
            return Kind::Bool;
        case Tree::value_t::number_integer:
        case Tree::value_t::number_unsigned:
        case Tree::value_t::number_float:
            return Kind::Number;
        case Tree::value_t::string:
            return Kind::String;
        case Tree::value_t::array:
            return Kind::Array;
        case Tree::value_t::object:
            return Kind::Object;
        default:
            return Kind::Missing;  // binary, discarded: not made by the text parser
    }
}

const char* JsonValue::KindName() const {
    switch (GetKind()) {
        case Kind::Missing:
            return "missing";
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "missing";
}

// Compares the members one by one, so the cost grows with the size of the object; a loader that
// reads them all does better with Members(). On anything but an object the result is a missing
// value, which makes doc["a"]["b"] valid even without "a".
JsonValue JsonValue::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    const Tree& node = NodeOf(handle_);
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == key) return JsonValue(&*it);
    }
    return {};
}

JsonValue JsonValue::At(size_t index) const {
    if (!IsArray()) return {};
    const Tree& node = NodeOf(handle_);
    return index < node.size() ? JsonValue(&node[index]) : JsonValue();
}

// The library gives a single number or text the size 1; here only arrays and objects have a size
// above 0.
size_t JsonValue::Size() const {
    return IsArray() || IsObject() ? NodeOf(handle_).size() : 0;
}

// The keys are views into the tree, not copies, and come in file order.
std::vector<std::pair<std::string_view, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string_view, JsonValue>> members;
    if (!IsObject()) return members;
    const Tree& node = NodeOf(handle_);
    members.reserve(node.size());
    for (auto it = node.begin(); it != node.end(); ++it)
        members.emplace_back(std::string_view(it.key()), JsonValue(&*it));
    return members;
}

std::optional<bool> JsonValue::AsBool() const {
    if (!IsBool()) return std::nullopt;
    return NodeOf(handle_).get<bool>();
}

// Whole numbers are converted too; beyond 2^53 the double may be only the nearest value, so large
// ones belong in AsInt64.
std::optional<double> JsonValue::AsNumber() const {
    if (!IsNumber()) return std::nullopt;
    return NodeOf(handle_).get<double>();
}

std::optional<int> JsonValue::AsInt() const {
    return handle_ != nullptr ? IntegerOf<int>(NodeOf(handle_)) : std::nullopt;
}

std::optional<int64_t> JsonValue::AsInt64() const {
    return handle_ != nullptr ? IntegerOf<int64_t>(NodeOf(handle_)) : std::nullopt;
}

std::optional<std::string_view> JsonValue::AsString() const {
    if (!IsString()) return std::nullopt;
    return std::string_view(NodeOf(handle_).get_ref<const std::string&>());
}

// Defined here because Impl is complete only in this file, and destroying or moving its owner
// needs that.
JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument result;
    JsonParsed<Tree> parsed = JsonText::ParseOrdered(text);
    if (parsed.ok()) {
        auto impl = std::make_unique<Impl>();
        impl->root = std::move(parsed.value);
        result.impl_ = std::move(impl);
        return result;
    }
    // errorByte is the 1-based position where the parser stopped.
    const size_t stop =
        parsed.errorByte == 0 ? 0 : std::min<size_t>(parsed.errorByte - 1, text.size());
    int line = 1;
    size_t column = 1;
    for (size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // Keep the parser's explanation, without its "[json.exception...] parse error at ..." lead.
    std::string what = parsed.error;
    const size_t colon = parsed.errorByte == 0 ? std::string::npos : what.find(": ");
    if (colon != std::string::npos) what = what.substr(colon + 2);
    result.errorLine_ = line;
    result.error_ =
        "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return result;
}

JsonValue JsonDocument::Root() const {
    return impl_ ? JsonValue(&impl_->root) : JsonValue();
}

}  // namespace lm
