#pragma once
// The balance bot's way with the store: a thrifty player.
//
//   - The free gift: claimed as soon as its control can be used and the board has a free slot.
//   - Buying: only with a free slot on the board, only what the coins cover, and always the
//     cheapest item for sale (the lowest id among equal prices). It keeps buying, one item per
//     free slot, while that holds, then closes the store. It never watches a video (free rows,
//     the gift for an advertisement, the four-fold coins) and never buys in the shop.
//
// It reads what the store shows (rows for sale, prices, the gift's control) as a player
// remembers it, and goes to the store only when there is something to do there: open the store
// (the store button), tap the controls (a control further down the list is dragged into view),
// close it (the close control). Each tap takes the hand time the bot gives it.
#include <cstdint>
#include <functional>

#include "platform/Object.h"

namespace lm {
class GameObject;
}

namespace landmark {

class Item_UnitStore;

class BotShopper {
  public:
    // Taps the object as the bot's hand does (into view first), taking its hand time.
    using Tap = std::function<void(lm::GameObject&)>;

    explicit BotShopper(Tap tap) : tap_(std::move(tap)) {}

    // One visit to the store when there is a gift to claim or something to buy; false when
    // there was nothing to do.
    bool Act();

    // The cheapest and the dearest price among the rows for sale (0 and 0 when none is).
    static void PriceRange(float& cheapest, float& dearest);

    uint64_t purchases() const { return purchases_; }
    uint64_t giftsClaimed() const { return gifts_; }
    double coinsSpent() const { return spent_; }

  private:
    static Item_UnitStore* CheapestAffordable();
    static bool GiftReady();
    bool OpenStore();
    void CloseStore();

    Tap tap_;
    lm::WeakRef<lm::GameObject> storeScreen_;  // the screen storeClose_ was found on
    lm::WeakRef<lm::GameObject> storeClose_;
    uint64_t purchases_ = 0;
    uint64_t gifts_ = 0;
    double spent_ = 0;
};

}  // namespace landmark
