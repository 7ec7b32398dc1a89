#pragma once
// The name a screen reader gives a control that shows a picture instead of words (the bottom
// bar's icons, a close cross): a key of the string table, read in the current language.
#include <string>

#include "platform/Component.h"

namespace Pexlund::UI {

class AccessibleName : public lm::Behaviour<AccessibleName> {
  public:
    std::string key;  // "Store", "Close" ...
};

}  // namespace Pexlund::UI
