/*
 * Converts a preference store to one JSON document and back. Write collects the store's entries,
 * sorts them and prints them; Read checks the document from the outside in and stops at the first
 * problem. ExportFile and ReadFile put file handling around these two. Read changes no store: it
 * returns a Save, whose StoreEntries() the caller can then hand on.
 */
#include "platform/json/SaveTransfer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <system_error>

#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/json/Json.h"

namespace lm {

namespace {

namespace fs = std::filesystem;
using json = lm::Json;

// The byte limit alone would still allow about 33 million items of two bytes, such as "0,", and
// Read makes a full Entry for each item.
constexpr size_t kMaxKeys = 1000000;

// These names are part of the file format: ReadEntry compares against the same three texts, so a
// change here must be made there too.
const char* TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

// JSON has no number for these special values, so they become texts that ReadEntry turns back.
// Other floats widen to double without loss and return as the same float: 0.1f is written as
// 0.10000000149011612.
json FloatValue(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

// Starts from a new Save, so entries already read before the problem are not returned with the
// error.
SaveTransfer::Save Refused(std::string why) {
    SaveTransfer::Save save;
    save.error = std::move(why);
    return save;
}

std::string Quoted(std::string_view text) {
    return "\"" + Log::Printable(text, 60) + "\"";
}

// One entry of "keys"; the error, or "" with `out` filled.
std::string ReadEntry(const json& item, SaveTransfer::Entry& out) {
    if (!item.is_object()) return "is not an object";
    for (const auto& [name, value] : item.items())
        if (name != "key" && name != "type" && name != "value")
            return "has an unknown field " + Quoted(name);
    // The key is read before type and value so that the later messages can name the entry. After
    // an error `out` may be half filled; Read then drops it with the whole save.
    const auto key = item.find("key");
    const auto type = item.find("type");
    const auto value = item.find("value");
    if (key == item.end() || !key->is_string()) return "has no text \"key\"";
    out.key = key->get<std::string>();
    if (out.key.find('\0') != std::string::npos) return "has a key with a zero byte";
    const std::string where = "(key " + Quoted(out.key) + ")";
    if (type == item.end() || !type->is_string()) return "has no text \"type\" " + where;
    if (value == item.end()) return "has no \"value\" " + where;
    const std::string typeName = type->get<std::string>();
    if (typeName == "int") {
        out.type = PrefType::Int;
        // The JSON form counts, not only the value: 5 is accepted, 5.0 is stored as a floating
        // number and refused.
        if (!value->is_number_integer()) return "holds an int that is not a whole number " + where;
        // An unsigned value is compared as unsigned, since one of 2^63 or more would turn negative
        // as int64_t and seem small enough. So 3000000000 is refused and -2147483648 accepted, and
        // the int64_t read below cannot overflow.
        const bool fits =
            value->is_number_unsigned()
                ? value->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                : value->get<int64_t>() >= INT32_MIN && value->get<int64_t>() <= INT32_MAX;
        if (!fits) return "holds an int beyond 32 bits " + where;
        out.intValue = static_cast<int>(value->get<int64_t>());
    } else if (typeName == "float") {
        out.type = PrefType::Float;
        if (value->is_string()) {
            const std::string special = value->get<std::string>();
            if (special == "NaN")
                out.floatValue = std::numeric_limits<float>::quiet_NaN();
            else if (special == "Infinity" || special == "-Infinity")
                out.floatValue = special[0] == '-' ? -std::numeric_limits<float>::infinity()
                                                   : std::numeric_limits<float>::infinity();
            else
                return "holds a float that is a text " + where;
        } else {
            if (!value->is_number()) return "holds a float that is no number " + where;
            const double v = value->get<double>();
            // Tested before the narrowing cast, which could not keep such a value: 1e39 is
            // refused, while 12.5 passes and 0.1 becomes the nearest float.
            if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
                return "holds a float beyond the range of a float " + where;
            out.floatValue = static_cast<float>(v);
        }
    } else if (typeName == "string") {
        out.type = PrefType::String;
        if (!value->is_string()) return "holds a string that is no text " + where;
        out.stringValue = value->get<std::string>();
    } else {
        return "has the unknown type " + Quoted(typeName) + " " + where;
    }
    return {};
}

}  // namespace

// The result has the order of `entries` and must not outlive this Save or a change to its entries.
// A refused Save gives an empty list.
std::vector<PreferenceStore::Entry> SaveTransfer::Save::StoreEntries() const {
    std::vector<PreferenceStore::Entry> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back({e.key, e.type, e.intValue, e.floatValue, e.stringValue});
    return out;
}

// Builds the whole document in memory. Its objects keep their keys sorted, so "exportedAt" is
// printed first and "keys" last; Read finds fields by name and does not depend on that order. An
// empty store gives an empty "keys" list.
std::string SaveTransfer::Write(const PreferenceStore& store, std::string_view gameVersion,
                                const DateTime& exportedAt) {
    std::vector<json> keys;
    store.ForEach([&](const PreferenceStore::Entry& e) {
        json value;
        switch (e.type) {
            case PrefType::Int:
                value = e.intValue;
                break;
            case PrefType::Float:
                value = FloatValue(e.floatValue);
                break;
            case PrefType::String:
                value = std::string(e.stringValue);
                break;
        }
        // The library takes a brace list of pairs that each start with a text as an object, so
        // this makes one object with three fields.
        keys.push_back({{"key", std::string(e.key)}, {"type", TypeName(e.type)}, {"value", value}});
    });
    // Sorting by the bytes of the key makes the text independent of the order in which the store
    // visits its entries.
    std::sort(keys.begin(), keys.end(), [](const json& a, const json& b) {
        return a["key"].get_ref<const std::string&>() < b["key"].get_ref<const std::string&>();
    });
    json document = {{"format", kFormat},
                     {"formatVersion", kFormatVersion},
                     {"gameVersion", std::string(gameVersion)},
                     {"exportedAt", exportedAt.ToIsoString()},
                     {"keys", std::move(keys)}};
    // Texts from the store are kept byte for byte; bytes that are no UTF-8 are replaced.
    return document.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// The cheap checks come first: size before parsing, and the header fields before the entries. The
// nesting limit is reported in words about saved games, other parse errors in the parser's own.
SaveTransfer::Save SaveTransfer::Read(std::string_view text) {
    if (text.size() > kMaxBytes)
        return Refused("the file is larger than " + std::to_string(kMaxBytes >> 20) + " MB");
    JsonParsed<json> parsed = JsonText::Parse(text);
    if (parsed.tooDeep) return Refused("the file is nested deeper than a saved game is");
    if (!parsed.ok()) return Refused("the file is not JSON (" + parsed.error + ")");
    const json document = std::move(parsed.value);
    if (!document.is_object()) return Refused("the file holds no saved game (not an object)");
    for (const auto& [name, value] : document.items())
        if (name != "format" && name != "formatVersion" && name != "gameVersion" &&
            name != "exportedAt" && name != "keys")
            return Refused("the file has an unknown field " + Quoted(name));
    const auto format = document.find("format");
    // Comparing with a text is also the type check: a number or null is unequal to it.
    if (format == document.end() || *format != kFormat)
        return Refused("the file is no saved game of Landmark Merge (\"format\" is not \"" +
                       std::string(kFormat) + "\")");
    const auto version = document.find("formatVersion");
    // The library treats 1.0 and 1 as equal, so the whole-number test must come before the
    // comparison.
    if (version == document.end() || !version->is_number_integer())
        return Refused("the file has no whole-number \"formatVersion\"");
    if (*version != kFormatVersion)
        return Refused("the file is of format version " + version->dump() +
                       "; this game reads version " + std::to_string(kFormatVersion));
    Save save;
    const auto gameVersion = document.find("gameVersion");
    if (gameVersion == document.end() || !gameVersion->is_string())
        return Refused("the file has no text \"gameVersion\"");
    save.gameVersion = gameVersion->get<std::string>();
    const auto exportedAt = document.find("exportedAt");
    // Stays empty when the field is absent, is no text or does not parse, so one message covers
    // all three.
    std::optional<DateTime> when;
    if (exportedAt != document.end() && exportedAt->is_string())
        when = DateTime::ParseIso(exportedAt->get<std::string>());
    if (!when) return Refused("the file has no \"exportedAt\" date-time (YYYY-MM-DDTHH:MM:SS)");
    save.exportedAt = *when;
    const auto keys = document.find("keys");
    if (keys == document.end() || !keys->is_array())
        return Refused("the file has no \"keys\" list");
    if (keys->size() > kMaxKeys) return Refused("the file has more keys than a saved game has");
    // Sized once, before the loop: `seen` holds views of the keys inside these entries, and
    // growing the vector later would move the strings and leave the views dangling.
    save.entries.resize(keys->size());
    std::set<std::string_view> seen;
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string problem = ReadEntry((*keys)[i], save.entries[i]);
        if (!problem.empty())
            return Refused("entry " + std::to_string(i + 1) + " of \"keys\" " + problem);
        // Runs after ReadEntry has filled the key, and catches the second of two equal keys
        // wherever they stand in the list.
        if (!seen.insert(save.entries[i].key).second)
            return Refused("the key " + Quoted(save.entries[i].key) + " is listed twice");
    }
    return save;
}

// The document is complete in memory before the file is touched.
std::string SaveTransfer::ExportFile(const PreferenceStore& store, const std::string& path,
                                     std::string_view gameVersion, const DateTime& exportedAt) {
    std::string problem;
    if (!DurableFile::Write(path, Write(store, gameVersion, exportedAt), problem))
        return "cannot write " + path + " (" + problem + ")";
    return {};
}

// The size is checked before loading, so an oversized file is not read into memory; Read checks
// the loaded text again, as the file may have changed in between.
SaveTransfer::Save SaveTransfer::ReadFile(const std::string& path) {
    std::error_code ec;
    // With the error code given, a failed lookup returns false instead of throwing, so a folder or
    // a path that cannot be examined gets this message too.
    if (!fs::is_regular_file(path, ec)) return Refused("there is no file " + path);
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return Refused("cannot read " + path + ": " + ec.message());
    if (size > kMaxBytes)
        return Refused("the file is larger than " + std::to_string(kMaxBytes >> 20) + " MB");
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read from the buffer and leave the stream's state alone, so a failed open
    // still shows here, as neither good nor at the end.
    if (!in.good() && !in.eof()) return Refused("cannot read " + path);
    return Read(text);
}

}  // namespace lm
