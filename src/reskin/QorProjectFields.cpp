/*
 * Gives text access to a project's scalar fields by name, so callers can list, check, read and
 * write them without naming the C++ members. One table pairs each field name and kind with a
 * pointer to the member holding it, and the listing, lookup, Get and Set all go through that
 * table. Set finds the entry, checks the text against the entry's kind, then stores it through the
 * member pointer; Get takes the same path back to text. The lists of a project (items, sounds,
 * achievements, languages) and playerType have no entry, so they can't be reached here.
 */
#include "reskin/QorProjectFields.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <variant>

#include "reskin/QorCommons.h"

namespace landmark {
namespace {

using Optional = std::optional<std::string> QorProject::*;
using Plain = std::string QorProject::*;
using Flag = bool QorProject::*;
using Number = int32_t QorProject::*;
using Member = std::variant<Optional, Plain, Flag, Number>;

// The kind decides which text is accepted and the member's type decides how it is stored, so the
// two must agree: Boolean goes with a bool and Integer with an int32_t. Size and Colour values are
// stored as text, so they go with string members.
struct Entry {
    QorProjectFields::Field field;
    Member member;
};

// Built on the first call and never changed afterwards, which is why pointers to its elements stay
// valid for later callers.
const std::vector<Entry>& Entries() {
    using K = QorProjectFields::Kind;
    using P = QorProject;
    // The order here is the order All() reports. Names are matched exactly, including case, and
    // need not equal the member's name: "font" reaches fontPath.
    static const std::vector<Entry> entries = {
        {{"name", K::Text}, &P::name},
        {{"gameType", K::Integer}, &P::gameType},
        {{"templatePath", K::Text}, &P::templatePath},
        {{"sourcePath", K::Text}, &P::sourcePath},
        {{"font", K::Text}, &P::fontPath},
        {{"fontSize", K::Size}, &P::fontSize},
        {{"tileSpacing", K::Size}, &P::tileSpacing},
        {{"iconPath", K::Text}, &P::iconPath},
        {{"landTitle", K::Text}, &P::landTitle},
        {{"itemTitle", K::Text}, &P::itemTitle},
        {{"boxTitle", K::Text}, &P::boxTitle},
        {{"currencyTitle", K::Text}, &P::currencyTitle},
        {{"showItemInformation", K::Boolean}, &P::showItemInformation},
        {{"isItemSoundEnabled", K::Boolean}, &P::isItemSoundEnabled},
        {{"isMusicEnabled", K::Boolean}, &P::isMusicEnabled},
        {{"gameBundle", K::Text}, &P::gameBundle},
        {{"gameDomain", K::Integer}, &P::gameDomain},
        {{"gameDomainString", K::Text}, &P::gameDomainString},
        {{"gameIOSID", K::Text}, &P::gameIOSID},
        {{"flurryIDAndroid", K::Text}, &P::flurryIDAndroid},
        {{"flurryIDIOS", K::Text}, &P::flurryIDIOS},
        {{"admobAppIDAndroid", K::Text}, &P::admobAppIDAndroid},
        {{"admobBannerIDAndroid", K::Text}, &P::admobBannerIDAndroid},
        {{"admobInterstitialIDAndroid", K::Text}, &P::admobInterstitialIDAndroid},
        {{"admobRewardedVideoIDAndroid", K::Text}, &P::admobRewardedVideoIDAndroid},
        {{"admobAppIDIOS", K::Text}, &P::admobAppIDIOS},
        {{"admobBannerIDIOS", K::Text}, &P::admobBannerIDIOS},
        {{"admobInterstitialIDIOS", K::Text}, &P::admobInterstitialIDIOS},
        {{"admobRewardedVideoIDIOS", K::Text}, &P::admobRewardedVideoIDIOS},
        {{"chartboostAppIDAndroid", K::Text}, &P::chartboostAppIDAndroid},
        {{"chartboostAppSignatureAndroid", K::Text}, &P::chartboostAppSignatureAndroid},
        {{"chartboostAppIDIOS", K::Text}, &P::chartboostAppIDIOS},
        {{"chartboostAppSignatureIOS", K::Text}, &P::chartboostAppSignatureIOS},
        {{"adcolonyAppIDAndroid", K::Text}, &P::adcolonyAppIDAndroid},
        {{"adcolonyInterstitialIDAndroid", K::Text}, &P::adcolonyInterstitialIDAndroid},
        {{"AdcolonyRewardedVideoIDAndroid", K::Text}, &P::AdcolonyRewardedVideoIDAndroid},
        {{"adcolonyAppIDIOS", K::Text}, &P::adcolonyAppIDIOS},
        {{"adcolonyInterstitialIDIOS", K::Text}, &P::adcolonyInterstitialIDIOS},
        {{"AdcolonyRewardedVideoIDIOS", K::Text}, &P::AdcolonyRewardedVideoIDIOS},
        {{"engineIDAndroid", K::Text}, &P::engineIDAndroid},
        {{"engineIDIOS", K::Text}, &P::engineIDIOS},
        {{"applovinSdkKey", K::Text}, &P::applovinSdkKey},
        {{"facebookAppId", K::Text}, &P::facebookAppId},
        {{"vungleAndroidID", K::Text}, &P::vungleAndroidID},
        {{"vungleAndroidRewardedP", K::Text}, &P::vungleAndroidRewardedP},
        {{"vungleAndroidInterstitialP", K::Text}, &P::vungleAndroidInterstitialP},
        {{"vungleIOSID", K::Text}, &P::vungleIOSID},
        {{"vungleIOSRewardedP", K::Text}, &P::vungleIOSRewardedP},
        {{"vungleIOSInterstitialP", K::Text}, &P::vungleIOSInterstitialP},
        {{"ironSourceAppKeyAndroid", K::Text}, &P::ironSourceAppKeyAndroid},
        {{"ironSourceAppKeyIOS", K::Text}, &P::ironSourceAppKeyIOS},
        {{"chartboostAppIDAmazon", K::Text}, &P::chartboostAppIDAmazon},
        {{"chartboostAppSignatureAmazon", K::Text}, &P::chartboostAppSignatureAmazon},
        {{"adColonyAppIDAmazon", K::Text}, &P::adColonyAppIDAmazon},
        {{"adColonyInterstitialIDAmazon", K::Text}, &P::adColonyInterstitialIDAmazon},
        {{"adColonyRewardedVideoIDAmazon", K::Text}, &P::adColonyRewardedVideoIDAmazon},
        {{"text_default", K::Colour}, &P::text_default},
        {{"text_store", K::Colour}, &P::text_store},
        {{"text_title", K::Colour}, &P::text_title},
        {{"text_focus", K::Colour}, &P::text_focus},
        {{"text_itemTitle", K::Colour}, &P::text_itemTitle},
        {{"text_button", K::Colour}, &P::text_button},
        {{"text_dull", K::Colour}, &P::text_dull},
        {{"text_positive", K::Colour}, &P::text_positive},
        {{"text_progressBar", K::Colour}, &P::text_progressBar},
        {{"text_light", K::Colour}, &P::text_light},
        {{"text_2x", K::Colour}, &P::text_2x},
        {{"text_4x", K::Colour}, &P::text_4x},
    };
    return entries;
}

// A linear search in which the first match wins, so a second entry with the same name would never
// be reached.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.field.name == name) return &e;
    return nullptr;
}

// Decimal only. The whole text must be consumed, so "12x" fails, but strtoll skips leading white
// space and takes a sign, so " 12" and "+12" both give 12.
std::optional<int32_t> ParseInt(std::string_view text) {
    const std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an ERANGE left by an earlier call
    // would otherwise reject a good number.
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    // Empty text needs its own test, because there the end pointer equals the end of the string
    // although nothing was read. The range test catches values that fit a long long but not an
    // int32_t, such as 2147483648.
    if (s.empty() || end != begin + s.size() || errno == ERANGE ||
        v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

}  // namespace

// Copies the fields out of the table once, leaving the member pointers private to this file.
const std::vector<QorProjectFields::Field>& QorProjectFields::All() {
    static const std::vector<Field> fields = [] {
        std::vector<Field> out;
        for (const Entry& e : Entries()) out.push_back(e.field);
        return out;
    }();
    return fields;
}

// The result points into the table, not into the vector All() returns, so compare fields by name
// rather than by address.
const QorProjectFields::Field* QorProjectFields::Find(std::string_view name) {
    const Entry* e = FindEntry(name);
    return e ? &e->field : nullptr;
}

std::string_view QorProjectFields::KindName(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return "text";
        case Kind::Boolean:
            return "boolean (true or false)";
        case Kind::Integer:
            return "whole number";
        case Kind::Colour:
            return "colour (#RGB, #RGBA, #RRGGBB or #RRGGBBAA)";
        case Kind::Size:
            return "size (a whole number)";
    }
    // Reached only by a value outside the cases above.
    return "text";
}

// An empty result means the value is accepted. Text takes anything, including an empty string.
std::string QorProjectFields::CheckValue(Kind kind, std::string_view value) {
    switch (kind) {
        case Kind::Text:
            return {};
        case Kind::Boolean:
            return value == "true" || value == "false" ? "" : "expected true or false";
        case Kind::Integer:
        case Kind::Size:
            return ParseInt(value) ? "" : "expected a whole number";
        case Kind::Colour: {
            std::string colour(value);
            // The hash sign is optional on input, so "EC7700" is checked as "#EC7700". Set adds it
            // by the same test, so what is stored is what was checked.
            if (colour.find('#') == std::string::npos) colour.insert(colour.begin(), '#');
            return QorCommons::ParseHtmlColor(colour)
                       ? ""
                       : "expected a colour such as #EC7700 (#RGB, #RGBA, #RRGGBB, #RRGGBBAA)";
        }
    }
    return {};
}

// Nothing is returned both for an unknown name and for an optional field that is unset; Find tells
// the two apart. Plain string fields always give a value, possibly empty.
std::optional<std::string> QorProjectFields::Get(const QorProject& project, std::string_view name) {
    const Entry* e = FindEntry(name);
    if (!e) return std::nullopt;
    // One overload per member type: a new type in the variant won't compile until this visitor and
    // the one in Set handle it.
    struct Visitor {
        const QorProject& p;
        std::optional<std::string> operator()(Optional m) const { return p.*m; }
        std::optional<std::string> operator()(Plain m) const { return p.*m; }
        std::optional<std::string> operator()(Flag m) const {
            return std::string(p.*m ? "True" : "False");
        }
        std::optional<std::string> operator()(Number m) const { return std::to_string(p.*m); }
    };
    return std::visit(Visitor{project}, e->member);
}

// On failure the project is left untouched and error says why; on success error is emptied.
// Setting an optional field to "" leaves it set to an empty string, not unset.
bool QorProjectFields::Set(QorProject& project, std::string_view name, std::string_view value,
                           std::string& error) {
    const Entry* e = FindEntry(name);
    if (!e) {
        error = "no field named \"" + std::string(name) + "\" (landmark-reskin show lists them)";
        return false;
    }
    error = CheckValue(e->field.kind, value);
    if (!error.empty()) {
        // For example, gameType given "x" yields: gameType is a whole number: expected a whole
        // number, found "x".
        error = std::string(name) + " is a " + std::string(KindName(e->field.kind)) + ": " + error +
                ", found \"" + std::string(value) + "\"";
        return false;
    }
    // Colours are kept with their hash sign.
    std::string text(value);
    if (e->field.kind == Kind::Colour && text.find('#') == std::string::npos)
        text.insert(text.begin(), '#');
    // From here value views the local text, which has to outlive the visit below; the visitor
    // copies the characters into the project.
    value = text;
    struct Visitor {
        QorProject& p;
        std::string_view v;
        void operator()(Optional m) const { p.*m = std::string(v); }
        void operator()(Plain m) const { p.*m = std::string(v); }
        void operator()(Flag m) const { p.*m = v == "true"; }
        // ParseInt can be dereferenced without a test because CheckValue has already parsed the
        // same text for an Integer field. This relies on the table pairing int32_t members with a
        // numeric kind.
        void operator()(Number m) const { p.*m = *ParseInt(v); }
    };
    std::visit(Visitor{project, value}, e->member);
    return true;
}

}  // namespace landmark
