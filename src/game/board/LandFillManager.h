#pragma once
// The stock of land fills: one land fill drops a crate on every free slot of the board at once.
// The stock is kept under "TotalFills" (defaultFills while the key is absent), shown on
// `fillsText`, spent one per use while above 0 and only when a slot is free, and refilled by
// 20 per rewarded video. An empty stock opens the AutoLandFill screen, which offers the video.
//
// The video and analytics are the services' (above): the manager asks for the video through
// onRewardedVideoRequested (no listener: not available) and tells of fills through its events.
// One instance (`Instance`), set in Awake; main thread only.
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace lm {
class GameObject;
class Text;
}  // namespace lm

namespace landmark {

class LandFillManager : public lm::SharedInstance<LandFillManager> {
  public:
    static constexpr lm::Shared<LandFillManager> Instance{"LandFillManager"};
    static constexpr const char* kTotalFillsKey = "TotalFills";
    static constexpr int kFillsPerVideo = 20;

    int defaultFills = 3;
    lm::WeakRef<lm::Text> fillsText;
    lm::WeakRef<lm::GameObject> fillsBadge;  // what carries the label; shown once it is filled

    using VideoAction = std::function<void()>;
    lm::Event<VideoAction, VideoAction> onRewardedVideoRequested;  // (completed, not available)
    lm::Event<> onLandAutoFilled;     // a fill was spent: the crate spawner fills the free slots
    lm::Event<int> onLandFillsAdded;  // the stock grew by this many
    lm::Event<> onVideoWatchedToGetLandFill;  // after the fills of a video were added
    lm::Event<> onVideoNotAvailableLandFill;  // after the player was told

    int TotalFills() const;
    void SetTotalFills(int value) const;

    // The land-fill button: spends one fill on the free slots, or offers more when none is left.
    void FillLand();
    void AddLandFills(int fills);
    // The AutoLandFill screen's watch control.
    void WatchVideoToFillLand();

    void Start() override;
    void RemapReferences(const lm::CloneMap& map) override;

  private:
    void ShowStock() const;
};

}  // namespace landmark
