// Reads arbitrary bytes as JSON the three ways the readers do (sorted, in document order, and
// as a data loader's document): no crash, no sanitizer report; the ways agree on what is JSON,
// nothing read nests past the limit, and what is read is written back and read again as the
// same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/JsonValue.h"
#include "platform/json/Json.h"

namespace {

int Depth(const lm::Json& value) {
    int deepest = 0;
    if (value.is_structured())
        for (const lm::Json& child : value) deepest = std::max(deepest, Depth(child));
    return value.is_structured() ? deepest + 1 : 0;
}

// Every member and element through the loaders' view, as a loader walks a file.
size_t Walk(const lm::JsonValue& value) {
    size_t seen = 1;
    for (const auto& [key, member] : value.Members()) seen += key.size() + Walk(member);
    for (const lm::JsonValue element : value) seen += Walk(element);
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lm::JsonParsed<lm::Json> sorted = lm::JsonText::Parse(text);
    const lm::JsonParsed<lm::OrderedJson> ordered = lm::JsonText::ParseOrdered(text);
    const lm::JsonDocument document = lm::JsonDocument::Parse(text);
    if (sorted.ok() != ordered.ok() || sorted.ok() != document.Ok()) std::abort();
    if (sorted.tooDeep != ordered.tooDeep) std::abort();
    if (!sorted.ok()) return 0;
    if (Depth(sorted.value) > lm::JsonText::kMaxNesting) std::abort();
    const std::string written =
        sorted.value.dump(-1, ' ', false, lm::Json::error_handler_t::replace);
    const lm::JsonParsed<lm::Json> again = lm::JsonText::Parse(written);
    if (!again.ok()) std::abort();
    if (again.value.dump(-1, ' ', false, lm::Json::error_handler_t::replace) != written)
        std::abort();
    if (Walk(document.Root()) == 0) std::abort();
    return 0;
}
