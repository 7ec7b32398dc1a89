#pragma once
// The analytics event logger: started with an application key, then events by name with an
// optional map of text parameters. The game never waits for it.
#include <map>
#include <string>
#include <string_view>

namespace lm {

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void Start(std::string_view appKey) = 0;
    virtual void LogEvent(std::string_view name,
                          const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace lm
