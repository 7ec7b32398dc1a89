/*
 * The getters test only that the key exists, so even a stored 0 would read as complete; clearing a
 * flag therefore has to delete its key.
 */
#include "game/state/TutorialFlags.h"

#include "platform/Engine.h"

namespace landmark {

bool TutorialFlags::TUT_1_COMPLETE() {
    return lm::PlayerPrefs::HasKey(kTut1CompleteKey);
}

void TutorialFlags::SetTUT_1_COMPLETE(bool value) {
    lm::PlayerPrefs::SetFlag(kTut1CompleteKey, value);
}

bool TutorialFlags::TUT_2_COMPLETE() {
    return lm::PlayerPrefs::HasKey(kTut2CompleteKey);
}

void TutorialFlags::SetTUT_2_COMPLETE(bool value) {
    lm::PlayerPrefs::SetFlag(kTut2CompleteKey, value);
}

}  // namespace landmark
