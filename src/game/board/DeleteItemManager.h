#pragma once
// The trash can shown while an item is dragged (from player level 2 on): it reports whether the
// dragged item is over it and dims the item while it is. The deletion itself is the drag's
// (DragableUnit). One instance (`Instance`), set in Awake; it sits on the trash can's holder,
// so pointer enter and exit over the trash can's picture reach it.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "platform/SharedInstance.h"

namespace lm {
class CanvasGroup;
class GameObject;
}  // namespace lm

namespace landmark {

class DeleteItemManager : public lm::SharedInstance<DeleteItemManager>,
                          public lm::IPointerEnterHandler,
                          public lm::IPointerExitHandler {
  public:
    static constexpr lm::Shared<DeleteItemManager> Instance{"DeleteItemManager"};
    static constexpr float kHoverAlpha = 0.4f;
    static constexpr int kFirstLevelNo = 2;

    bool isDraggedOnTrashCan = false;
    lm::WeakRef<lm::GameObject> deleteItemObject;  // the trash can (its picture)
    std::string hoverSprite;
    std::string normalSprite;
    lm::WeakRef<lm::CanvasGroup> currentItemCanvasGroup;
    // The number of the player's level; the scene connects it to the levels (GameWiring).
    // Unconnected, the player counts as level 1.
    std::function<int()> playerLevelNo;

    void EnableDeleteItemButton(lm::CanvasGroup* canvasGroup);
    void EnterPointer();
    void ExitPointer();
    void Reset();
    void DisableDeleteItemButton();

    void OnPointerEnter(lm::PointerEventData& e) override;
    void OnPointerExit(lm::PointerEventData& e) override;

    void Start() override;

  private:
    void ShowSprite(const std::string& sprite);
    void SetItemAlpha(float alpha);
};

}  // namespace landmark
