/*
 * Ties the toggle on its own object to the motion preference: Awake subscribes so that changes are
 * stored, and OnEnable copies the setting in force back.
 */
#include "ui/ReduceMotionSwitch.h"

#include "platform/GameObject.h"
#include "platform/Toggle.h"
#include "screens/MotionPreference.h"

namespace landmark {

void ReduceMotionSwitch::Awake() {
    if (auto* toggle = GetComponent<lm::Toggle>())
        toggle->onValueChanged.AddListener([](bool on) { Pexlund::UI::MotionPreference::Set(on); });
}

void ReduceMotionSwitch::OnEnable() {
    if (auto* toggle = GetComponent<lm::Toggle>())
        toggle->SetIsOn(Pexlund::UI::MotionPreference::Reduced(), true);
}

}  // namespace landmark
