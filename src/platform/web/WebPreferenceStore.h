#pragma once
// The preference store of the browser build, on the page's IndexedDB: every key is a record of
// its own. The page reads all records before the game starts (IndexedDB answers only
// asynchronously); reads are then served from memory, writes go to memory at once, and Commit()
// sends the keys changed since the last commit in one IndexedDB transaction. Closing the tab can
// lose at most the transaction still in flight: the last frame's changes.
#include <string>
#include <vector>

#include "platform/TablePreferenceStore.h"

namespace lm {

class WebPreferenceStore : public TablePreferenceStore {
  public:
    // Takes the records the page loaded (see landmark.js, LM.store); a record that is not one of
    // ours is left out and logged.
    WebPreferenceStore();

    void DeleteAll() override;
    void Commit() override;
    bool ReplaceAll(const std::vector<Entry>& entries) override;
    std::vector<StoreNotice> TakeNotices() override;

  private:
    void SendDirty();
    bool failureTold_ = false;
};

}  // namespace lm
