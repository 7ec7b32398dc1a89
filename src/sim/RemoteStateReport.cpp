/*
 * Build() gathers the report from the PXUtilities singleton through a const pointer, and null as
 * the whole result means that no instance exists. Values that may be unset are tested before they
 * are read and become JSON null, so a reader finds the same top-level keys in each non-null
 * report.
 */
#include "sim/RemoteStateReport.h"

#include "platform/json/Json.h"

#include "services/BasicAdNetwork.h"
#include "services/PXUtilities.h"

namespace landmark {
namespace {

using json = lm::Json;

// An unset list gives null but a set, empty one gives [], so the two stay distinct in the reply.
// Entries are dereferenced and must not be null.
json Names(const std::optional<PXUtilities::AdapterList>& list) {
    if (!list) return nullptr;
    json names = json::array();
    for (const BasicAdNetwork* a : *list) names.push_back(a->NetworkName());
    return names;
}

}  // namespace

json RemoteStateReport::Build() {
    const PXUtilities* px = PXUtilities::Instance;
    if (!px) return nullptr;
    json remote;
    const PXUtilities::RemoteStatus& status = px->remoteStatus();
    remote["requested"] = status.requested;
    remote["answered"] = status.answered;
    remote["appliedBeforeStart"] = status.appliedBeforeStart;
    remote["interstitialPriorities"] = Names(px->interstitialImplementsPrioritized());
    remote["videoPriorities"] = Names(px->videoAdImplementsPrioritized());
    remote["bannerNetwork"] =
        px->bannerNetwork() ? json(px->bannerNetwork()->NetworkName()) : json(nullptr);
    remote["testDevices"] = px->admobTestIds() ? json(*px->admobTestIds()) : json(nullptr);
    // Having no game list and having an empty one both report null; this test is what makes
    // front() valid below.
    if (!px->Games || px->Games->empty()) {
        remote["promo"] = nullptr;
    } else {
        remote["promo"] = {
            {"type", PXUtilities::CrossPromoAdTypeName(px->fetchedGameCrossPromoAdType())},
            {"shown", px->crossPromoShown()},
            {"bundle", px->Games->front().Bundle},
            {"consistent", px->localIsConsistent()}};
    }
    return remote;
}

}  // namespace landmark
