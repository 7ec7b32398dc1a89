#pragma once
// A value tween on its own object: position (anchored position), scale, rotation or alpha
// (the object's canvas group if it has one, else its graphic's colour).
//
// Enabling the component plays it; ResetToBeginning puts it back to the start; PlayForward
// plays it from where it is towards `to` (PlayReverse towards `from`). A tween of style Once
// disables itself at its end and reports it through onFinished; Loop and PingPong run on.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace lm {

class Tween : public Behaviour<Tween> {
  public:
    enum class Kind { Position, Scale, Rotation, Alpha };
    enum class Style { Once, Loop, PingPong };
    enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BackOut, Bounce };
    // With reduced motion (Engine::reducedMotion) a loop stands still at its end and a
    // transition runs this many times as fast.
    static constexpr float kReducedMotionSpeedUp = 3;

    Kind kind = Kind::Scale;
    Vec2 from{1, 1};
    Vec2 to{1, 1};  // rotation and alpha use x only
    float duration = 1;
    float delay = 0;
    Style style = Style::Once;
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = false;
    Event<> onFinished;

    void ResetToBeginning();
    void PlayForward();
    void PlayReverse();
    // Applies the value at factor t in 0..1 (eased).
    void Sample(float t);
    float factor() const { return factor_; }
    bool playingForward() const { return direction_ > 0; }

    void OnEnable() override;
    void OnDisable() override;
    // Called by the engine in its tweens phase.
    void Step(float dt);

  private:
    void Play(int direction);
    float factor_ = 0;
    float delayLeft_ = 0;
    int direction_ = 1;
    bool started_ = false;
};

}  // namespace lm
