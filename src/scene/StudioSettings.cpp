/*
 * Turns the studio's JSON file into a Result that holds the settings and a list of problems. Load
 * reads the file and passes its text to Parse, which handles the three sections one after another.
 * A bad field does not stop Parse: it notes the problem, leaves that setting empty and goes on. A
 * file that is too large, cannot be parsed or is not an object ends it at once. Neither function
 * logs; the caller receives the problems.
 */
#include "scene/StudioSettings.h"

#include <fstream>
#include <sstream>

#include "platform/JsonValue.h"
#include "platform/UrlOpener.h"
#include "ui/SettingsManager.h"

namespace landmark {
namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxWordBytes = 64;

// Writes into the Result it refers to, so it must not outlive that Result.
struct Reader {
    StudioSettings::Result& out;
    void Problem(const std::string& field, const std::string& what) {
        out.problems.push_back(std::string(StudioSettings::kFileName) + ": " + field + ": " + what);
    }
};

// An absent name gives an empty address and no problem; a value of the wrong kind or form gives an
// empty address and notes one.
std::string ReadPage(Reader& r, lm::JsonValue pages, const char* name) {
    const lm::JsonValue v = pages[name];
    if (v.IsMissing()) return {};
    const auto text = v.AsString();
    const std::string field = std::string("socialPages.") + name;
    if (!text) {
        r.Problem(field, std::string("is ") + v.KindName() + ", not a text");
        return {};
    }
    if (text->rfind("https://", 0) != 0 || !lm::UrlOpener::IsOpenableUrl(*text)) {
        r.Problem(field, "is not an https address without spaces");
        return {};
    }
    return std::string(*text);
}

std::optional<std::string> ReadWord(Reader& r, lm::JsonValue words, const char* name) {
    const lm::JsonValue v = words[name];
    if (v.IsMissing()) return std::nullopt;
    const auto text = v.AsString();
    const std::string field = std::string("reminderWords.") + name;
    // The limit counts bytes, not characters: a letter that takes two bytes in UTF-8 fits 32
    // times.
    if (!text || text->empty() || text->size() > kMaxWordBytes) {
        r.Problem(field, "is not a text of 1 to " + std::to_string(kMaxWordBytes) + " bytes");
        return std::nullopt;
    }
    return std::string(*text);
}

}  // namespace

StudioSettings::Result StudioSettings::Parse(std::string_view text) {
    Result result;
    Reader r{result};
    if (text.size() > kMaxFileBytes) {
        r.Problem("(file)", "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return result;
    }
    const lm::JsonDocument doc = lm::JsonDocument::Parse(text);
    if (!doc.Ok()) {
        r.Problem("(file)", doc.Error());
        return result;
    }
    const lm::JsonValue root = doc.Root();
    if (!root.IsObject()) {
        r.Problem("(file)", "is not a JSON object");
        return result;
    }
    StudioSettings& s = result.settings;

    const lm::JsonValue pages = root["socialPages"];
    if (!pages.IsObject()) {
        r.Problem("socialPages", "is missing or not an object; the social buttons open nothing");
    } else {
        s.facebookPageUrl = ReadPage(r, pages, "facebookPageUrl");
        s.twitterPageUrl = ReadPage(r, pages, "twitterPageUrl");
        // A name is accepted if SettingsManager can make a profile address from it, so the rule
        // for valid names is kept in one place.
        const lm::JsonValue account = pages["instagramAccount"];
        if (const auto name = account.AsString();
            name && !SettingsManager::InstagramProfileUrl(std::string(*name)).empty())
            s.instagramAccount = std::string(*name);
        else if (!account.IsMissing())
            r.Problem("socialPages.instagramAccount",
                      "is not an account name (1 to 30 letters, digits, '.' or '_')");
    }

    const lm::JsonValue counts = root["secretGrantAccessCounts"];
    if (!counts.IsMissing()) {
        static constexpr const char* kCorners[4] = {"topLeft", "topRight", "bottomLeft",
                                                    "bottomRight"};
        // The four counts are taken together or not at all. With 3 for topLeft and 32 for topRight
        // the loop stops at the second corner, notes one problem and leaves accessCounts unset. A
        // missing corner counts as a bad one, while a missing section is passed over without a
        // problem.
        std::array<int32_t, 4> values{};
        bool ok = counts.IsObject();
        if (!ok) r.Problem("secretGrantAccessCounts", "is not an object");
        for (int i = 0; ok && i < 4; ++i) {
            const std::optional<int> v = counts[kCorners[i]].AsInt();
            if (!v || *v < 1 || *v > kMaxAccessCount) {
                r.Problem(std::string("secretGrantAccessCounts.") + kCorners[i],
                          "is not a whole number from 1 to " + std::to_string(kMaxAccessCount) +
                              "; the grant is closed");
                ok = false;
            } else {
                values[static_cast<size_t>(i)] = *v;
            }
        }
        if (ok) s.accessCounts = values;
    }

    const lm::JsonValue words = root["reminderWords"];
    if (words.IsObject()) {
        s.themeText = ReadWord(r, words, "THEME_TEXT");
        s.currencyText = ReadWord(r, words, "CURRENCY_TEXT");
        s.landText = ReadWord(r, words, "LAND_TEXT");
        s.boxText = ReadWord(r, words, "BOX_TEXT");
    } else if (!words.IsMissing()) {
        r.Problem("reminderWords", "is not an object; the default words are used");
    }
    return result;
}

// A file that cannot be opened gives default settings and one problem, so callers treat it like a
// malformed one.
StudioSettings::Result StudioSettings::Load(const std::string& dataDir) {
    std::ifstream in(dataDir + "/" + kFileName, std::ios::binary);
    if (!in) {
        Result result;
        result.problems.push_back(std::string(kFileName) + ": cannot be read from " + dataDir);
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace landmark
