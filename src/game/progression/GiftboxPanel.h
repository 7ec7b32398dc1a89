#pragma once
// The item dialog of gift and mystery crates, on the MystryGiftBox screen: a one-second opening
// animation, then the surprise item with its picture and name, and either an upgrade offer (a
// message and the upgrade control) or a plain confirmation. The crate decides the item, the
// message and the two actions; the panel shows them and reports which control was pressed.
//
// A new ShowGift on the open dialog (an upgrade) restarts the reveal; the earlier reveal is
// stopped so it cannot show its item over the new one.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Text.h"

namespace landmark {

class GiftboxPanel : public lm::Behaviour<GiftboxPanel> {
  public:
    using ConfirmationActions = std::function<void()>;
    static constexpr float kAnimationSeconds = 1.0f;
    static constexpr int kMaxButtonUpToItem = 34;  // plain reveals of items up to it show maxButton
    static constexpr const char* kGiftTitle = "GIFT BOX";

    lm::WeakRef<lm::Text> title_Text;
    lm::WeakRef<lm::Text> unitName_Text;
    lm::WeakRef<lm::Text> message_Text;
    lm::WeakRef<lm::Image> unit_Image;
    lm::WeakRef<lm::GameObject> upgrade_Button;
    lm::WeakRef<lm::GameObject> giftAnimation;
    lm::WeakRef<lm::GameObject> rays;
    lm::WeakRef<lm::GameObject> maxButton;
    lm::WeakRef<lm::GameObject> giftBoxImage;
    lm::WeakRef<lm::GameObject> mysteryBoxImage;
    int unitID = 0;
    ConfirmationActions confirmedAction;
    ConfirmationActions cancelAction;

    void ShowGift(const std::string& title, int unitID, const std::string& message,
                  ConfirmationActions confirmedAction, ConfirmationActions cancelAction);
    void Button_Confirm();
    void Button_Cancel();
    void ShowAnimation();
    void ShowItem();
    void Animate();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const lm::CloneMap& map) override;

  private:
    lm::Routine Reveal();
    lm::RoutineId reveal_{};
};

}  // namespace landmark
