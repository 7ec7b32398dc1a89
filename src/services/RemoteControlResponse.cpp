/*
 * Turns the remote control's XML into a plain value that the caller applies. Read takes the
 * elements in a fixed order and returns at the first required one that is missing or malformed,
 * with the reason in error. What was read before stays in the result, and stage tells how far it
 * got. SplitTokens and ParseInt do the text work and keep no state.
 */
#include "services/RemoteControlResponse.h"

#include <cctype>
#include <cstdint>

#include "platform/XmlDocument.h"

namespace landmark {

// Empty parts are kept and blanks are not trimmed: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty token.
std::vector<std::string> RemoteControlResponse::SplitTokens(std::string_view text) {
    std::vector<std::string> tokens;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // At the last token comma is npos, and the oversized count is cut to the end of the text
        // by substr.
        tokens.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return tokens;
}

// Accepts blanks around the number and one sign: " -12 " gives -12, while "", "+" and "12a" give
// nothing.
std::optional<int> RemoteControlResponse::ParseInt(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through, because with a minus sign it is the smallest int; the range
        // check below refuses it without one. Stopping here also keeps a long digit string from
        // overflowing value.
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int>(value);
}

RemoteControlResponse RemoteControlResponse::Read(std::string_view xml) {
    RemoteControlResponse r;
    const lm::XmlDocument doc = lm::XmlDocument::Parse(xml);
    if (!doc.Ok()) {
        r.error = "not XML: " + doc.Error();
        return r;
    }
    const lm::XmlNode root = doc.Root();
    if (!root || root.Name() != "AdNetwork") {
        r.error = "the root element is not AdNetwork";
        return r;
    }
    auto text = [&](std::string_view name) -> std::optional<std::string> {
        const lm::XmlNode node = root.Child(name);
        if (!node) return std::nullopt;
        return node.InnerText();
    };
    auto missing = [&](std::string_view name) { r.error = "no " + std::string(name); };

    // Set before the optional lists are read, so they count even if the rate turns out to be
    // missing.
    r.stage = Stage::TestDevices;
    if (auto devices = text("AdmobTestDevices")) r.testDevices = SplitTokens(*devices);
    if (auto banner = text("bannerPriorityPattern")) r.bannerPattern = SplitTokens(*banner);
    const auto rateText = text("interstitialRateGameOver");
    if (!rateText) {
        missing("interstitialRateGameOver");
        return r;
    }
    const auto rate = ParseInt(*rateText);
    if (!rate) {
        r.error = "interstitialRateGameOver is not an integer";
        return r;
    }
    r.interstitialRate = *rate;
    r.stage = Stage::Priorities;
    if (auto p = text("interstitialPriorityPattern")) {
        r.interstitialPattern = SplitTokens(*p);
        r.interstitialPatternText = *p;
    }
    if (auto p = text("videoPriorityPattern")) {
        r.videoPattern = SplitTokens(*p);
        r.videoPatternText = *p;
    }
    const auto show = text("showCrossPromo");
    if (!show) {
        missing("showCrossPromo");
        return r;
    }
    // Any text other than exactly "1" means no promotion, and the answer is still complete.
    if (*show == "1") {
        Promotion p;
        for (auto [name, field] :
             {std::pair{"crossPromoAdType", &p.adType}, std::pair{"crossPromoGameName", &p.name},
              std::pair{"crossPromoGameBundle", &p.bundle},
              std::pair{"crossPromoGameIOSID", &p.iosId}}) {
            auto value = text(name);
            if (!value) {
                missing(name);
                return r;
            }
            *field = std::move(*value);
        }
        const auto consistentText = text("isConsistent");
        const auto consistent = consistentText ? ParseInt(*consistentText) : std::nullopt;
        if (!consistent) {
            r.error = consistentText ? "isConsistent is not an integer" : "no isConsistent";
            return r;
        }
        p.consistent = *consistent == 1;
        // Stored before the file names are read: if one is missing, the caller still gets the
        // consistency flag, with complete not yet set.
        r.promotion = p;
        auto image = text("crossPromoBannerImageName");
        if (!image) {
            missing("crossPromoBannerImageName");
            return r;
        }
        auto video = text("promoVideoName");
        if (!video) {
            missing("promoVideoName");
            return r;
        }
        r.promotion->imageName = std::move(*image);
        r.promotion->videoName = std::move(*video);
        r.promotion->complete = true;
    }
    r.stage = Stage::Complete;
    return r;
}

}  // namespace landmark
