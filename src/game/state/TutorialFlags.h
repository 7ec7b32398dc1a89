#pragma once
// Whether the two first-run tutorials are complete: persisted by key presence
// ("TUT_1_COMPLETE", "TUT_2_COMPLETE"). Many Parts read them (the board rebuilds its slots only
// after tutorial 1, the crate countdown waits for it, the stuck-board rescue for both), so they
// live with the game state and need no tutorial manager in the scene.
namespace landmark {

class TutorialFlags {
  public:
    static constexpr const char* kTut1CompleteKey = "TUT_1_COMPLETE";
    static constexpr const char* kTut2CompleteKey = "TUT_2_COMPLETE";

    // True while the key exists; true writes 1, false deletes the key.
    static bool TUT_1_COMPLETE();
    static void SetTUT_1_COMPLETE(bool value);
    static bool TUT_2_COMPLETE();
    static void SetTUT_2_COMPLETE(bool value);
    static bool TUTCompleted() { return TUT_1_COMPLETE() && TUT_2_COMPLETE(); }
};

}  // namespace landmark
