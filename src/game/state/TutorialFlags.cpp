#include "game/state/TutorialFlags.h"

#include "platform/Engine.h"

namespace landmark {

namespace {

void SetFlag(const char* key, bool value) {
    if (value)
        lm::PlayerPrefs::SetInt(key, 1);
    else
        lm::PlayerPrefs::DeleteKey(key);
}

}  // namespace

bool TutorialFlags::TUT_1_COMPLETE() {
    return lm::PlayerPrefs::HasKey(kTut1CompleteKey);
}

void TutorialFlags::SetTUT_1_COMPLETE(bool value) {
    SetFlag(kTut1CompleteKey, value);
}

bool TutorialFlags::TUT_2_COMPLETE() {
    return lm::PlayerPrefs::HasKey(kTut2CompleteKey);
}

void TutorialFlags::SetTUT_2_COMPLETE(bool value) {
    SetFlag(kTut2CompleteKey, value);
}

}  // namespace landmark
