/*
 * Keeps the open screens as a stack of weak handles and switches screen objects on and off to
 * match it. Awake collects the screens and Start builds the opening stack. After that, opening a
 * screen or going back changes the stack, activates the new top and ends in UpdateCovered, which
 * works out afresh which overlays are hidden beneath another. A covered overlay stays active; its
 * canvas group makes it transparent and closes it to taps.
 */
#include "screens/GUIManager.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "screens/Screen.h"

namespace Pexlund::UI {

namespace {

Screen* ScreenOf(const lm::WeakRef<lm::GameObject>& object) {
    lm::GameObject* o = object.get();
    return o ? o->GetComponent<Screen>() : nullptr;
}

}  // namespace

void GUIManager::Awake() {
    lm::Scene* scene = gameObject()->scene();
    if (scene && scene->FindObjectsOfType<GUIManager>(true).size() > 1) {
        lm::Log::Warning("A second GUIManager removes itself: '" + gameObject()->Path() + "'");
        scene->Destroy(gameObject());
        // Leaving here keeps the duplicate from reaching SharedInstance::Awake and from
        // registering any screens.
        return;
    }
    SharedInstance::Awake();
    RegisterScreens();
}

// The order of registration matters: FindScreen and the search for the first screen both take the
// earliest match.
void GUIManager::RegisterScreens() {
    panels.clear();
    lm::Scene* scene = gameObject()->scene();
    if (!scene) return;
    for (lm::Canvas* canvas : scene->FindObjectsOfType<lm::Canvas>()) {
        lm::GameObject* c = canvas->gameObject();
        for (size_t i = 0; i < c->childCount(); ++i) {
            lm::GameObject* child = c->child(i);
            if (child && child->GetComponent<Screen>()) panels.emplace_back(child);
        }
    }
}

void GUIManager::Start() {
    if (Instance.find() != this) return;
    StartGUI();
}

void GUIManager::StartGUI() {
    // Everything goes off first, whatever the scene had active, so that only the top of the new
    // stack is shown below.
    for (auto& p : panels)
        if (lm::GameObject* o = p.get()) o->SetActive(false);
    navPanel.clear();

    lm::GameObject* first = nullptr;
    for (auto& p : panels)
        if (Screen* s = ScreenOf(p); s && s->firstScreen) {
            first = p.get();
            break;
        }
    if (!first) {
        // Scene content error: fall back to the main menu so the game stays playable.
        lm::Log::Error(
            "No registered screen is marked as the first screen; starting with the main menu");
    } else {
        navPanel.emplace_back(first);
    }
    // With a first screen other than the main menu the stack becomes first screen, then main menu.
    // Only the main menu is activated now; the other appears once Back pops it. A first screen
    // that is the main menu is pushed just once.
    if (!first || first->GetComponent<Screen>()->screenName != defaultScreenName) {
        if (lm::GameObject* main = FindScreen(defaultScreenName))
            navPanel.emplace_back(main);
        else
            lm::Log::Error("No registered screen is named MainMenu");
    }
    showCurrentPanel();
    UpdateCovered();
}

lm::GameObject* GUIManager::FindScreen(ScreenName screenName) const {
    for (auto& p : panels)
        if (Screen* s = ScreenOf(p); s && s->screenName == screenName) return p.get();
    return nullptr;
}

void GUIManager::OpenScreenExplicitly(ScreenName screenName) {
    lm::GameObject* found = FindScreen(screenName);
    if (!found) {
        lm::Log::Warning("OpenScreenExplicitly: no screen named " +
                         std::string(ToString(screenName)));
        return;
    }
    lm::GameObject* top = CURRENTPANEL();
    // The comparison is by object name, so another object with the same name also counts as
    // already open.
    if (!top || top->name == found->name) return;
    OpenScreen(found);
}

void GUIManager::OpenScreen(lm::GameObject* screen) {
    Screen* given = screen ? screen->GetComponent<Screen>() : nullptr;
    if (!given) {
        lm::Log::Warning("OpenScreen: '" + (screen ? screen->name : std::string("(none)")) +
                         "' is not a screen");
        return;
    }
    // The given object supplies only the flag and the name. What goes on the stack is the first
    // registered screen of that name, which may be a different object.
    const bool fullScreen = given->fullScreen;
    lm::GameObject* registered = FindScreen(given->screenName);
    if (!registered) {
        lm::Log::Warning("OpenScreen: no registered screen named " +
                         std::string(ToString(given->screenName)));
        return;
    }
    // This has to come before the push, because hideCurrentPanel acts on whatever is on top at
    // that moment.
    if (fullScreen) hideCurrentPanel();
    navPanel.emplace_back(registered);
    showCurrentPanel();
    UpdateCovered();
}

void GUIManager::Back() {
    if (navPanel.empty()) return;
    // The handle is copied because pop_back destroys the stack's own entry.
    lm::WeakRef<lm::GameObject> top = navPanel.back();
    navPanel.pop_back();
    // Hiding comes before showing: if the same screen fills the top two entries, it is switched
    // off here and on again by showCurrentPanel.
    if (lm::GameObject* o = top.get()) o->SetActive(false);
    if (navPanel.empty()) lm::Log::Warning("The screen stack is empty: no screen is shown");
    showCurrentPanel();
    UpdateCovered();
}

lm::GameObject* GUIManager::CURRENTPANEL() const {
    return navPanel.empty() ? nullptr : navPanel.back().get();
}

ScreenName GUIManager::CURRENTSCREENNAME() const {
    Screen* s = navPanel.empty() ? nullptr : ScreenOf(navPanel.back());
    return s ? s->screenName : defaultScreenName;
}

void GUIManager::showCurrentPanel() {
    lm::GameObject* o = CURRENTPANEL();
    if (!o) return;
    // Screens draw and take taps in tree order: an overlay opened over a screen that comes later
    // among its canvas's children is moved to the front, so the top of the stack is on top.
    const Screen* s = o->GetComponent<Screen>();
    if (s && !s->fullScreen && o->parent() &&
        o->siblingIndex() + 1 < static_cast<int>(o->parent()->childCount()))
        o->SetAsLastSibling();
    o->SetActive(true);
}

void GUIManager::hideCurrentPanel() {
    if (lm::GameObject* o = CURRENTPANEL()) o->SetActive(false);
}

void GUIManager::clearStack() {
    for (auto& p : navPanel)
        if (lm::GameObject* o = p.get()) o->SetActive(false);
    navPanel.clear();
    // With no top left nothing counts as covering, so this makes every registered screen that was
    // covered visible again.
    UpdateCovered();
}

namespace {

// The cover of a screen: a canvas group of its own (a screen's object carries no other).
lm::CanvasGroup* CoverOf(lm::GameObject& screen, bool make) {
    lm::CanvasGroup* group = screen.GetComponent<lm::CanvasGroup>();
    // A group is added only when a screen has to be covered, so a screen that never lies beneath
    // an overlay gets none from here.
    if (!group && make) group = screen.AddComponent<lm::CanvasGroup>();
    return group;
}

}  // namespace

bool GUIManager::Covered(const lm::GameObject& screen) {
    const lm::CanvasGroup* group = screen.GetComponent<lm::CanvasGroup>();
    return group && group->alpha <= 0 && !group->blocksRaycasts;
}

void GUIManager::UpdateCovered() {
    lm::GameObject* top = CURRENTPANEL();
    const Screen* topScreen = top ? top->GetComponent<Screen>() : nullptr;
    // Only an overlay covers others. With a full screen or nothing on top the walk is skipped and
    // the list stays empty.
    bool covering = topScreen && !topScreen->fullScreen;
    std::vector<lm::GameObject*> covered;
    for (auto it = navPanel.rbegin(); it != navPanel.rend() && covering; ++it) {
        lm::GameObject* o = it->get();
        const Screen* s = o ? o->GetComponent<Screen>() : nullptr;
        // The screen on top may also stand lower in the stack. Without this test its older entry
        // would cover the very window being shown.
        if (!s || o == top) continue;
        if (s->fullScreen) break;  // what lies beneath a full screen is hidden already
        covered.push_back(o);
    }
    // All registered screens are visited, not just those on the stack, so a window that has been
    // popped loses its cover too.
    for (auto& p : panels) {
        lm::GameObject* o = p.get();
        if (!o) continue;
        const bool cover = std::find(covered.begin(), covered.end(), o) != covered.end();
        lm::CanvasGroup* group = CoverOf(*o, cover);
        // A group already in the wanted state is not written, so an uncovered screen keeps an
        // alpha of, say, 0.5.
        if (!group || Covered(*o) == cover) continue;
        group->alpha = cover ? 0.0f : 1.0f;
        group->blocksRaycasts = !cover;
        group->interactable = !cover;
    }
}

}  // namespace Pexlund::UI
