#pragma once
// The announcement of a newly unlocked item, on the NewUnit screen: its picture and its name in
// capitals, and its own sound. Open the screen with GUIManager::OpenScreenExplicitly(NewUnit),
// then call ShowMessage on the NewUnitMessage of the current panel.
//
// The "Button_Okay" of the screen runs, in this order: Button_OkayFromNewUnitClicked (an
// interstitial once the first tutorial is done), GUIManager::Back,
// TutorialManager::CloseNewUnitDLG.
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace landmark {

class Unit;

class NewUnitMessage : public lm::Behaviour<NewUnitMessage> {
  public:
    lm::WeakRef<lm::Image> unit_Image;
    lm::WeakRef<lm::Text> unitName_Text;
    Unit* my_unit = nullptr;  // a catalogue entry: lives as long as the game

    void ShowMessage(Unit* unit);
    void ShowMessage(Unit& unit) { ShowMessage(&unit); }
    void Button_OkayFromNewUnitClicked();

    void RemapReferences(const lm::CloneMap& map) override;
};

}  // namespace landmark
