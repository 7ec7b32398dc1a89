/*
 * Passes events to the platform's logger, asking for consent on every call, so a withdrawn consent
 * stops events at once.
 */
#include "services/PXAnalytics.h"

#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "services/PXConsent.h"

namespace landmark {

void PXAnalytics::Start(const std::string& key) {
    if (!consent_.Given()) return;
    lm::Engine::Get().analytics().Start(key);
    started_ = true;
    // Sent after the logger has started, through LogEvent, which checks consent once more.
    LogEvent("TEST_FLURRY_SESSION_START");
}

void PXAnalytics::LogEvent(const std::string& name) const {
    if (consent_.Given()) lm::Engine::Get().analytics().LogEvent(name, {});
}

void PXAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                           const std::string& value) const {
    if (consent_.Given()) lm::Engine::Get().analytics().LogEvent(name, {{parameterName, value}});
}

}  // namespace landmark
