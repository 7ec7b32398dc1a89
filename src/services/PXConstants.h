/*
 * Fixed words for analytics events: network names, kinds of ad, states, and a few words that join
 * a kind with its state.
 */
#pragma once
// The services layer's analytics words.
namespace landmark {

struct PXConstants {
    // These spellings differ from the adapters' short names ("IronSource" here, "ironsource"
    // there), and std::strcmp tells the two apart, so one cannot stand in for the other in a
    // comparison.
    static constexpr const char* PXADNETWORK = "PXAdNetwork";
    static constexpr const char* CHARTBOOST = "Chartboost";
    static constexpr const char* ADMOB = "Admob";
    static constexpr const char* ENGINE = "Engine";
    static constexpr const char* VUNGLE = "Vungle";
    static constexpr const char* ADCOLONY = "AdColony";
    static constexpr const char* APPLOVIN = "AppLovin";
    static constexpr const char* IRONSOURCE = "IronSource";
    // Kind and state joined in one word; REWARDEDVIDEO and COMPLETED below carry the same two
    // parts separately.
    static constexpr const char* REWARDEDVIDEOCOMPLETED = "RewardedVideoCompleted";
    static constexpr const char* REWARDEDVIDEOSHOWN = "RewardedVideoShown";
    static constexpr const char* CROSSPROMO = "CrossPromo";
    static constexpr const char* RATE = "Rate";
    static constexpr const char* INTERSTITIALTEMPLATEDFETCHED = "InterstitialTemplateFetched";
    // The priority words carry the same texts as the template words.
    static constexpr const char* INTERSTITIALPRIORITYFETCHED = "InterstitialTemplateFetched";
    static constexpr const char* REWARDEDVIDEOTEMPLATEDFETCHED = "RewardedVideoTemplateFetched";
    // With equal texts, an event's word alone cannot tell a priority fetch from a template fetch.
    static constexpr const char* REWARDEDVIDEOPRIORITYFETCHED = "RewardedVideoTemplateFetched";
    // Ends in "Loaded" rather than "Fetched", so the default template's word stays distinct from
    // the one above.
    static constexpr const char* DEFAULTINTERSTITIALTEMPLATEDLOADED =
        "DefaultInterstitialTemplateLoaded";
    static constexpr const char* DEFAULTREWARDEDVIDEOTEMPLATEDLOADED =
        "DefaultRewardedVideoTemplateLoaded";
    // From here to FORCEDREWARDEDVIDEO the words name a kind of ad, the middle part of a network,
    // kind, state event.
    static constexpr const char* BANNER = "Banner";
    static constexpr const char* VIDEO = "Video";
    static constexpr const char* INTERSTITIAL = "Interstitial";
    static constexpr const char* REWARDEDVIDEO = "RewardedVideo";
    static constexpr const char* FORCEDINTERSTITIAL = "ForcedInterstitial";
    static constexpr const char* FORCEDREWARDEDVIDEO = "ForcedRewardedVideo";
    static constexpr const char* BANNERCLICKED = "BannerClicked";
    static constexpr const char* ASKEDTORATE = "AskedToRate";
    static constexpr const char* REQUESTED = "Requested";
    static constexpr const char* LOADED = "Loaded";
    static constexpr const char* FAILED = "Failed";
    static constexpr const char* SHOWN = "Shown";
    static constexpr const char* COMPLETED = "Completed";
    static constexpr const char* SKIPPED = "Skipped";
    static constexpr const char* CLICKED = "Clicked";
    static constexpr const char* WILLING = "Willing";
    static constexpr const char* REMIND = "Remind";
    static constexpr const char* DECLINED = "Declined";
    // The one value written in capitals; code matching the text must use exactly this case.
    static constexpr const char* HIDDEN = "HIDDEN";
};

}  // namespace landmark
