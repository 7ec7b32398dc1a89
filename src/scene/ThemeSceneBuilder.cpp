/*
 * Applies the loaded theme to a scene that is already built, and gives the other builders a way to
 * mark texts as translatable. Fixed and FixedLabel translate a text at once and leave a tag with
 * its key and colour role on the object. Build then creates the QorCommons object, hands it the
 * project, font and canvases, and runs its colour, size, spacing and font steps before replacing
 * sound clips and updating the strings. It searches the scene for its targets, so objects created
 * after it are not reached by those searches.
 */
#include "scene/ThemeSceneBuilder.h"

#include <filesystem>

#include "game/board/MusicManager.h"
#include "game/board/SFXManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "reskin/QorCommons.h"
#include "reskin/QorStrings.h"
#include "screens/StyledText.h"
#include "ui/Script_ItemInfo.h"

namespace landmark {

lm::Text* ThemeSceneBuilder::Fixed(lm::Text* text, const std::string& key,
                                   QorDefaultText::textColorType role) {
    if (!text) return nullptr;
    text->text = QorStrings::GetText(key);
    lm::GameObject* o = text->gameObject();
    // An existing tag is reused, so marking the same text twice leaves one tag with the latest key
    // and role.
    if (QorDefaultText* tag = o->GetComponent<QorDefaultText>()) {
        tag->text = key;
        tag->colorKey = role;
    } else {
        o->AddComponent<QorDefaultText>(key, role);
    }
    return text;
}

lm::Text* ThemeSceneBuilder::Fixed(lm::Text* text, QorDefaultText::textColorType role) {
    // The key is copied out first, because the overload above overwrites text->text before it
    // stores the key; a reference to that member would put the translation into the tag. For the
    // same reason a text already translated should not come through here again, as its translation
    // would become the key.
    return text ? Fixed(text, std::string(text->text), role) : nullptr;
}

lm::GameObject* ThemeSceneBuilder::FixedLabel(lm::GameObject* button,
                                              QorDefaultText::textColorType role) {
    if (!button) return nullptr;
    // Takes the first text found in the button. A button without one is still returned, so calls
    // can be nested around the code that creates it.
    if (lm::Text* label = button->GetComponentInChildren<lm::Text>(true))
        Fixed(label, role);
    else
        lm::Log::Warning("ThemeSceneBuilder: " + button->name + " has no label to translate");
    return button;
}

namespace {

// The theme's sounds by title: each names a file in the sounds folder, whose name without its
// extension is the clip the game plays.
void ApplySounds(SceneContext& ctx, const QorProject& project) {
    SFXManager* sfx = ctx.scene.FindObjectOfType<SFXManager>(true);
    MusicManager* music = ctx.scene.FindObjectOfType<MusicManager>(true);
    if (sfx) sfx->IsItemSoundEnabled = project.isItemSoundEnabled;
    // With music off the list is emptied here, and the check in the loop below keeps a "Background
    // Music" entry from filling it again.
    if (music && !project.isMusicEnabled) music->musicClips.clear();
    struct Role {
        const char* title;
        int effect;  // index in the effect table; -1 music, -2 the coin sound
    };
    static const Role kRoles[] = {
        {"Background Music", -1},
        {"Item Merge", static_cast<int>(Sound::Merge)},
        {"Mystery Box", static_cast<int>(Sound::MystryBoxAnimation)},
        {"Box Tap", static_cast<int>(Sound::BoxTap)},
        {"Box Button Tap", static_cast<int>(Sound::BoxButtonTap)},
        {"Item Purchase", static_cast<int>(Sound::ItemPurchased)},
        {"Level Up", static_cast<int>(Sound::LevelUp)},
        {"Item Unlocked", static_cast<int>(Sound::NewItem)},
        {"Button Tap", static_cast<int>(Sound::ButtonTap)},
        {"Level Points Add", static_cast<int>(Sound::LevelPointsAdd)},
        {"Coins Receive", SFXManager::kAchievementClaimed},
        {"Not Enough Coins", SFXManager::kRefused},
        {"Information Pop", SFXManager::kItemInformation},
        {"Coin Pop", -2},
    };
    // Titles must match exactly, and an unknown one is ignored. An entry without a path keeps the
    // clip the game already has; if a title occurs twice, the later entry wins.
    for (const QorProject::GameSound& sound : project.sounds) {
        if (sound.filePath.empty()) continue;
        // For example, "sounds/merge.ogg" gives the clip "merge".
        const std::string clip = std::filesystem::path(sound.filePath).stem().string();
        for (const Role& role : kRoles) {
            if (sound.title != role.title) continue;
            if (role.effect == -1 && music && project.isMusicEnabled) {
                music->musicClips = {clip};
            } else if (role.effect == -2 && sfx) {
                if (lm::AudioSource* coin = sfx->coinPopAudioSource.get()) coin->clip = clip;
            } else if (role.effect >= 0 && sfx &&
                       static_cast<size_t>(role.effect) < sfx->soundClips.size()) {
                sfx->soundClips[static_cast<size_t>(role.effect)] = clip;
            }
        }
    }
}

}  // namespace

void ThemeSceneBuilder::Build(SceneContext& ctx) {
    lm::GameObject* object = ctx.scene.CreateObject("QorCommons");
    auto* commons = object->AddComponent<QorCommons>();
    const QorProject& project = ctx.data.project;
    commons->currentProject = project;
    // The check for an empty path also protects front() below, which is undefined on an empty
    // string. Without a path fontToUse is left as it is.
    if (project.fontPath && !project.fontPath->empty()) {
        // A relative font path is relative to the assets directory.
        const std::string& path = *project.fontPath;
        commons->fontToUse = path.front() == '/' ? path : ctx.assetsDir + "/" + path;
    }
    for (lm::GameObject* canvas : {ctx.mainCanvas, ctx.effectsCanvas, ctx.screensCanvas,
                                   ctx.tutorialCanvas, ctx.servicesCanvas})
        if (canvas) commons->canvasRoots.emplace_back(canvas);
    // The services' own canvases (consent, the full-screen ad) hang below their object.
    if (lm::GameObject* services = ctx.Get("PXServices"))
        commons->canvasRoots.emplace_back(services);
    // The canvas roots have to be gathered before this call; a root added later would not be part
    // of it.
    commons->PopulateCanvases();
    commons->ApplyColors();
    // Has to run before the loop below, which copies each title's current fontSize into phoneSize;
    // the other way round it would keep the size from before the theme. The loop matches names
    // containing "Title" with a capital T, so "Text_Title" counts and "Subtitle" does not.
    commons->SetTitleSize();
    // The theme's title size is a title's size on a phone; the type scale scales it for the
    // other screens.
    for (Pexlund::UI::StyledText* styled :
         ctx.scene.FindObjectsOfType<Pexlund::UI::StyledText>(true))
        if (styled->gameObject()->name.find("Title") != std::string::npos)
            if (const lm::Text* text = styled->gameObject()->GetComponent<lm::Text>())
                styled->phoneSize = text->fontSize;
    commons->SetTileSpacing();
    commons->SetFont();

    ApplySounds(ctx, project);

    for (Script_ItemInfo* info : ctx.scene.FindObjectsOfType<Script_ItemInfo>(true))
        info->showItemInformation = project.showItemInformation;

    QorStrings::UpdateCanvas();
}

}  // namespace landmark
