#pragma once
// When shown: scrolls the store's list back to its start and puts a tutorial hint over its target.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace landmark {

class ResetStoreGridPosition : public lm::Behaviour<ResetStoreGridPosition> {
  public:
    lm::WeakRef<lm::GameObject> storeGrid;
    lm::WeakRef<lm::GameObject> tutorialObject;
    lm::WeakRef<lm::GameObject> targetObject;

    void OnEnable() override;
    void RemapReferences(const lm::CloneMap& map) override;
};

}  // namespace landmark
