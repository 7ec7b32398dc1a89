#include "scene/ThemeSceneBuilder.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "reskin/QorCommons.h"
#include "reskin/QorStrings.h"
#include "ui/Script_ItemInfo.h"

namespace landmark {

lm::Text* ThemeSceneBuilder::Fixed(lm::Text* text, const std::string& key,
                                   QorDefaultText::textColorType role) {
    if (!text) return nullptr;
    text->text = QorStrings::GetText(key);
    lm::GameObject* o = text->gameObject();
    if (QorDefaultText* tag = o->GetComponent<QorDefaultText>()) {
        tag->text = key;
        tag->colorKey = role;
    } else {
        o->AddComponent<QorDefaultText>(key, role);
    }
    return text;
}

lm::Text* ThemeSceneBuilder::Fixed(lm::Text* text, QorDefaultText::textColorType role) {
    return text ? Fixed(text, std::string(text->text), role) : nullptr;
}

lm::GameObject* ThemeSceneBuilder::FixedLabel(lm::GameObject* button,
                                              QorDefaultText::textColorType role) {
    if (!button) return nullptr;
    if (lm::Text* label = button->GetComponentInChildren<lm::Text>(true))
        Fixed(label, role);
    else
        lm::Log::Warning("ThemeSceneBuilder: " + button->name + " has no label to translate");
    return button;
}

void ThemeSceneBuilder::Build(SceneContext& ctx) {
    lm::GameObject* object = ctx.scene.CreateObject("QorCommons");
    auto* commons = object->AddComponent<QorCommons>();
    const QorProject& project = ctx.data.project;
    commons->currentProject = project;
    if (project.fontPath && !project.fontPath->empty()) {
        // A relative font path is relative to the assets directory.
        const std::string& path = *project.fontPath;
        commons->fontToUse = path.front() == '/' ? path : ctx.assetsDir + "/" + path;
    }
    for (lm::GameObject* canvas : {ctx.mainCanvas, ctx.effectsCanvas, ctx.screensCanvas,
                                   ctx.tutorialCanvas, ctx.servicesCanvas})
        if (canvas) commons->canvasRoots.emplace_back(canvas);
    commons->PopulateCanvases();
    commons->ApplyColors();
    commons->SetTitleSize();
    commons->SetTileSpacing();
    commons->SetFont();

    for (Script_ItemInfo* info : ctx.scene.FindObjectsOfType<Script_ItemInfo>(true))
        info->showItemInformation = project.showItemInformation;

    QorStrings::UpdateCanvas();
}

}  // namespace landmark
