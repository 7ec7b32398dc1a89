#pragma once
// The loaded data assets of the board: the player record, the 40 slot records and the
// catalogue, made once from the data definitions and kept on an object that survives scene
// reloads, as an engine keeps its loaded assets. So a reloaded scene (ResetANDRestart) sees the
// same records, with the in-memory status copies of the catalogue as they were, until the
// application starts anew (a new engine).
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace lm {
class Scene;
}

namespace landmark {

class DataAssets;
class GameData;
class SlotData;
class Unit;

class BoardAssets : public lm::Behaviour<BoardAssets> {
  public:
    static constexpr const char* kObjectName = "BoardAssets";

    std::shared_ptr<GameData> gameData;
    std::vector<std::shared_ptr<SlotData>> slots;
    std::vector<std::shared_ptr<Unit>> units;
    std::vector<Unit*> catalogue;  // the same items by id, handed to every slot record
    const DataAssets* builtFrom = nullptr;

    // The records of this engine, made from `data` the first time (or when the data changed).
    static BoardAssets& Obtain(lm::Scene& scene, const DataAssets& data);

    void Build(const DataAssets& data);
};

}  // namespace landmark
