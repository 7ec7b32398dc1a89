/*
 * Writes the device identifier into an input field once at the start, then keeps the hint label
 * matched to the field's focus every frame.
 */
#include "ui/Script_TestScene.h"

#include "platform/Engine.h"
#include "platform/UrlOpener.h"

namespace landmark {

void Script_TestScene::Start() {
    lm::InputField* field = text_label_deviceID.get();
    if (!field) return;
    lm::UrlOpener* platform = lm::Engine::Get().services().urlOpener.get();
    // Without a platform service the field is set to an empty text.
    field->SetText(platform ? platform->DeviceIdentifier() : std::string());
}

void Script_TestScene::Update() {
    lm::InputField* field = text_label_deviceID.get();
    lm::Text* label = text_hint.get();
    if (!field || !label) return;
    const std::string& wanted = field->focused() ? selectedHint : hint;
    // Compared first, so the label is written only when the wanted hint changes.
    if (label->text != wanted) label->text = wanted;
}

void Script_TestScene::RemapReferences(const lm::CloneMap& map) {
    map.Remap(text_label_deviceID);
    map.Remap(text_hint);
}

}  // namespace landmark
