#include "ui/TutorialManager.h"

#include "game/board/GridManager.h"
#include "game/progression/BoxManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "screens/GUIManager.h"
#include "services/PXUtilities.h"

namespace landmark {

namespace {

void LogAnalytics(const char* event) {
    if (PXUtilities* services = PXUtilities::Instance) services->LogEvent(event);
}

// Marks the current step; a step index outside the panels (a report after the last panel, or a
// scene with fewer flags than panels) is ignored rather than written out of bounds.
void MarkStep(std::vector<bool>& parts, int32_t pid, const char* tutorial) {
    if (pid < 0 || pid >= static_cast<int32_t>(parts.size())) {
        lm::Log::Warning(std::string(tutorial) + ": a step was reported with no step open (" +
                         std::to_string(pid) + ")");
        return;
    }
    parts[static_cast<size_t>(pid)] = true;
}

}  // namespace

void TutorialManager::Awake() {
    SharedInstance::Awake();
    // The routines index the step flags by panel: a scene configured with other lengths would
    // read past the flags, so they follow the panels (and say so).
    if (Tut1_Part.size() != Tut1_Panel.size() || Tut2_Part.size() != Tut2_Panel.size())
        lm::Log::Warning(
            "TutorialManager: step flags and panels differ in number; the flags follow the panels");
    Tut1_Part.resize(Tut1_Panel.size(), false);
    Tut2_Part.resize(Tut2_Panel.size(), false);
}

void TutorialManager::Start() {
    for (auto& p : Tut1_Panel) SetPanelActive(p, false);
    for (auto& p : Tut2_Panel) SetPanelActive(p, false);
    // With both tutorials complete no routine starts, and the game data is left alone.
    if (!TUT_1_COMPLETE() || !TUT_2_COMPLETE()) StartTUT_1();
    SetObjectActive(storeButton, TUT_2_COMPLETE());
}

void TutorialManager::StartTUT_1() {
    if (TUT_1_COMPLETE()) {
        StartTUT_2();
        return;
    }
    if (DataProvider* data = DataProvider::instance) {
        // Reached on every start until the first tutorial is stored as complete, so leaving it
        // halfway means beginning again from reset data.
        data->ResetData();
        // The level bar may have been drawn from the values just reset.
        if (LevelManager* levels = LevelManager::instance) levels->UpdateLevelValUI();
    } else
        lm::Log::Error(
            "TutorialManager: no DataProvider; the first tutorial starts without a reset");
    StartCoroutine(Tutorial1());
}

void TutorialManager::StartTUT_2() {
    if (!TUT_2_COMPLETE()) StartCoroutine(Tutorial2());
}

// Time is resumed before the step is marked, so even a report that MarkStep ignores ends a pause.
// A second report before the routine advances marks the same step again and skips nothing.
void TutorialManager::CompleteTask_TUT1() {
    lm::Time::SetTimeScale(1);
    MarkStep(Tut1_Part, TUT1_PID, "Tutorial 1");
}

// Runs once per step, not once per tutorial: the first report already brings the store button
// back, before completion is stored.
void TutorialManager::CompleteTask_TUT2() {
    lm::Time::SetTimeScale(1);
    MarkStep(Tut2_Part, TUT2_PID, "Tutorial 2");
    SetObjectActive(storeButton, true);
    lm::Log::Debug("COMPLETE TUT 2");
}

// May come before Tutorial1 reaches its wait for it; the flag stays set, and that wait then ends
// at once.
void TutorialManager::CloseNewUnitDLG() {
    if (!TUT_1_COMPLETE()) newUnitDLGClosed = true;
}

bool TutorialManager::Tut1StepDone() const {
    // No panel at this index (a scene without panels): nothing to wait for.
    if (TUT1_PID < 0 || TUT1_PID >= static_cast<int32_t>(Tut1_Part.size())) return true;
    return Tut1_Part[static_cast<size_t>(TUT1_PID)];
}

bool TutorialManager::Tut2StepDone() const {
    if (TUT2_PID < 0 || TUT2_PID >= static_cast<int32_t>(Tut2_Part.size())) return true;
    return Tut2_Part[static_cast<size_t>(TUT2_PID)];
}

lm::Routine TutorialManager::Tutorial1() {
    TUT_1_Inprogress = true;
    TUT1_PID = 0;
    // The first run's consent question stands alone on the screen: the first step waits for
    // its answer.
    const auto consentPending = [] {
        const PXUtilities* px = PXUtilities::Instance.find();
        return px && px->ConsentQuestionPending();
    };
    if (consentPending()) co_await lm::WaitUntil([consentPending] { return !consentPending(); });
    SetObjectActive(BottomUI, false);

    const int n = static_cast<int>(Tut1_Panel.size());
    for (int i = 0; i < n - 1; ++i) {
        SetPanelActive(Tut1_Panel[TUT1_PID], true);
        co_await lm::WaitUntil([this] { return Tut1StepDone(); });
        SetPanelActive(Tut1_Panel[TUT1_PID], false);
        ++TUT1_PID;
    }

    SetObjectActive(BottomUI, true);
    if (BoxManager* boxes = BoxManager::instance) boxes->FreeSlotCheck();

    co_await lm::WaitUntil([this] { return newUnitDLGClosed; });

    SetTUT_1_COMPLETE(true);
    LogAnalytics("Tutorial1Completed");

    if (TUT1_PID < n) SetPanelActive(Tut1_Panel[TUT1_PID], true);
    SetObjectActive(gameLogoAnimation, false);
    lm::Time::SetTimeScale(0);

    co_await lm::WaitUntil([this] { return Tut1StepDone(); });

    if (TUT1_PID < n) SetPanelActive(Tut1_Panel[TUT1_PID], false);
    TUT_1_Inprogress = false;
    // A scene without a last panel never pauses for a button: resume time anyway.
    if (n == 0) lm::Time::SetTimeScale(1);
    StartCoroutine(Tutorial2());
}

// A missing GUIManager counts as not ready, so the tutorial keeps waiting.
bool TutorialManager::Tut2MayBegin() const {
    const Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance;
    return gui && gui->CURRENTSCREENNAME() == Pexlund::UI::ScreenName::MainMenu;
}

lm::Routine TutorialManager::Tutorial2() {
    TUT_2_Inprogress = true;
    TUT2_PID = 0;

    // The three waits run in this order, and each is passed for good once its condition has held.
    co_await lm::WaitUntil([] {
        const DataProvider* data = DataProvider::instance;
        return data && data->gameData && data->gameData->playerCoins() >= kTut2Coins;
    });
    co_await lm::WaitUntil(
        [] { return GridManager::instance && GridManager::instance->hasFreeSlot(); });
    co_await lm::WaitUntil([this] { return Tut2MayBegin(); });

    const int m = static_cast<int>(Tut2_Panel.size());
    for (int i = 0; i < m; ++i) {
        SetPanelActive(Tut2_Panel[TUT2_PID], true);
        SetObjectActive(gameLogoAnimation, false);
        // Set again for each panel, because the report that ended the previous step put the scale
        // back to 1.
        lm::Time::SetTimeScale(0);
        co_await lm::WaitUntil([this] { return Tut2StepDone(); });
        SetPanelActive(Tut2_Panel[TUT2_PID], false);
        ++TUT2_PID;
    }

    SetTUT_2_COMPLETE(true);
    LogAnalytics("Tutorial2Completed");
    TUT_2_Inprogress = false;
}

void TutorialManager::SetPanelActive(const lm::WeakRef<lm::GameObject>& panel, bool active) {
    if (lm::GameObject* p = panel.get()) p->SetActive(active);
}

void TutorialManager::SetObjectActive(const lm::WeakRef<lm::GameObject>& object, bool active) {
    if (lm::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace landmark
