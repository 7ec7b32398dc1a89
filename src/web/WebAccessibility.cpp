/*
 * Describes the screen to the page as JSON and carries the page's focus and clicks back into the
 * game. Objects are known to both sides by their scene path: Mirror writes it into each entry, and
 * FocusPath and ActivatePath look it up again. AfterFrame is the only sender; the two path calls
 * just move the focus and mark the mirror as due, so their effect reaches the page with a later
 * frame.
 */
#include "web/WebAccessibility.h"

#include <emscripten.h>

#include "platform/json/Json.h"

#include "game/board/SlotFocus.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/AccessibleText.h"
#include "screens/FocusNavigator.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "ui/Announcer.h"

// clang-format off: the bodies are JavaScript
EM_JS(void, lm_a11y_mirror, (const char* json), { LM.a11y.mirror(UTF8ToString(json)); });
EM_JS(void, lm_a11y_announce, (const char* text, const char* lang),
      { LM.a11y.announce(UTF8ToString(text), UTF8ToString(lang)); });
// clang-format on

namespace landmark {

namespace {

using json = lm::Json;
using Pexlund::UI::AccessibleText;

// Looked up on each call rather than kept; callers test the result for null.
Pexlund::UI::FocusNavigator* Navigator(lm::Engine& engine) {
    return engine.scene().FindObjectOfType<Pexlund::UI::FocusNavigator>();
}

// Whether the object lies on the top screen (when that is not the main screen).
bool OnDialog(const lm::GameObject& o, const lm::GameObject* dialog) {
    return dialog && (o.IsChildOf(dialog) || &o == dialog);
}

}  // namespace

std::string WebAccessibility::Mirror() const {
    auto* nav = Navigator(engine_);
    json out = {{"lang", Announcer::LanguageTag()}};
    out["dir"] = out["lang"] == "ar" ? "rtl" : "ltr";
    const auto* gui = Pexlund::UI::GUIManager::Instance.get();
    lm::GameObject* top = gui ? gui->CURRENTPANEL() : nullptr;
    const auto* topScreen = top ? top->GetComponent<Pexlund::UI::Screen>() : nullptr;
    // The main screen is never a dialog: with it on top, its controls go into the plain list and
    // "dialog" is null.
    lm::GameObject* dialog =
        topScreen && topScreen->screenName != Pexlund::UI::ScreenName::MainMenu ? top : nullptr;

    // The top bar's words are left out while a full-screen dialog is on top, but stay beneath a
    // smaller one.
    json figures = json::array();
    if (const lm::GameObject* bar = engine_.scene().Find("MainMenu/TopBar");
        bar && bar->activeInHierarchy() && !(dialog && topScreen->fullScreen))
        for (size_t i = 0; i < bar->childCount(); ++i)
            if (std::string words = AccessibleText::ShownWords(*bar->child(i)); !words.empty())
                figures.push_back(words);
    out["figures"] = figures;

    std::vector<lm::GameObject*> all;
    if (nav) nav->Candidates(all);
    json rows = json::array(), controls = json::array(), dialogControls = json::array();
    float rowY = 0;
    for (lm::GameObject* o : all) {
        json entry = {{"path", o->Path()}, {"label", AccessibleText::LabelOf(*o)}};
        if (o->GetComponent<SlotFocus>()) {
            const float y = o->rect().worldRect().center().y;
            // A slot starts a new row when its centre lies more than half its height below the
            // row's first slot. With slots 100 high and a row begun at y 400, one at 360 joins it
            // and one at 340 opens the next. A slot above rowY would join the current row too, so
            // the grouping relies on Candidates giving slots from top to bottom.
            if (rows.empty() || rowY - y > o->rect().worldRect().height * 0.5f) {
                rows.push_back(json::array());
                rowY = y;
            }
            rows.back().push_back(entry);
        } else if (OnDialog(*o, dialog)) {
            dialogControls.push_back(entry);
        } else {
            controls.push_back(entry);
        }
    }
    out["grid"] = rows;
    out["controls"] = controls;
    if (dialog) {
        const lm::GameObject* ribbon = dialog->FindDescendant("Ribbon");
        std::string title = ribbon ? AccessibleText::ShownWords(*ribbon, true) : std::string();
        // A dialog without a ribbon, or whose ribbon has no words, is titled with its screen's
        // name.
        if (title.empty()) title = std::string(ToString(topScreen->screenName));
        out["dialog"] = {{"title", title}, {"controls", dialogControls}};
    } else {
        out["dialog"] = nullptr;
    }
    const lm::GameObject* focused = nav ? nav->focused() : nullptr;
    out["focus"] = focused ? json(focused->Path()) : json(nullptr);
    // The replace handler substitutes malformed UTF-8 in a label; the default one would throw.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

void WebAccessibility::AfterFrame(double nowMs, bool drawn) {
    // Drawn frames between two passes are remembered here, or a change falling inside the interval
    // would never reach the page.
    lookChanged_ = lookChanged_ || drawn;
    if (nowMs < nextMs_) return;
    nextMs_ = nowMs + kEverySeconds * 1000;
    // Announcements go out before the look is tested, so they are spoken even if nothing was
    // redrawn.
    if (auto* announcer = engine_.scene().FindObjectOfType<Announcer>()) {
        said_.clear();
        announcer->Take(said_);
        for (const auto& a : said_) lm_a11y_announce(a.text.c_str(), a.lang.c_str());
    }
    if (!lookChanged_) return;
    lookChanged_ = false;
    std::string mirror = Mirror();
    if (mirror == shown_) return;
    shown_ = std::move(mirror);
    lm_a11y_mirror(shown_.c_str());
}

void WebAccessibility::FocusPath(std::string_view path) {
    auto* nav = Navigator(engine_);
    lm::GameObject* o = engine_.scene().Find(path);
    // A path that is already focused ends here and forces no new mirror.
    if (!nav || !o || o == nav->focused() || !nav->Reachable(*o)) return;
    nav->Focus(o);
    // Zero lets the next AfterFrame through at once, and the flag makes it rebuild the mirror even
    // if that frame was not drawn.
    nextMs_ = 0;
    lookChanged_ = true;
}

void WebAccessibility::ActivatePath(std::string_view path) {
    auto* nav = Navigator(engine_);
    lm::GameObject* o = engine_.scene().Find(path);
    if (!nav || !o || !nav->Reachable(*o)) return;
    // Perform is given only the action, not the object, so the focus has to move first. Unlike
    // FocusPath, an object already in focus is still activated.
    nav->Focus(o);
    nav->Perform(Pexlund::UI::FocusAction::Activate);
    nextMs_ = 0;
    lookChanged_ = true;
}

}  // namespace landmark
