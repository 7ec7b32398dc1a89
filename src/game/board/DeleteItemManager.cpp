/*
 * Shows a drop target during a drag and keeps the flag by which DragableUnit::Drop chooses between
 * deleting and placing. EnableDeleteItemButton stores the lifted item's canvas group, pointer
 * enter and exit change flag, picture and item alpha together, and Reset undoes all three, so the
 * flag has to be read before Reset.
 */
#include "game/board/DeleteItemManager.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace landmark {

void DeleteItemManager::Start() {
    if (lm::GameObject* can = deleteItemObject.get()) can->SetActive(false);
}

void DeleteItemManager::EnableDeleteItemButton(lm::CanvasGroup* canvasGroup) {
    // Stored even when the level is too low for the trash can, so SetItemAlpha always acts on the
    // latest item.
    currentItemCanvasGroup = canvasGroup;
    const int levelNo = playerLevelNo ? playerLevelNo() : 1;
    if (levelNo >= kFirstLevelNo)
        if (lm::GameObject* can = deleteItemObject.get()) can->SetActive(true);
}

void DeleteItemManager::EnterPointer() {
    isDraggedOnTrashCan = true;
    ShowSprite(hoverSprite);
    SetItemAlpha(kHoverAlpha);
}

void DeleteItemManager::ExitPointer() {
    isDraggedOnTrashCan = false;
    ShowSprite(normalSprite);
    SetItemAlpha(1);
}

void DeleteItemManager::Reset() {
    isDraggedOnTrashCan = false;
    ShowSprite(normalSprite);
    DisableDeleteItemButton();
}

void DeleteItemManager::DisableDeleteItemButton() {
    if (lm::GameObject* can = deleteItemObject.get()) can->SetActive(false);
    SetItemAlpha(1);
}

void DeleteItemManager::OnPointerEnter(lm::PointerEventData&) {
    // Only a shown trash can takes the pointer (it is hidden outside a drag).
    if (lm::GameObject* can = deleteItemObject.get(); can && can->activeInHierarchy())
        EnterPointer();
}

void DeleteItemManager::OnPointerExit(lm::PointerEventData&) {
    // An exit without a counted entry changes nothing.
    if (isDraggedOnTrashCan) ExitPointer();
}

void DeleteItemManager::ShowSprite(const std::string& sprite) {
    lm::GameObject* can = deleteItemObject.get();
    lm::Image* image = can ? can->GetComponent<lm::Image>() : nullptr;
    // An empty name keeps the present picture.
    if (!image || sprite.empty()) return;
    image->sprite = sprite;
    // The two pictures may differ in size.
    image->SetNativeSize();
}

void DeleteItemManager::SetItemAlpha(float alpha) {
    if (lm::CanvasGroup* group = currentItemCanvasGroup.get()) group->alpha = alpha;
}

}  // namespace landmark
