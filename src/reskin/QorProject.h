#pragma once
// One themed build of the game: the theme's words, colours, title size, crate-button spacing,
// font, sounds, items, achievements and the advertising identifiers, with its one-line XML form.
// The XML text carries the string table (QorStrings) together with the project: writing saves a
// table, reading replaces one.
//
// Fields that a build may leave unset are optionals (unset until read or assigned); the others
// start at the values listed with them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reskin/QorString.h"

namespace landmark {

// A problem found while reading a project: where (the element's path and its line, 0 when the
// line is unknown) and what is wrong.
struct QorProjectProblem {
    std::string path;
    int line = 0;
    std::string message;

    // "xml/items/gameItem[3]/imageID (line 12): expected a whole number, found "x""
    std::string ToString() const;
};

struct QorProjectReadResult;

class QorProject {
  public:
    enum class GameTypes : int32_t { MERGETEMPLATE = 0, TRIVIATEMPLATE = 1, MATCH3 = 2 };

    struct Achievement {
        std::string title;
        std::string description;
        bool operator==(const Achievement&) const = default;
    };
    struct GameSound {
        std::string title;
        std::string filePath;
        bool operator==(const GameSound&) const = default;
    };
    struct GameItem {
        std::string title;
        std::string description;
        int32_t actualID = 0;
        int32_t imageID = 0;
        std::string filePath;
        bool operator==(const GameItem&) const = default;
    };

    using Text = std::optional<std::string>;

    Text name;
    Text templatePath;
    Text sourcePath;
    int32_t gameType = 0;
    Text fontPath;     // element "font"
    Text fontSize;     // title font size, decimal text
    Text tileSpacing;  // vertical position of the crate buttons, decimal text
    Text iconPath;
    Text boxTitle, currencyTitle, itemTitle, landTitle;
    Text playerType;  // read, never written
    bool showItemInformation = false;
    bool isMusicEnabled = false;
    bool isItemSoundEnabled = false;

    std::string gameBundle;
    int32_t gameDomain = 0;
    std::string gameDomainString;
    std::string gameIOSID;
    std::string flurryIDAndroid, flurryIDIOS;
    std::string admobAppIDAndroid, admobBannerIDAndroid, admobInterstitialIDAndroid,
        admobRewardedVideoIDAndroid;
    std::string admobAppIDIOS, admobBannerIDIOS, admobInterstitialIDIOS, admobRewardedVideoIDIOS;
    std::string chartboostAppIDAndroid, chartboostAppSignatureAndroid, chartboostAppIDIOS,
        chartboostAppSignatureIOS;
    std::string adcolonyAppIDAndroid, adcolonyInterstitialIDAndroid, AdcolonyRewardedVideoIDAndroid;
    std::string adcolonyAppIDIOS, adcolonyInterstitialIDIOS, AdcolonyRewardedVideoIDIOS;
    std::string engineIDAndroid, engineIDIOS;
    std::string applovinSdkKey;
    std::string facebookAppId;
    Text vungleAndroidID, vungleAndroidInterstitialP, vungleAndroidRewardedP;
    Text vungleIOSID, vungleIOSInterstitialP, vungleIOSRewardedP;
    Text ironSourceAppKeyAndroid, ironSourceAppKeyIOS;
    Text chartboostAppIDAmazon, chartboostAppSignatureAmazon;
    Text adColonyAppIDAmazon, adColonyInterstitialIDAmazon, adColonyRewardedVideoIDAmazon;

    // The twelve text colours, "#RRGGBB".
    Text text_default, text_store, text_title, text_focus, text_itemTitle, text_button, text_dull,
        text_positive, text_progressBar, text_light, text_2x, text_4x;

    std::vector<std::string> languages;  // kept, not converted
    std::vector<Achievement> achievements;
    std::vector<GameSound> sounds;
    std::vector<GameItem> gameItems;

    // 39 items numbered 1 to 39 (both ids), texts empty.
    void GenerateDefaultItems();
    // The template's 21 achievements.
    void GenerateDefaultAchievements();
    // The template's 14 sounds, file paths empty.
    void GenerateDefaultSounds();
    // The template's twelve text colours.
    void GenerateDefaultColors();

    // The one-line XML text of `project` with the entries of `table`.
    static std::string ConvertProjectToXML(const QorProject& project,
                                           const std::vector<QorString>& table);
    // The same with the live string table (QorStrings::Instance; none: an empty table).
    static std::string ConvertProjectToXML(const QorProject& project);

    // Reads a project and its string table. Any problem (text that is not XML, a value that
    // does not parse, a required element missing, an item id outside the list) fails the read;
    // the problems list all that were found, each with its element path.
    static QorProjectReadResult ReadProject(const std::string& projectString);
    // Reads a project and replaces the live string table with the one it carries. On failure
    // nothing is returned, the problems are logged, and the live table stays as it was.
    static std::optional<QorProject> ConvertStringToProject(const std::string& projectString);

    // The escape for string-table and item texts: "," -> "qorcomma", line feed -> "qornewline",
    // "'" -> "qorapp"; and back.
    static std::string Escape(std::string text);
    static std::string Unescape(std::string text);

    bool operator==(const QorProject&) const = default;
};

struct QorProjectReadResult {
    std::optional<QorProject> project;
    std::vector<QorString> strings;           // the table the text carries
    std::vector<int> stringLines;             // the line of each entry (0: unknown)
    std::vector<QorProjectProblem> problems;  // every problem found; empty on success
    explicit operator bool() const { return project.has_value(); }
    // The problems, one per line.
    std::string ErrorText() const;
};

}  // namespace landmark
