#pragma once
// Decides whether the crate button's pointing hand is seen. The crate countdown shows the hand
// object whenever crates can come; this keeps its picture (and its bob) only while it helps: in
// the first minutes of a session and after the player has left the game alone for a while, never
// while the board is full or the first tutorial points at the button itself.
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace landmark {

class TapHandHint : public lm::Behaviour<TapHandHint> {
  public:
    float firstSeconds = 120;  // real seconds after start in which the hand shows freely
    float idleSeconds = 20;    // real seconds without a press after which it shows again
    lm::WeakRef<lm::Image> picture;
    lm::WeakRef<lm::Tween> bob;

    // Whether the hand is seen under these conditions (all times in real seconds).
    bool Wanted(double now, double lastPress, bool crateCanCome, bool firstTutorialDone) const;

    void OnEnable() override;
    void Update() override;
    void RemapReferences(const lm::CloneMap& map) override;

  private:
    void Show(bool shown);
    bool tutorialDone_ = false;
    double nextTutorialCheck_ = 0;
};

}  // namespace landmark
