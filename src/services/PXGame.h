#pragma once
// The services layer's settings record, kept in the preference store: "prefsSet" marks that
// it has been set up, "soundEnabled" (default 1) and "rateClicked" (default 0, suppresses the
// rate-controlled rating prompts). A switch reads true only for a stored 1; its default is
// written at the first read.

namespace landmark {

class PXGame {
  public:
    static PXGame& Instance();
    static bool IsGameInitialized;

    bool soundEnabled() const;
    void setSoundEnabled(bool value);
    bool rateClicked() const;
    void setRateClicked(bool value);

  private:
    void InitializeGame();
};

}  // namespace landmark
