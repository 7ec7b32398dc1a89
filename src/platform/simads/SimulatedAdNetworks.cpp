#include "platform/simads/SimulatedAdNetworks.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/simads/SimulatedEngineAdsService.h"
#include "platform/simads/SimulatedIronSourceAgent.h"
#include "platform/simads/SimulatedVungleSdk.h"

namespace lm {

SimulatedAdNetworks::SimulatedAdNetworks(SimulatedAdSettings settings, uint64_t seed)
    : settings_(settings),
      random_(seed),
      ironSource_(std::make_unique<SimulatedIronSourceAgent>(*this)),
      engineAds_(std::make_unique<SimulatedEngineAdsService>(*this)),
      vungle_(std::make_unique<SimulatedVungleSdk>(*this)) {}

SimulatedAdNetworks::~SimulatedAdNetworks() = default;

void SimulatedAdNetworks::Configure(int network, Kind kind, const SimulatedAdKindSettings& s) {
    if (network < 0 || network >= SimulatedAdSettings::kNetworks) return;
    settings_.At(network, static_cast<int>(kind)) = s;
}

IronSourceAgent& SimulatedAdNetworks::ironSource() {
    return *ironSource_;
}
EngineAdsService& SimulatedAdNetworks::engineAds() {
    return *engineAds_;
}
VungleSdk& SimulatedAdNetworks::vungle() {
    return *vungle_;
}

AdNetworks::Kind SimulatedAdNetworks::KindOfPlacement(std::string_view placement) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : placement)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("rewarded") != std::string::npos ? Kind::Video : Kind::Interstitial;
}

void SimulatedAdNetworks::After(double delay, std::function<void()> fn) {
    pending_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(fn)});
}

void SimulatedAdNetworks::Load(int network, Kind kind, LoadDone done) {
    const SimulatedAdKindSettings& s = settings_.At(network, static_cast<int>(kind));
    double latency = s.latency;
    // Equal bounds take no random draw. With bounds 1 and 3, a draw of 0.25 gives 1.5 seconds.
    if (s.latencyMax > s.latency)
        latency += (s.latencyMax - s.latency) * static_cast<double>(random_.Range(0.0f, 1.0f));
    After(latency, [this, network, kind, done = std::move(done)] {
        // The chance is drawn when the load ends, with the settings of that moment.
        const double fill = settings_.At(network, static_cast<int>(kind)).fill;
        const bool filled =
            fill >= 1 || (fill > 0 && static_cast<double>(random_.Range(0.0f, 1.0f)) < fill);
        done(filled);
    });
}

bool SimulatedAdNetworks::Show(int network, Kind kind, ShowDone done) {
    if (showing_) return false;
    const SimulatedAdKindSettings::Outcome planned =
        settings_.At(network, static_cast<int>(kind)).outcome;
    // A planned failure never takes the screen: the caller gets true now and Failed from the next
    // Poll.
    if (planned == SimulatedAdKindSettings::Outcome::Failed) {
        After(0, [done = std::move(done)] { done(Outcome::Failed); });
        return true;
    }
    showing_ = ShownAd{SimulatedAdSettings::NetworkName(network), kind};
    showDone_ = std::move(done);
    // The serial ties the queued ending to this ad. If the ad is ended early and another is shown
    // before the Poll, the numbers differ and the newer ad stays up.
    const uint64_t serial = ++showSerial_;
    if (planned != SimulatedAdKindSettings::Outcome::Player) {
        const Outcome o = planned == SimulatedAdKindSettings::Outcome::Completed
                              ? Outcome::Completed
                              : Outcome::Skipped;
        After(0, [this, o, serial] {
            if (showing_ && serial == showSerial_) EndShownAd(o);
        });
    }
    return true;
}

bool SimulatedAdNetworks::EndShownAd(Outcome outcome) {
    if (!showing_) return false;
    // The slot and callback are cleared before done runs, so the callback can show the next ad at
    // once.
    showing_.reset();
    ShowDone done = std::move(showDone_);
    showDone_ = nullptr;
    if (done) done(outcome);
    return true;
}

void SimulatedAdNetworks::Poll(double realSeconds) {
    // The clock never runs backwards, even if an earlier time is passed in.
    now_ = std::max(now_, realSeconds);
    if (pending_.empty()) return;
    due_.clear();
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.due > now_; });
    std::move(split, pending_.end(), std::back_inserter(due_));
    pending_.erase(split, pending_.end());
    // Callbacks run by due time, and those due together in the order they were scheduled.
    std::sort(due_.begin(), due_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // What these callbacks schedule lands in pending_ and waits for a later Poll.
    std::vector<Pending> batch = std::move(due_);
    for (Pending& p : batch) p.fn();
    due_ = std::move(batch);
    due_.clear();
}

}  // namespace lm
