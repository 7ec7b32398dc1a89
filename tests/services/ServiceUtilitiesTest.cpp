// The services' small pieces: the numbered log view, colours from hex text, the delayed
// enabler, the settings record, and the rating prompt with its store and privacy links.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "platform/headless/UrlRecorder.h"
#include "services/AdMediationFixture.h"
#include "services/ColorUtils.h"
#include "services/PX.h"
#include "services/PXComponentEnabler.h"
#include "services/PXGame.h"

namespace landmark::testing {
namespace {

TEST(ColorUtils, PrefixesAreDroppedAndBadDigitsGiveNoColour) {
    // Each pair of digits is divided by 255 and alpha is 1, so 12, ab and ef stand for 18/255,
    // 171/255 and 239/255.
    const lm::Color teal(0x12 / 255.0f, 0xab / 255.0f, 0xef / 255.0f, 1);
    // One # and after it one 0x may lead the digits. "#0x12abef" loses both, while "0x0x12abef"
    // keeps its second 0x, and the x among the next six characters is no hex digit.
    struct Case {
        const char* text;
        std::optional<lm::Color> colour;
    } cases[] = {
        {"12abef", teal},        {"#12abef", teal},
        {"0x12ABEF", teal},      {"#0x12abef", teal},
        {"12abef99", teal},  // what follows the sixth digit is ignored
        {"12abe", std::nullopt}, {"#12abeg", std::nullopt},
        {"", std::nullopt},      {"0x0x12abef", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorUtils::ParseColor(c.text), c.colour);
    }
}

class ServiceUtilitiesTest : public AdMediationTest {
  protected:
    // The cast is unchecked, so it holds only while the fixture's engine is built with a
    // UrlRecorder as its opener.
    lm::UrlRecorder& urls() { return static_cast<lm::UrlRecorder&>(*engine->services().urlOpener); }
};

TEST_F(ServiceUtilitiesTest, TheLogViewNumbersItsLinesWhenThereIsOne) {
    PX::Log("before the view");  // no view: only the debug log, and no number is used
    // Nothing hands this text to PX::Log, which has to find it in the scene by itself.
    lm::GameObject* view = engine->scene().CreateObject("PXLogScrollView");
    lm::GameObject* viewport = engine->scene().CreateObject("Viewport", view);
    lm::Text* text = engine->scene().CreateObject("Text_Log", viewport)->AddComponent<lm::Text>();
    PX::Log("first");
    PX::Log("second");
    const std::string separator = "\n----------------------------------\n";
    EXPECT_EQ(text->text, separator + "1 - first" + separator + "2 - second");
    // With the two lines above this makes kMaxViewLines + 7 numbered lines, so seven have to go
    // and the last number is kMaxViewLines + 7.
    for (int i = 0; i < PX::kMaxViewLines + 5; ++i) PX::Log("line");
    size_t blocks = 0;
    // The separator stands in front of every entry, the first included, so counting separators
    // counts entries.
    for (size_t at = text->text.find(separator); at != std::string::npos;
         at = text->text.find(separator, at + 1))
        ++blocks;
    EXPECT_EQ(blocks, static_cast<size_t>(PX::kMaxViewLines)) << "the oldest lines drop off";
    EXPECT_TRUE(text->text.ends_with(separator + std::to_string(PX::kMaxViewLines + 7) + " - line"))
        << "numbering goes on";
}

TEST_F(ServiceUtilitiesTest, TheEnablerCountsGameSecondsWithinTheMinute) {
    // The switch is expected half a second before the delay is up: a delay of 3 is still off at
    // 2.48 s and on at 2.52 s. A delay of 61 lies past the minute and never fires.
    struct Case {
        float delay;
        double enabledBy;  // game seconds; < 0: never within two minutes
    } cases[] = {{0, 0.02}, {3, 2.52}, {60, 59.52}, {61, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        lm::GameObject* o = engine->scene().CreateObject("Enabler");
        auto* target = o->AddComponent<PXComponentEnabler>();  // any component will do
        // The target starts switched off, and its own component list is empty, so only the second
        // enabler can turn it on.
        target->SetEnabled(false);
        auto* enabler = o->AddComponent<PXComponentEnabler>();
        enabler->delay = c.delay;
        enabler->components.push_back(target);
        const double start = engine->time().time;
        if (c.enabledBy < 0) {
            // Twice the minute leaves room for a count that wrongly ran on past 60.
            Seconds(120);
            EXPECT_FALSE(target->enabled());
        } else {
            Seconds(c.enabledBy - 0.04);
            // A delay of 0 may switch the target on in the very first frame, so the "not yet" half
            // is checked for positive delays only.
            EXPECT_FALSE(target->enabled() && c.delay > 0) << engine->time().time - start;
            Seconds(0.04);
            EXPECT_TRUE(target->enabled()) << engine->time().time - start;
        }
        engine->scene().Destroy(o);
    }
}

TEST_F(ServiceUtilitiesTest, TheSettingsRecordWritesItsDefaultsAtTheFirstRead) {
    // The store is emptied before Instance() is called, so the values read below can only be
    // defaults.
    engine->prefs().DeleteAll();
    PXGame& record = PXGame::Instance();
    EXPECT_EQ(engine->prefs().GetInt("prefsSet", 0), 1);
    EXPECT_TRUE(record.soundEnabled());
    EXPECT_FALSE(record.rateClicked());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine->prefs().GetInt("rateClicked", -1), 0);
    engine->prefs().SetInt("rateClicked", 2);
    EXPECT_FALSE(record.rateClicked()) << "only a stored 1 reads true";
}

TEST_F(ServiceUtilitiesTest, RateControlledPromptsOpenTheStoreEveryTenthTime) {
    for (int call = 1; call <= 20; ++call) {
        px->RateGame(true);
        const bool opened = !urls().Opened().empty();
        EXPECT_EQ(opened, call % 10 == 0) << call;
        // The recorder is emptied after each call, so that opened speaks of this call alone.
        urls().Clear();
    }
    // Without rate control the count plays no part: this is the first call after the twentieth,
    // and the store still opens.
    px->RateGame(false);
    EXPECT_EQ(urls().Opened(),
              std::vector<std::string>{"market://details?id=com.example.landmarks"});
    urls().Clear();
    PXGame::Instance().setRateClicked(true);
    for (int call = 1; call <= 10; ++call) px->RateGame(true);
    EXPECT_TRUE(urls().Opened().empty()) << "a player who rated is not asked again";
    EXPECT_EQ(px->rateCounter(), 0) << "the tenth call was counted";
    px->androidTarget = PXUtilities::AndroidTarget::Amazon;
    // The player is still marked as having rated, yet a call without rate control opens the store,
    // now with the other target's link.
    px->RateGame(false);
    EXPECT_EQ(urls().Opened(),
              std::vector<std::string>{"amzn://apps/android?p=com.example.landmarks"});
}

TEST_F(ServiceUtilitiesTest, ThePrivacyLinkOpensOnlyForAKnownPublisherKey) {
    px->Button_PrivacyPolicyLinkClicked();
    EXPECT_EQ(urls().Opened(),
              std::vector<std::string>{"https://landmarkmerge.example.com/privacy"});
    urls().Clear();
    // Capital letters and a trailing space are each enough to be refused, so the key is compared
    // as it stands.
    for (const char* domain : {"", "LandmarkStudio", "landmarkstudio "}) {
        px->domain = domain;
        px->Button_PrivacyPolicyLinkClicked();
        EXPECT_TRUE(urls().Opened().empty()) << "'" << domain << "'";
    }
}

TEST_F(ServiceUtilitiesTest, TheFirstRunAsksForConsentWithGameTimeStandingStill) {
    Build(std::nullopt);
    EXPECT_TRUE(px->consentPopUpPortrait->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0);
    Seconds(10);
    EXPECT_FALSE(px->adNetworkStarted()) << "nothing starts before the answer";
    EXPECT_TRUE(analytics().Events().empty());
    px->ConsentReceived(true);
    EXPECT_FALSE(px->consentPopUpPortrait->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_EQ(engine->prefs().GetInt("USERCONSENT", -1), 1);
    Seconds(6.1);
    EXPECT_TRUE(px->adNetworkStarted()) << "6 s after the answer, with no wait before";
    // A game reset wipes the store; the answer stays for good.
    engine->prefs().DeleteAll();
    // Nothing else runs between the wipe and the check below, so it is this read that puts the
    // answer back into the store.
    EXPECT_TRUE(PXUtilities::USERCONSENT());
    EXPECT_EQ(engine->prefs().GetInt("USERCONSENT", -1), 1);
}

}  // namespace
}  // namespace landmark::testing
