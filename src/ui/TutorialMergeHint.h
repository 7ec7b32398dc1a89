#pragma once
// The pointer of the first tutorial's merge step: it points at a crate still closed on the board;
// once there is none, it slides from one item to an equal one, showing the drag that merges them.
// Runs on unscaled time, from the board's open slots; allocates nothing per frame.
#include "platform/Component.h"
#include "platform/Math.h"

namespace landmark {

class TutorialMergeHint : public lm::Behaviour<TutorialMergeHint> {
  public:
    float slideSeconds = 1.1f;
    float restSeconds = 0.5f;

    void OnEnable() override;
    void Update() override;

  private:
    double startedAt_ = 0;
};

}  // namespace landmark
