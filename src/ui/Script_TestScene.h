#pragma once
// The test scene's behaviour: puts the device's identifier, as the platform reports it, into a
// read-only input field when the scene starts, so that it can be selected and copied. The hint
// below it says what to do, and that the field is selected once it is.
#include <string>

#include "platform/Component.h"
#include "platform/InputField.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace landmark {

class Script_TestScene : public lm::Behaviour<Script_TestScene> {
  public:
    lm::WeakRef<lm::InputField> text_label_deviceID;
    lm::WeakRef<lm::Text> text_hint;
    std::string hint = "Click the identifier, then press Ctrl+C to copy it.";
    std::string selectedHint = "Selected: press Ctrl+C to copy it.";

    void Start() override;
    void Update() override;
    void RemapReferences(const lm::CloneMap& map) override;
};

}  // namespace landmark
