#pragma once
// The player's answer to the consent question, stored under "USERCONSENT": 1 given, 0 refused,
// absent while not asked (reads as refused). The question is asked once per installation: a
// game reset that wipes the store does not take the answer away, since the running services
// keep the answer of this run and write it back at the next read.
#include <optional>

namespace landmark {

class PXConsent {
  public:
    // What the store holds, without restoring anything.
    static bool StoredGiven();
    static bool StoredAsked();
    static void Store(bool given);

    // The store's answer after restoring this run's answer into a wiped store.
    bool Given() const;
    bool Asked() const;
    // Stores the answer and keeps it for the run.
    void Record(bool given);
    // Keeps the answer read at start for the run (the store already holds it).
    void Remember(bool given) { answer_ = given; }
    // Writes this run's answer back when the store lost it.
    void RestoreAfterReset() const;

    // The answer this run has read or received; nothing before the gate has run.
    const std::optional<bool>& answer() const { return answer_; }

  private:
    std::optional<bool> answer_;
};

}  // namespace landmark
