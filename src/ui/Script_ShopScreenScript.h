#pragma once
// On the Shop screen: each showing refreshes the shop's offer buttons.
#include "platform/Component.h"

namespace landmark {

class Script_ShopScreenScript : public lm::Behaviour<Script_ShopScreenScript> {
  public:
    void OnEnable() override;
};

}  // namespace landmark
