#pragma once
// Read-only JSON for the data assets (catalogue, levels, layout classes...). Parse gives a
// document or an error message with line and column, never an exception. Values are light
// views into their document and must not outlive it. Every access checks the type: a lookup
// of a missing member, a wrong index or a value of another type gives an empty result
// (IsMissing, nullopt) that a loader turns into a clear message naming file and field.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lm {

class JsonValue {
  public:
    enum class Kind { Missing, Null, Bool, Number, String, Array, Object };

    JsonValue() = default;

    Kind GetKind() const;
    // "missing", "null", "a boolean", "a number", "a string", "an array", "an object".
    const char* KindName() const;
    bool IsMissing() const { return handle_ == nullptr; }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // Object member; missing when this is no object or has no such member.
    JsonValue operator[](std::string_view key) const;
    bool Has(std::string_view key) const { return !(*this)[key].IsMissing(); }
    // Array element; missing when this is no array or the index is out of range.
    JsonValue At(size_t index) const;
    // Elements of an array, members of an object, 0 for anything else.
    size_t Size() const;
    // Members of an object in document order (empty for anything else).
    std::vector<std::pair<std::string_view, JsonValue>> Members() const;

    std::optional<bool> AsBool() const;
    std::optional<double> AsNumber() const;
    // A number with no fraction that fits the type (2 and 2.0, not 2.5).
    std::optional<int> AsInt() const;
    std::optional<int64_t> AsInt64() const;
    std::optional<std::string_view> AsString() const;

    // Range-for over the elements of an array (nothing for anything else).
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonValue;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonValue;
        Iterator() = default;
        JsonValue operator*() const;
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++index_;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.array_ == b.array_ && a.index_ == b.index_;
        }

      private:
        friend class JsonValue;
        Iterator(const void* array, size_t index) : array_(array), index_(index) {}
        const void* array_ = nullptr;
        size_t index_ = 0;
    };
    Iterator begin() const { return Iterator(handle_, 0); }
    Iterator end() const { return Iterator(handle_, IsArray() ? Size() : 0); }

  private:
    friend class JsonDocument;
    explicit JsonValue(const void* handle) : handle_(handle) {}
    const void* handle_ = nullptr;  // the parser's value
};

inline JsonValue JsonValue::Iterator::operator*() const {
    return JsonValue(array_).At(index_);
}

class JsonDocument {
  public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    // Text nested deeper than JsonText::kMaxNesting is refused like a syntax error.
    static JsonDocument Parse(std::string_view text);

    bool Ok() const { return error_.empty(); }
    // "line 3, column 7: <what is wrong>"; empty when parsing succeeded.
    const std::string& Error() const { return error_; }
    // The line of the error (1-based), 0 when there is none.
    int ErrorLine() const { return errorLine_; }
    // The top-level value; missing when parsing failed.
    JsonValue Root() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    int errorLine_ = 0;
};

}  // namespace lm
