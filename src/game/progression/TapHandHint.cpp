/*
 * Re-evaluates on each update whether the hand should be seen, from the session time, the last
 * press, the crate timer and the first tutorial's flag, and switches picture and bob to match.
 */
#include "game/progression/TapHandHint.h"

#include "game/progression/BoxManager.h"
#include "game/state/TutorialFlags.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"

namespace landmark {

bool TapHandHint::Wanted(double now, double lastPress, bool crateCanCome,
                         bool firstTutorialDone) const {
    if (!crateCanCome || !firstTutorialDone) return false;
    // With the defaults, at 130 s and a last press at 115 s the hand is hidden; without another
    // press it returns at 135 s.
    return now < firstSeconds || now - lastPress >= idleSeconds;
}

void TapHandHint::OnEnable() {
    // Makes the flag due at once, and the direct Update call sets the picture without waiting for
    // the next frame.
    nextTutorialCheck_ = 0;
    Update();
}

void TapHandHint::Update() {
    lm::Engine& engine = lm::Engine::Get();
    const double now = engine.time().unscaledTime;
    // The flag lives in the preference store and only ever turns on: read it once a second.
    if (!tutorialDone_ && now >= nextTutorialCheck_) {
        tutorialDone_ = TutorialFlags::TUT_1_COMPLETE();
        nextTutorialCheck_ = now + 1;
    }
    const BoxManager* boxes = BoxManager::instance;
    Show(Wanted(now, engine.events().lastPressTime(), boxes && boxes->startTimer, tutorialDone_));
}

void TapHandHint::Show(bool shown) {
    if (lm::Image* p = picture.get(); p && p->enabled() != shown) p->SetEnabled(shown);
    if (lm::Tween* t = bob.get(); t && t->enabled() != shown) t->SetEnabled(shown);
}

void TapHandHint::RemapReferences(const lm::CloneMap& map) {
    map.Remap(picture);
    map.Remap(bob);
}

}  // namespace landmark
