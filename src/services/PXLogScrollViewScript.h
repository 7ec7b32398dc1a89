#pragma once
// The on-screen log view's show/hide control: the view starts out of sight (its first enable
// toggles it away) and the log's button brings it in and out again.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace landmark {

class PXLogScrollViewScript : public lm::Behaviour<PXLogScrollViewScript> {
  public:
    lm::WeakRef<lm::GameObject> scrollview;

    void Button_ShowHideLogClicked();
    void OnEnable() override { Button_ShowHideLogClicked(); }
    bool visible() const { return visible_; }

  private:
    bool visible_ = true;
};

}  // namespace landmark
