/*
 * Builds the whole scene from code: a panel with a ribbon title, a read-only field and a hint line
 * under it. Both texts start empty. Script_TestScene is attached last, because it is given
 * pointers to the finished field and hint text.
 */
#include "scene/DeviceIdScene.h"

#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "scene/DataAssets.h"
#include "scene/ScreenWidgets.h"
#include "ui/Script_TestScene.h"

namespace landmark {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;

bool DeviceIdScene::Build(lm::Scene& scene) {
    const std::string assetsDir = DataAssets::LocateAssetsDir();
    // "panel" stands for the whole art folder: once the catalog knows it, building this scene
    // again does not scan the files a second time.
    if (lm::SpriteCatalog::PathOf("panel") == std::nullopt)
        lm::SpriteCatalog::ScanFolder(assetsDir + "/art");
    // The context is built around data assets, so an empty set is passed; being static, it
    // outlives this call.
    static const DataAssets kNoData;
    SceneContext ctx{scene, kNoData, assetsDir};

    lm::GameObject* canvas = scene.CreateObject("Canvas_Test");
    canvas->rect().Stretch();
    canvas->AddComponent<lm::Canvas>();
    W::AddImage(W::Fill(ctx, "Background", canvas), "board_background")->preserveAspect = false;

    lm::GameObject* panel = W::Place(ctx, "Panel", canvas, {0.5f, 0.5f}, {0, 0}, {980, 760});
    W::AddSlicedImage(panel, "panel", 190);
    lm::GameObject* ribbon = W::Place(ctx, "Ribbon", panel, {0.5f, 1}, {0, -34}, {880, 190});
    W::AddImage(ribbon, "panel_header_ribbon")->preserveAspect = false;
    W::AddLabel(W::Fill(ctx, "Text_Title", ribbon, 120, 36, 120, 22), "DEVICE ID", TS::Title);

    lm::GameObject* field =
        W::Place(ctx, "InputField_DeviceID", panel, {0.5f, 0.5f}, {0, -10}, {860, 130});
    W::AddImage(field, "", lm::Color::White(), true);
    lm::GameObject* label = W::Fill(ctx, "Text", field, 16, 8, 16, 8);
    lm::Text* text = W::AddText(label, "", TS::Body, W::kPlum, false);
    auto* input = field->AddComponent<lm::InputField>();
    input->textComponent = text;
    // Set here, so the field refuses typing from the first frame.
    input->readOnly = true;

    lm::GameObject* hint = W::Place(ctx, "Text_Hint", panel, {0.5f, 0.5f}, {0, -170}, {860, 90});
    lm::Text* hintText = W::AddText(hint, "", TS::Caption, W::kPlum, false);

    auto* test = canvas->AddComponent<Script_TestScene>();
    test->text_label_deviceID = input;
    test->text_hint = hintText;
    return true;
}

}  // namespace landmark
