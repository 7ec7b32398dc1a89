/*
 * Builds the ads section from three sources: the preference store for the consent answer, the
 * simulated networks for the ad on screen, and PXUtilities for the queues and the interstitial
 * timing. The first two are filled in before PXUtilities is looked up, so they are reported even
 * while it does not exist.
 */
#include "sim/AdsStateReport.h"

#include "platform/json/Json.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "services/BasicAdNetwork.h"
#include "services/PXUtilities.h"
#include "sim/SimJson.h"
#include "sim/Simulator.h"

namespace landmark {
namespace {

using json = lm::Json;

json Names(const PXUtilities::AdapterList& queue) {
    json list = json::array();
    for (const BasicAdNetwork* a : queue) list.push_back(a->NetworkName());
    return list;
}

}  // namespace

json AdsStateReport::Build(Simulator& sim) {
    json ads;
    lm::PreferenceStore& prefs = sim.engine().prefs();
    // Three answers are possible: true, false, and null while the question has no stored answer.
    ads["consent"] =
        prefs.HasKey("USERCONSENT") ? json(prefs.GetInt("USERCONSENT", 0) == 1) : json(nullptr);
    const lm::AdNetworks::ShownAd* shown = sim.ads().Showing();
    ads["showing"] =
        shown ? json{{"network", shown->network}, {"kind", lm::AdNetworks::KindName(shown->kind)}}
              : json(nullptr);
    const PXUtilities* px = PXUtilities::Instance;
    if (!px) {
        // The fields that need PXUtilities are still written, as nulls, so a reader finds the same
        // keys in both cases.
        for (const char* field : {"started", "interstitialQueue", "videoQueue", "interstitialRate",
                                  "sinceInterstitial"})
            ads[field] = nullptr;
        return ads;
    }
    ads["started"] = px->adNetworkStarted();
    ads["interstitialQueue"] = Names(px->interstitialQueue());
    ads["videoQueue"] = Names(px->videoAdQueue());
    ads["interstitialRate"] = px->interstitialRate();
    ads["sinceInterstitial"] = SimJson::Float(lm::Time::time() - px->timeInterstitialShown());
    return ads;
}

}  // namespace landmark
