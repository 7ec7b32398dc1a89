#pragma once
// An animation player with named states. Each state is a clip of keyframe tracks on the object's
// own placement (offsets from its rest position, scale, rotation, alpha); a state can loop or
// move on to a next state at its end. Play(name) starts a state from its beginning.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace lm {

struct AnimationKey {
    float time;
    float value;
};

struct AnimationTrack {
    enum class Property { OffsetX, OffsetY, Scale, ScaleX, ScaleY, Rotation, Alpha };
    Property property;
    std::vector<AnimationKey> keys;  // ascending time
};

struct AnimationState {
    std::string name;
    float length = 1;
    bool loop = false;
    std::string next;  // state to play at the end ("" stays on the last frame)
    std::vector<AnimationTrack> tracks;
};

class Animator : public Behaviour<Animator> {
  public:
    std::vector<AnimationState> states;
    std::string defaultState;  // played when enabled, if set
    float speed = 1;
    bool ignoreTimeScale = false;
    Event<const std::string&> onStateEnd;

    void Play(const std::string& state);
    bool IsPlaying(const std::string& state) const { return playing_ && current_ == state; }
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }

    void OnEnable() override;
    void Update() override;

  private:
    const AnimationState* Find(const std::string& name) const;
    void Apply(const AnimationState& s, float t);
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool haveRest_ = false;
    Vec2 restPosition_;
};

}  // namespace lm
