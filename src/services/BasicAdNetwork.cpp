/*
 * Plumbing shared by the ad adapters: reaching the mediator and the SDKs, dropping SDK listeners,
 * passing on analytics events.
 */
#include "services/BasicAdNetwork.h"

#include "platform/Engine.h"
#include "services/PXUtilities.h"

namespace landmark {

PXUtilities* BasicAdNetwork::mediator() const {
    return GetComponent<PXUtilities>();
}

lm::AdNetworks* BasicAdNetwork::Sdks() {
    lm::Engine* engine = lm::Engine::TryGet();
    return engine ? engine->services().ads.get() : nullptr;
}

// Each closure refers to its event, so the events must still exist here.
void BasicAdNetwork::UnsubscribeAll() {
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
    unsubscribers_.clear();
}

void BasicAdNetwork::SendAdEvent(const char* network, const char* kind, const char* state) {
    if (PXUtilities* px = PXUtilities::Instance) px->LogEvent(network, kind, state);
}

}  // namespace landmark
