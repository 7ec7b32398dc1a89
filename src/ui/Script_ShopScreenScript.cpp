/*
 * Has the shop manager, if there is one, update whenever this object is enabled.
 */
#include "ui/Script_ShopScreenScript.h"

#include "ui/ShopManager.h"

namespace landmark {

void Script_ShopScreenScript::OnEnable() {
    if (ShopManager::instance) ShopManager::instance->UpdateShop();
}

}  // namespace landmark
