#pragma once
// Analytics for the whole game: events go to the platform's logger only while the player has
// consented. The logger is started once, with the application key, when consent is given.
// The game never waits for analytics.
#include <string>

namespace landmark {

class PXConsent;

class PXAnalytics {
  public:
    explicit PXAnalytics(const PXConsent& consent) : consent_(consent) {}
    PXAnalytics(const PXAnalytics&) = delete;
    PXAnalytics& operator=(const PXAnalytics&) = delete;

    // Starts the logger with `key` and sends the session's first event; nothing without consent.
    void Start(const std::string& key);
    void LogEvent(const std::string& name) const;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& value) const;

    bool started() const { return started_; }

  private:
    const PXConsent& consent_;
    bool started_ = false;
};

}  // namespace landmark
