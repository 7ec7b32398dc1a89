/*
 * Ties an adapter's lifetime to the mediator's list and gives adapters shared access to the ad
 * SDKs, event clean-up and analytics. Each lookup is made afresh and may give null, in which case
 * the callers here do nothing.
 */
#include "services/BasicAdNetwork.h"

#include "platform/Engine.h"
#include "services/PXMediation.h"
#include "services/PXUtilities.h"

namespace landmark {

PXMediation* BasicAdNetwork::mediator() const {
    PXUtilities* services = GetComponent<PXUtilities>();
    return services ? &services->mediation() : nullptr;
}

void BasicAdNetwork::Awake() {
    if (PXMediation* m = mediator()) m->Register(this);
}

void BasicAdNetwork::OnDestroy() {
    if (PXMediation* m = mediator()) m->Unregister(this);
}

lm::AdNetworks* BasicAdNetwork::Sdks() {
    lm::Engine* engine = lm::Engine::TryGet();
    return engine ? engine->services().ads.get() : nullptr;
}

void BasicAdNetwork::UnsubscribeAll() {
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
    // Emptying the list makes subscribed() false again and keeps a second call from removing
    // listeners twice.
    unsubscribers_.clear();
}

void BasicAdNetwork::SendAdEvent(const char* network, const char* kind, const char* state) {
    if (PXUtilities* px = PXUtilities::Instance) px->LogEvent(network, kind, state);
}

}  // namespace landmark
