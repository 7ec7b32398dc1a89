#pragma once
// Enables its components once `delay` seconds of game time have passed since it started
// counting. The seconds are counted within the minute (rounded half to even), so a delay above
// 60 is never reached.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace landmark {

class PXComponentEnabler : public lm::Behaviour<PXComponentEnabler> {
  public:
    std::vector<lm::WeakRef<lm::Component>> components;
    float delay = 0;

    void Update() override;
    void RemapReferences(const lm::CloneMap& map) override;
    bool allEnabled() const { return allEnabled_; }

  private:
    float timer_ = 0;
    int seconds_ = 0;
    bool allEnabled_ = false;
};

}  // namespace landmark
