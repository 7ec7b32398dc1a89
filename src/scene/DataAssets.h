#pragma once
// The game's configured data: the catalogue of monuments, the level table, the board's layout
// classes, the player record and the slot records with their names and presets, the crate
// templates and the scene settings of the crate spawner, and the English item titles.
//
// Everything is read once at start from the JSON files of the assets' data folder
// (<assets>/data/*.json) through the engine's JSON wrapper and validated as a whole before
// anything is handed out: a Load either returns a complete, consistent set of definitions or
// one error "file: field: problem" and nothing else. The definitions are plain values with the
// field names of the records they configure; they are never written by the game (live state is
// in the preference store) and are copied into the objects that use them.
//
// Enumerations are kept as the integer values of the game's own enumerations (UnitStatus,
// SlotType, BoxType, Axis, Constraint, Corner), so a user casts them to its type.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LayoutGroup.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "reskin/QorProject.h"
#include "reskin/QorString.h"

namespace landmark {

// One catalogue entry (a `Unit` record). `id` equals its index in the catalogue.
struct UnitDefinition {
    int id = 1;
    std::string name;      // the designer's label
    std::string titleKey;  // "ITEM<id>TITLE", the key of the title in the string tables
    std::string title;     // the English title
    int status = 0;        // configured UnitStatus: 0 unlocked (item 0), 1 locked (all others)
    std::string country;
    std::string builtyear;
    std::string information;
    float rewardMoney = 1;    // coins per payment, before the multiplier
    float rewardTime = 2.5f;  // seconds between two payments
    float price = 1;          // starting store price
    std::string sound;        // sound clip id; empty for none
    std::string picture;      // sprite id
};

// One row of the level table (`PlayerLevel`).
struct LevelDefinition {
    int levelNo = 1;
    int MaxRange = 1;  // experience needed to leave the level
};

// One row of the board's layout table (`LayoutClass`). `itemSize` is derived by the layout
// when the class becomes current, so it is not configured here.
struct LayoutClassDefinition {
    int validChildCount = 0;
    int axis = 0;             // Axis: 0 Horizontal, 1 Vertical
    int constraint = 0;       // Constraint: 0 Flexible, 1 FixedColumnCount, 2 FixedRowCount
    int constraintCount = 1;  // at least 1
    lm::Vec2 cellSize;
    lm::Vec2 spacing;
};

// The board grid's configured values (`CustomGridLayout`): designer sizes, start corner,
// margins and alignment, and the layout classes ordered by growing validChildCount, the last
// serving the whole board.
struct LayoutDefinition {
    lm::Vec2 designerTileSize;
    lm::Vec2 designerImageSize;
    float defaultYOffset = 0;
    int startCorner = 0;  // Corner: 0 UpperLeft, 1 UpperRight, 2 LowerLeft, 3 LowerRight
    lm::TextAnchor childAlignment = lm::TextAnchor::MiddleCenter;
    lm::RectOffset padding;
    std::vector<LayoutClassDefinition> layoutClass;
};

// The player record (`GameData`): its asset name (the suffix of its preference keys) and the
// configured defaults its properties read while a key is absent.
struct PlayerDefinition {
    std::string name;
    float playerCoins = 0;
    int playerCoinsMultiplier = 1;
    int currentBoxLevel = 0;
    int highestUnitUnlocked = 0;
    int currentPlayerLevelIndex = 0;
    int playerLevelValue = 1;
    int maxGridSlots = 6;
};

// One slot record (`SlotData`), in board order: its asset name (the suffix of its keys, unique)
// and the tutorial presets a never-stored slot reads.
struct SlotDefinition {
    std::string name;
    int TUT_Type = 0;  // SlotType: 0 Empty, 1 Box, 2 Unit
    int TUT_UID = -1;  // item id of a preset Unit slot; -1 otherwise
};

// A crate template: its kind, its crate level (normal crates: its index in `boxes`) and look.
struct BoxTemplateDefinition {
    int boxType = 0;  // BoxType: 0 Normal, 1 Mystry, 2 Gift, 3 UnitSpawner, 4 FreeVideo
    int boxlevel = 0;
    std::string picture;
};

// From player level number `fromLevelNo` on (up to the next row), a timed crate is a mystery
// crate with this probability.
struct MystryChanceDefinition {
    int fromLevelNo = 1;
    float probability = 0;
};

// Values configured on the crate spawner (`BoxManager`) and its crate templates.
struct SceneSettings {
    float boxSpawnInterval = 10;
    float coins4xTime = 600;  // seconds of four-fold coins per video
    int defaultFills = 3;     // the land-fill stock of a new game
    std::vector<MystryChanceDefinition> probabilityOFMystryBox;  // ascending, first row level 1
    std::vector<BoxTemplateDefinition> boxes;  // normal crates, index = crate level
    BoxTemplateDefinition mystryBox;
    BoxTemplateDefinition giftBox;
    BoxTemplateDefinition freeVideoBox;
    std::vector<std::string> boxButton_Sprites;  // crate button bar, one per crate level

