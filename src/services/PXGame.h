#pragma once
// The services layer's settings record, kept in the preference store: "prefsSet" marks that
// it has been set up, "soundEnabled" (default 1) and "rateClicked" (default 0, suppresses the
// rate-controlled rating prompts). A switch reads true only for a stored 1; its default is
// written at the first read. Each game (its engine's world) has its own record.

namespace landmark {

class PXGame {
  public:
    static PXGame& Instance();
    bool IsGameInitialized = false;

    bool soundEnabled() const;
    void setSoundEnabled(bool value);
    bool rateClicked() const;
    void setRateClicked(bool value);

  private:
    void InitializeGame();
};

}  // namespace landmark
