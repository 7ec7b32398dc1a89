/*
 * Tells whether the entries of a save have the types the game expects. ReadingOf matches a key
 * against a constant table of literals and permitted tails, and Check runs each entry through it,
 * compares the stored type by Fits and words a message for the first mismatch. A key that matches
 * no family passes. No state is kept between calls, so the result depends on the arguments and the
 * table alone.
 */
#include "scene/SavedGameKeys.h"

#include "platform/Log.h"

namespace landmark {
namespace {

using Reading = SavedGameKeys::Reading;

// What may follow a family's literal in a key; TailFits holds the exact rule for each kind.
enum class Tail {
    None,         // the key is the literal itself
    Name,         // the literal and a record's name
    Id,           // the literal and an item id in decimal
    Achievement,  // the literal, an achievement's name and "Achieved" or "Reported"
};

struct Family {
    std::string_view literal;
    Tail tail;
    Reading reading;
};

// Every key the game stores, with the type it reads it as (writers name the same literals).
constexpr Family kFamilies[] = {
    // The player record, the slots and the catalogue.
    {"playerCoins", Tail::Name, Reading::Float},
    {"playerCoinsMultiplier", Tail::Name, Reading::Int},
    {"currentBoxLevel", Tail::Name, Reading::Int},
    {"highestUnitUnlocked", Tail::Name, Reading::Int},
    {"currentPlayerLevelIndex", Tail::Name, Reading::Int},
    {"playerLevelValue", Tail::Name, Reading::Int},
    {"maxGridSlots", Tail::Name, Reading::Int},
    {"slotType", Tail::Name, Reading::Int},
    {"slotBox", Tail::Name, Reading::String},
    {"boxLevel", Tail::Name, Reading::Int},
    {"slotUnitID", Tail::Name, Reading::Int},
    {"unitStatus", Tail::Id, Reading::Int},
    {"unitPrice", Tail::Id, Reading::Float},
    // Land fills, boosts, time away, the gift box.
    {"TotalFills", Tail::None, Reading::Int},
    {"targetTime2X", Tail::None, Reading::String},
    {"currentTime2X", Tail::None, Reading::String},
    {"welcomeBackReward", Tail::None, Reading::Float},
    {"giftboxTime", Tail::None, Reading::String},
    {"AutoFillTutorialShown", Tail::None, Reading::Presence},
    // Achievements.
    {"ACH_DATA_ITEMSUNLOCKED", Tail::None, Reading::Int},
    {"ACH_DATA_LEVELREACHED", Tail::None, Reading::Int},
    {"ACH_DATA_ITEMSBOUGHT", Tail::None, Reading::Int},
    {"ACH_DATA_MERGES", Tail::None, Reading::Int},
    {"ACH_DATA_TAPS", Tail::None, Reading::Int},
    {"ACH_DATA_CRATESOPENED", Tail::None, Reading::Int},
    {"ACH_DATA_MYSTERIESOPENED", Tail::None, Reading::Int},
    {"isAchievement", Tail::Achievement, Reading::Int},
    // Store, tutorials, settings.
    {"storeItemStatus", Tail::None, Reading::Presence},
    {"TUT_1_COMPLETE", Tail::None, Reading::Presence},
    {"TUT_2_COMPLETE", Tail::None, Reading::Presence},
    {"SOUNDMUTE", Tail::None, Reading::Presence},
    {"MUSICMUTE", Tail::None, Reading::Presence},
    {"LOCALNOTIFICATION", Tail::None, Reading::Int},
    {"VIBRATION", Tail::None, Reading::Int},
    {"SetLocalNotificationOnStart", Tail::None, Reading::Presence},
    {"currentLanguage", Tail::None, Reading::String},
    // Services.
    {"USERCONSENT", Tail::None, Reading::Int},
    {"prefsSet", Tail::None, Reading::Presence},
    {"soundEnabled", Tail::None, Reading::Int},
    {"rateClicked", Tail::None, Reading::Int},
};

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test has to come first: with a shorter text the subtraction would wrap around and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Judges what is left of a key once its literal is cut off. A Name tail takes any text but an
// empty one, so "slotType" alone is not a known key.
bool TailFits(Tail tail, std::string_view rest) {
    switch (tail) {
        case Tail::None:
            return rest.empty();
        case Tail::Name:
            return !rest.empty();
        case Tail::Id:
            // Nine digits at most keep the id within a 32-bit int: 999999999 is below 2147483647,
            // while ten digits could exceed it. Leading zeros pass, a sign does not.
            if (rest.empty() || rest.size() > 9) return false;
            for (char c : rest)
                if (c < '0' || c > '9') return false;
            return true;
        case Tail::Achievement:
            // Both endings are 8 characters long, so asking for more than 8 demands a name before
            // them: "isAchievementAchieved" is refused, "isAchievementFirstAchieved" is accepted.
            return (EndsWith(rest, "Achieved") && rest.size() > 8) ||
                   (EndsWith(rest, "Reported") && rest.size() > 8);
    }
    return false;
}

const char* ReadingName(Reading reading) {
    switch (reading) {
        case Reading::Int:
            return "int";
        case Reading::Float:
            return "float";
        case Reading::String:
            return "string";
        case Reading::Presence:
            return "flag";
    }
    return "";
}

// The match is exact, with no conversion between numbers: an Int stored under a Float key is a
// mismatch.
bool Fits(Reading reading, lm::PrefType type) {
    switch (reading) {
        case Reading::Int:
            return type == lm::PrefType::Int;
        case Reading::Float:
            return type == lm::PrefType::Float;
        case Reading::String:
            return type == lm::PrefType::String;
        case Reading::Presence:
            return true;
    }
    return false;
}

}  // namespace

// For "playerCoinsMultiplierAnn" two families fit: "playerCoins" (11 characters) with the tail
// "MultiplierAnn", and "playerCoinsMultiplier" (21) with the tail "Ann". The longer one wins, so
// the key is read as Int and not as Float, wherever the two stand in the table.
std::optional<SavedGameKeys::Reading> SavedGameKeys::ReadingOf(std::string_view key) {
    // The longest literal decides: "playerCoinsMultiplier…" is no "playerCoins…".
    const Family* best = nullptr;
    for (const Family& f : kFamilies) {
        // substr shortens its count to the key's length, so a key shorter than the literal simply
        // compares unequal. The tail is cut only after the literal matched, which keeps its start
        // within the key.
        if (key.substr(0, f.literal.size()) != f.literal ||
            !TailFits(f.tail, key.substr(f.literal.size())))
            continue;
        if (!best || f.literal.size() > best->literal.size()) best = &f;
    }
    if (!best) return std::nullopt;
    return best->reading;
}

// Stops at the first mismatch, so the message names one key even when several are wrong. The key
// comes from the save itself and goes through Printable before it enters the text.
std::string SavedGameKeys::Check(const std::vector<lm::PreferenceStore::Entry>& entries) {
    for (const lm::PreferenceStore::Entry& e : entries) {
        const std::optional<Reading> reading = ReadingOf(e.key);
        if (reading && !Fits(*reading, e.type))
            return "the key \"" + lm::Log::Printable(e.key, 60) + "\" holds " +
                   (e.type == lm::PrefType::Int ? "an " : "a ") + lm::PrefTypeName(e.type) +
                   " where the game reads " + (*reading == Reading::Int ? "an " : "a ") +
                   ReadingName(*reading);
    }
    return {};
}

}  // namespace landmark