    // The mystery chance for a player level number (0 below the first row).
    float MystryChanceFor(int levelNo) const;
};

// Values configured on the services object and its ad adapters (services.json): the store the
// build is for, the package identifier, the publisher key, the analytics key and the ad
// networks' identifiers. Keys are settings, never logged or shown.
struct ServicesDefinition {
    int androidTarget = 0;  // 0 GooglePlay, 1 Amazon
    std::string gameBundle;
    std::string domain;
    int orientation = 0;  // 0 portrait, 1 landscape
    std::string analyticsKey;
    bool showServiceLog = false;  // the on-screen log view (a debug setting)
    std::string ironSourceAppKey;
    int ironSourceBannerPosition = 2;  // 1 TOP, 2 BOTTOM
    std::string engineAdsGameId;
    bool engineAdsTestMode = false;
    std::string engineAdsRewardedPlacement;
    std::string engineAdsInterstitialPlacement;
    std::string vungleAppId;
    std::string vungleInterstitialPlacement;
    std::string vungleRewardedPlacement;
};

// One achievement record (`Achievement`): `name` is its object name, the middle of its two
// flag keys; `TYPE` is the AchievementType value of its set.
struct AchievementDefinition {
    std::string name;
    float ID = 0;
    int TYPE = 0;
    std::string NAME;
    std::string DESCRIPTION;
    float TARGET = 1;
    float REWARD = 0;  // seconds of income
};

// One set of three tiers (`AchievementSet`); set k measures AchievementType k.
struct AchievementSetDefinition {
    int TYPE = 0;
    std::vector<AchievementDefinition> ACHIEVEMENTS;
};

struct DataAssetsLoadResult;

class DataAssets {
  public:
    static constexpr int kUnitCount = 40;
    static constexpr int kLevelCount = 35;
    static constexpr int kSlotCount = 40;
    static constexpr int kCrateLevels = 8;
    static constexpr size_t kAchievementSetCount = 7;
    static constexpr size_t kAchievementTiers = 3;

    std::vector<UnitDefinition> units;                      // catalogue.json, in id order
    std::vector<LevelDefinition> playerLevels;              // levels.json, last levelNo 35
    LayoutDefinition layout;                                // layout.json
    PlayerDefinition gameData;                              // slots.json
    std::vector<SlotDefinition> slots;                      // slots.json, board order
    SceneSettings settings;                                 // settings.json
    QorProject project;                                     // project.xml: the theme
    std::vector<QorString> strings;                         // project.xml: the string table
    ServicesDefinition services;                            // services.json
    std::vector<AchievementSetDefinition> achievementSets;  // achievements.json

    using LoadResult = DataAssetsLoadResult;

    // The theme shipped with the game, under `assetsDir`/data.
    static constexpr const char* kProjectFile = "project.xml";

    // Reads and validates every data file under `assetsDir`/data, with the theme from
    // `projectFile` (empty: the shipped project.xml).
    static LoadResult Load(const std::string& assetsDir, const std::string& projectFile = "");

    // The assets directory of this run: $LANDMARK_ASSETS when set and not empty, otherwise the
    // installed copy's data folder, otherwise the directory the build was configured with
    // (lm::InstallLayout).
    static std::string LocateAssetsDir();
};

struct DataAssetsLoadResult {
    std::optional<DataAssets> assets;  // set on success
    std::string error;                 // "file: field: problem" on failure
    explicit operator bool() const { return assets.has_value(); }
};

}  // namespace landmark
