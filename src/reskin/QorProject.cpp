/*
 * Converts a QorProject and its string table to XML text and back. Writing appends elements to one
 * growing string in XmlWriter. Reading prepares the text, parses it, and lets one function per
 * section fill a fresh project, while a shared ProjectReader collects the problems instead of
 * stopping at the first. The project is handed out when that list stays empty, so a read gives
 * everything or nothing. The element names are literals repeated on both sides: a name changed in
 * the writer must change in the matching Read function too. ConvertStringToProject and the
 * one-argument ConvertProjectToXML connect this to the live table in QorStrings::Instance.
 */
#include "reskin/QorProject.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/Log.h"
#include "platform/XmlDocument.h"
#include "reskin/QorStrings.h"

namespace landmark {
namespace {

// Replaces in place, in one pass from left to right, matching case exactly.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continue after the inserted text, not inside it. With "&" -> "&amp;" the replacement
        // contains the pattern, and searching from the same place would find it again without end.
        at += to.size();
    }
}

// Cuts white space from both ends and keeps it inside: " a b\n" gives "a b". Text that is empty or
// all white space gives an empty string.
std::string Trimmed(std::string_view text) {
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(space);
    // Both positions are inclusive, hence the + 1: for " ab " first is 1 and last is 2, so two
    // characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

// Folds the letters A to Z and nothing else, independent of the locale; other bytes must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// --- writing ---------------------------------------------------------------------------------

class XmlWriter {
  public:
    void Open(std::string_view name) { (out_ += '<').append(name) += '>'; }
    void Close(std::string_view name) { (out_ += "</").append(name) += '>'; }
    void Element(std::string_view name, std::string_view value) {
        Open(name);
        out_ += value;
        Close(name);
    }
    // Needed for overload choice: a std::string converts equally well to a string_view and to an
    // optional, so without this exact match such calls would be ambiguous.
    void Element(std::string_view name, const std::string& value) {
        Element(name, std::string_view(value));
    }
    // An unset value is written as an empty element, just like a set but empty one, so the text
    // does not keep that difference.
    void Element(std::string_view name, const std::optional<std::string>& value) {
        Element(name, value ? std::string_view(*value) : std::string_view());
    }
    void Flag(std::string_view name, bool value) {
        // The explicit string_view picks the first overload; a bare const char* would fit several
        // of them equally and not compile.
        Element(name, std::string_view(value ? "True" : "False"));
    }
    // Decimal text with a leading "-" for negative values, the form that ProjectReader::Int reads.
    void Number(std::string_view name, int32_t value) { Element(name, std::to_string(value)); }
    void Raw(std::string_view text) { out_ += text; }
    // Moves the buffer out, so this must be the last call on a writer.
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

// --- reading ---------------------------------------------------------------------------------

// Reads the elements of one document, collecting every problem with its path and line.
class ProjectReader {
  public:
    // Keeps a reference, so the document must outlive the reader; it is needed for the line of
    // each problem.
    explicit ProjectReader(const lm::XmlDocument& doc) : doc_(doc) {}

    // Public because ReadProject moves the list out at the end. A single entry makes the whole
    // read fail, so nothing that should merely warn belongs here.
    std::vector<QorProjectProblem> problems;

    void Problem(const std::string& path, const lm::XmlNode& node, std::string message) {
        problems.push_back({path, doc_.LineOf(node), std::move(message)});
    }

    // Parses the trimmed text as a decimal int32_t. On failure it records the problem itself, so
    // callers have only to handle the missing value and must not report it again.
    std::optional<int32_t> Int(const std::string& path, const lm::XmlNode& node) {
        const std::string text = Trimmed(node.InnerText());
        const char* begin = text.c_str();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
        // otherwise reject a good number.
        errno = 0;
        const long long value = std::strtoll(begin, &end, 10);
        // Each test catches a different case. Empty text would pass the end test, as nothing is
        // left over; "12x" stops before the end; a number too big for long long sets ERANGE;
        // 3000000000 fits long long but not int32_t and fails the limits.
        if (text.empty() || end != begin + text.size() || errno == ERANGE ||
            value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            Problem(path, node,
                    "expected a whole number, found \"" + lm::Log::Printable(text) + "\"");
            return std::nullopt;
        }
        return static_cast<int32_t>(value);
    }

    // Accepts the writer's "True" and "False" in any letter case, with white space around them.
    // Other text, such as "1" or an empty element, is a problem and gives no value.
    std::optional<bool> Bool(const std::string& path, const lm::XmlNode& node) {
        const std::string text = Trimmed(node.InnerText());
        if (EqualsIgnoringCase(text, "true")) return true;
        if (EqualsIgnoringCase(text, "false")) return false;
        Problem(path, node, "expected True or False, found \"" + lm::Log::Printable(text) + "\"");
        return std::nullopt;
    }

    // The child `name` of `parent` (at `parentPath`), or a problem when it is missing.
    lm::XmlNode Required(const std::string& parentPath, const lm::XmlNode& parent,
                         std::string_view name) {
        // The result may be an empty node, so callers test it before use. As a missing child has
        // no line of its own, the problem carries the child's path but the parent's line.
        lm::XmlNode child = parent.Child(name);
        if (!child)
            Problem(parentPath + "/" + std::string(name), parent,
                    "missing (required in <" + std::string(parent.Name()) + ">)");
        return child;
    }

  private:
    const lm::XmlDocument& doc_;
};

// The number is the one-based position among all the children that the section's loop walks,
// whatever their names and including skipped ones: index 2 of a gameItem gives
// "xml/items/gameItem[3]".
std::string ChildPath(const std::string& section, const lm::XmlNode& child, size_t index) {
    return section + "/" + std::string(child.Name()) + "[" + std::to_string(index + 1) + "]";
}

// Nothing here is required. An absent element leaves the field at its starting value, while a
// present number or flag that does not parse is a problem. Texts are taken as they stand, neither
// trimmed nor unescaped, as the writer does not escape them either.
void ReadProjectFields(const lm::XmlDocument& doc, ProjectReader& r, QorProject& p) {
    const auto text = [&](const char* path, std::optional<std::string>& field) {
        if (lm::XmlNode n = doc.Select(path)) field = n.InnerText();
    };
    // Two steps can leave the field alone: the element is absent, which is fine, or Bool fails, in
    // which case the problem is already recorded.
    const auto flag = [&](const char* path, bool& field) {
        if (lm::XmlNode n = doc.Select(path))
            if (std::optional<bool> v = r.Bool(path, n)) field = *v;
    };
    text("xml/project/name", p.name);
    text("xml/project/templatePath", p.templatePath);
    text("xml/project/sourcePath", p.sourcePath);
    if (lm::XmlNode n = doc.Select("xml/project/gameType"))
        if (std::optional<int32_t> v = r.Int("xml/project/gameType", n)) p.gameType = *v;
    text("xml/project/fontSize", p.fontSize);
    // The default stands in for an absent element. An empty <fontSize> sets the field to an empty
    // string and so does not get "52"; tileSpacing below works the same way.
    if (!p.fontSize) p.fontSize = "52";
    text("xml/project/tileSpacing", p.tileSpacing);
    if (!p.tileSpacing) p.tileSpacing = "15";
    // Stored in <ids> but read here, so unlike most entries of that section it may be missing
    // without a problem, and it is not trimmed.
    if (lm::XmlNode n = doc.Select("xml/ids/gameDomainString")) p.gameDomainString = n.InnerText();
    text("xml/project/iconPath", p.iconPath);
    text("xml/project/boxTitle", p.boxTitle);
    text("xml/project/currencyTitle", p.currencyTitle);
    text("xml/project/landTitle", p.landTitle);
    text("xml/project/itemTitle", p.itemTitle);
    text("xml/project/playerType", p.playerType);
    flag("xml/project/showItemInformation", p.showItemInformation);
    flag("xml/project/isItemSoundEnabled", p.isItemSoundEnabled);
    flag("xml/project/isMusicEnabled", p.isMusicEnabled);
    text("xml/project/font", p.fontPath);
}

// Appends one table row per child that has an <actual>, whatever the child's own name. A missing
// section means an empty table and no problem. Missing translations are reported one by one and
// the entry is still finished, so that one read shows them all.
void ReadStrings(const lm::XmlDocument& doc, ProjectReader& r, std::vector<QorString>& table,
                 std::vector<int>& lines) {
    const lm::XmlNode section = doc.Select("xml/strings");
    if (!section) return;
    const std::vector<lm::XmlNode> children = section.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const lm::XmlNode& entry = children[i];
        const lm::XmlNode actual = entry.Child("actual");
        // A child without the source text is skipped silently; its position still counts in the
        // paths of later entries.
        if (!actual) continue;
        const std::string path = ChildPath("xml/strings", entry, i);
        QorString s;
        // Trim first, unescape second: in "PLAYqornewline" the line feed is still a word while
        // trimming and survives as "PLAY\n". The other order would cut it off.
        s.actualString = QorProject::Unescape(Trimmed(actual.InnerText()));
        // Unlike the source text, a translation is not trimmed: its outer spaces are kept.
        const auto translation = [&](std::string_view name, std::string& field) {
            if (lm::XmlNode n = r.Required(path, entry, name))
                field = QorProject::Unescape(n.InnerText());
        };
        translation("new", s.newString);
        translation("chinese", s.chinese);
        translation("german", s.german);
        translation("arabic", s.arabic);
        translation("spanish", s.spanish);
        // Older files call the Portuguese column "french".
        if (lm::XmlNode n = entry.Child("portuguese"))
            s.portuguese = QorProject::Unescape(n.InnerText());
        else if (lm::XmlNode f = entry.Child("french"))
            s.portuguese = QorProject::Unescape(f.InnerText());
        else
            r.Problem(path + "/portuguese", entry,
                      "missing (required in <" + std::string(entry.Name()) +
                          ">, or its older name <french>)");
        const lm::XmlNode category = entry.Child("category");
        // "misc" is for an absent element; an empty <category> stays empty.
        s.category = category ? QorProject::Unescape(category.InnerText()) : "misc";
        if (lm::XmlNode n = entry.Child("isFinal"))
            if (std::optional<bool> v = r.Bool(path + "/isFinal", n)) s.isFinal = *v;
        // Optional: the shorter forms, one element per language that has one.
        if (lm::XmlNode shorter = entry.Child("short"))
            for (std::string_view language : QorString::kLanguages)
                if (lm::XmlNode n = shorter.Child(language))
                    *s.ShortFor(language) = QorProject::Unescape(n.InnerText());
        // The two lists must grow together, so that lines[i] is the line of table[i]; a skip added
        // between these calls would shift the later ones.
        table.push_back(std::move(s));
        lines.push_back(doc.LineOf(entry));
    }
}

// Places each item in the slot named by its <id>, which is a zero-based index into gameItems and
// not the position in the file. The texts are unescaped, but filePath is not, matching the writer.
void ReadItems(const lm::XmlDocument& doc, ProjectReader& r, QorProject& p) {
    const lm::XmlNode section = doc.Select("xml/items");
    // An empty <items></items> counts as missing too, so a project saved without items comes back
    // with the 39 default ones. Achievements and sounds differ: there an empty section gives an
    // empty list.
    if (!section || (section.Children().empty() && section.InnerText().empty())) {
        p.GenerateDefaultItems();
        return;
    }
    const std::vector<lm::XmlNode> children = section.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const lm::XmlNode& element = children[i];
        const lm::XmlNode id = element.Child("id");
        // Skipped before a slot is added, so a child without an <id> does not count towards the
        // size tested below.
        if (!id) continue;
        const std::string path = ChildPath("xml/items", element, i);
        // Add the slot before anything can fail. With ids "0", "x", "2" the bad second item still
        // takes a slot, so the third finds three slots and 2 is in range; otherwise one bad id
        // would cause false problems for those after it.
        p.gameItems.emplace_back();
        QorProject::GameItem item;
        // A failed id is acted on further down, after the other fields, so that their problems are
        // reported in the same read.
        const std::optional<int32_t> target = r.Int(path + "/id", id);
        if (lm::XmlNode n = r.Required(path, element, "imageID"))
            item.imageID = r.Int(path + "/imageID", n).value_or(0);
        if (lm::XmlNode n = r.Required(path, element, "actualID"))
            item.actualID = r.Int(path + "/actualID", n).value_or(0);
        if (lm::XmlNode n = r.Required(path, element, "title"))
            item.title = QorProject::Unescape(Trimmed(n.InnerText()));
        if (lm::XmlNode n = r.Required(path, element, "description"))
            item.description = QorProject::Unescape(Trimmed(n.InnerText()));
        if (lm::XmlNode n = element.Child("filePath")) item.filePath = Trimmed(n.InnerText());
        if (!target) continue;
        // The slot just added is counted: the third item may use ids 0 to 2, and 3 is outside. An
        // id may point back to an earlier slot; the later item then replaces the earlier one and
        // its own new slot stays blank.
        if (*target < 0 || static_cast<size_t>(*target) >= p.gameItems.size()) {
            r.Problem(path + "/id", id,
                      "item " + std::to_string(*target) + " is outside the " +
                          std::to_string(p.gameItems.size()) + " items read so far");
            continue;
        }
        p.gameItems[static_cast<size_t>(*target)] = std::move(item);
    }
}

// Defaults are used when the section is absent. Children without a <title> are skipped; the <id>
// that the writer adds is not read, so the order in the file is the order of the list.
void ReadAchievements(const lm::XmlDocument& doc, ProjectReader& r, QorProject& p) {
    p.achievements.clear();
    const lm::XmlNode section = doc.Select("xml/achievements");
    if (!section) {
        p.GenerateDefaultAchievements();
        return;
    }
    const std::vector<lm::XmlNode> children = section.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const lm::XmlNode title = children[i].Child("title");
        if (!title) continue;
        const std::string path = ChildPath("xml/achievements", children[i], i);
        QorProject::Achievement a;
        a.title = QorProject::Unescape(Trimmed(title.InnerText()));
        if (lm::XmlNode n = r.Required(path, children[i], "description"))
            a.description = QorProject::Unescape(Trimmed(n.InnerText()));
        p.achievements.push_back(std::move(a));
    }
}

// Follows the same pattern as ReadAchievements, but without Unescape, because the writer puts
// sound titles and paths in unescaped.
void ReadSounds(const lm::XmlDocument& doc, ProjectReader& r, QorProject& p) {
    p.sounds.clear();
    const lm::XmlNode section = doc.Select("xml/sounds");
    if (!section) {
        p.GenerateDefaultSounds();
        return;
    }
    const std::vector<lm::XmlNode> children = section.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const lm::XmlNode title = children[i].Child("title");
        if (!title) continue;
        const std::string path = ChildPath("xml/sounds", children[i], i);
        QorProject::GameSound s;
        s.title = Trimmed(title.InnerText());
        if (lm::XmlNode n = r.Required(path, children[i], "filePath"))
            s.filePath = Trimmed(n.InnerText());
        p.sounds.push_back(std::move(s));
    }
}

// Without the section the identifiers keep their starting values and nothing is reported. Once it
// is present, each required element that is missing is a problem of its own.
void ReadIds(const lm::XmlDocument& doc, ProjectReader& r, QorProject& p) {
    const lm::XmlNode ids = doc.Select("xml/ids");
    if (!ids) return;
    const std::string path = "xml/ids";
    // Required means that the element is there, not that it has content: an empty one is accepted
    // as an empty string. The number gameDomain is stricter, since Int rejects empty text.
    const auto required = [&](std::string_view name, std::string& field) {
        if (lm::XmlNode n = r.Required(path, ids, name)) field = Trimmed(n.InnerText());
    };
    // An absent element leaves the field unset, while an empty one sets it to an empty string.
    const auto optional = [&](std::string_view name, std::optional<std::string>& field) {
        if (lm::XmlNode n = ids.Child(name)) field = Trimmed(n.InnerText());
    };
    required("gameBundle", p.gameBundle);
    if (lm::XmlNode n = r.Required(path, ids, "gameDomain"))
        if (std::optional<int32_t> v = r.Int(path + "/gameDomain", n)) p.gameDomain = *v;
    required("gameIOSID", p.gameIOSID);
    required("flurryIDAndroid", p.flurryIDAndroid);
    required("flurryIDIOS", p.flurryIDIOS);
    required("admobAppIDAndroid", p.admobAppIDAndroid);
    required("admobBannerIDAndroid", p.admobBannerIDAndroid);
    required("admobInterstitialIDAndroid", p.admobInterstitialIDAndroid);
    required("admobRewardedVideoIDAndroid", p.admobRewardedVideoIDAndroid);
    required("admobAppIDIOS", p.admobAppIDIOS);
    required("admobBannerIDIOS", p.admobBannerIDIOS);
    required("admobInterstitialIDIOS", p.admobInterstitialIDIOS);
    required("admobRewardedVideoIDIOS", p.admobRewardedVideoIDIOS);
    required("chartboostAppIDAndroid", p.chartboostAppIDAndroid);
    required("chartboostAppSignatureAndroid", p.chartboostAppSignatureAndroid);
    required("chartboostAppIDIOS", p.chartboostAppIDIOS);
    // Handled apart from both helpers: it may be missing, but its field is a plain string and not
    // an optional.
    if (lm::XmlNode n = ids.Child("chartboostAppSignatureIOS"))
        p.chartboostAppSignatureIOS = Trimmed(n.InnerText());
    required("adcolonyAppIDAndroid", p.adcolonyAppIDAndroid);
    required("adcolonyInterstitialIDAndroid", p.adcolonyInterstitialIDAndroid);
    required("AdcolonyRewardedVideoIDAndroid", p.AdcolonyRewardedVideoIDAndroid);
    required("adcolonyAppIDIOS", p.adcolonyAppIDIOS);
    required("adcolonyInterstitialIDIOS", p.adcolonyInterstitialIDIOS);
    required("AdcolonyRewardedVideoIDIOS", p.AdcolonyRewardedVideoIDIOS);
    required("engineIDAndroid", p.engineIDAndroid);
    required("engineIDIOS", p.engineIDIOS);
    required("applovinSdkKey", p.applovinSdkKey);
    required("facebookAppId", p.facebookAppId);
    optional("vungleAndroidID", p.vungleAndroidID);
    optional("vungleAndroidRewardedP", p.vungleAndroidRewardedP);
    optional("vungleAndroidInterstitialP", p.vungleAndroidInterstitialP);
    optional("vungleIOSID", p.vungleIOSID);
    optional("vungleIOSRewardedP", p.vungleIOSRewardedP);
    optional("vungleIOSInterstitialP", p.vungleIOSInterstitialP);
    optional("ironSourceAppKeyAndroid", p.ironSourceAppKeyAndroid);
    optional("ironSourceAppKeyIOS", p.ironSourceAppKeyIOS);
    optional("chartboostAppIDAmazon", p.chartboostAppIDAmazon);
    optional("chartboostAppSignatureAmazon", p.chartboostAppSignatureAmazon);
    optional("adColonyAppIDAmazon", p.adColonyAppIDAmazon);
    optional("adColonyInterstitialIDAmazon", p.adColonyInterstitialIDAmazon);
    optional("adColonyRewardedVideoIDAmazon", p.adColonyRewardedVideoIDAmazon);
}

// The defaults come as a full set or not at all: when <colors> exists, a colour missing from it
// stays unset. Values are not checked for the "#RRGGBB" form, so no reader is needed to collect
// problems.
void ReadColors(const lm::XmlDocument& doc, QorProject& p) {
    const lm::XmlNode colors = doc.Select("xml/colors");
    if (!colors) {
        p.GenerateDefaultColors();
        return;
    }
    const auto colour = [&](std::string_view name, std::optional<std::string>& field) {
        if (lm::XmlNode n = colors.Child(name)) field = n.InnerText();
    };
    colour("text_default", p.text_default);
    colour("text_store", p.text_store);
    colour("text_title", p.text_title);
    colour("text_focus", p.text_focus);
    colour("text_itemTitle", p.text_itemTitle);
    colour("text_button", p.text_button);
    colour("text_dull", p.text_dull);
    colour("text_positive", p.text_positive);
    colour("text_progressBar", p.text_progressBar);
    colour("text_light", p.text_light);
    colour("text_2x", p.text_2x);
    colour("text_4x", p.text_4x);
}

}  // namespace

std::string QorProjectProblem::ToString() const {
    std::string where = path.empty() ? std::string("document") : path;
    if (line > 0) where += " (line " + std::to_string(line) + ")";
    return where + ": " + message;
}

void QorProject::GenerateDefaultItems() {
    gameItems.clear();
    // Ids start at 1 but list positions at 0, so the item with actualID 1 is saved with <id> 0.
    for (int32_t n = 1; n <= 39; ++n) {
        GameItem item;
        item.actualID = n;
        item.imageID = n;
        gameItems.push_back(std::move(item));
    }
}

// Replaces the current list, so a repeated call does not double it. Each row is a title and its
// description; the order matters, as the saved ids 1 to 21 are numbered from it.
void QorProject::GenerateDefaultAchievements() {
    static const char* const kDefaults[][2] = {
        {"BEGINNER PLAYER", "DISCOVER 10 PLANTS"},
        {"EXPERT PLAYER", "DISCOVER 20 PLANTS"},
        {"PROFESSIONAL PLAYER", "DISCOVER 38 PLANTS"},
        {"NOVICE EXPERIENCE", "REACH LEVEL 10"},
        {"MERGE GENIUS", "REACH LEVEL 20"},
        {"MERGE SCIENTIST", "REACH LEVEL 35"},
        {"BEGINNER SPENDER", "BUY 50 PLANTS"},
        {"EXPERT INVESTER", "BUY 500 PLANTS"},
        {"SPENDING TYCOON", "BUY 5000 PLANTS"},
        {"NOVICE MERGER", "MERGE 1200 TIMES"},
        {"AMATEUR MERGER", "MERGE 6000 TIMES"},
        {"PRO MERGER", "MERGE 12000 TIMES"},
        {"FINGER TAPPER", "TAP CRATES 700 TIMES"},
        {"CRAZY TAPPER", "TAP CRATES 6000 TIMES"},
        {"TAPPING MACHINE", "TAP CRATES 200000 TIMES"},
        {"UNWRAPPING BEGINNER", "OPEN 300 CRATES"},
        {"UNWRAPPING GIANT", "OPEN 3000 CRATES"},
        {"UNWRAPPING MASTER", "OPEN 9000 CRATES"},
        {"MYSTERY MAN", "OPEN 40 MYSTERY CRATES"},
        {"MYSTERY GENIUS", "OPEN 160 MYSTERY CRATES"},
        {"MYSTERY SCIENTIST", "OPEN 600 MYSTERY CRATES"},
    };
    achievements.clear();
    for (const auto& a : kDefaults) achievements.push_back({a[0], a[1]});
}

// Replaces the whole list. The titles are saved as they stand, without Escape.
void QorProject::GenerateDefaultSounds() {
    static const char* const kTitles[] = {
        "Background Music", "Item Merge",       "Mystery Box",     "Box Tap",    "Box Button Tap",
        "Item Purchase",    "Level Up",         "Item Unlocked",   "Button Tap", "Level Points Add",
        "Coins Receive",    "Not Enough Coins", "Information Pop", "Coin Pop"};
    sounds.clear();
    for (const char* title : kTitles) sounds.push_back({title, ""});
}

// Sets all twelve fields, overwriting colours that were already set.
void QorProject::GenerateDefaultColors() {
    text_default = "#000000";
    text_store = "#FFFFFF";
    text_title = "#FFFFFF";
    text_focus = "#EC7700";
    text_itemTitle = "#FFFFFF";
    text_button = "#FFFFFF";
    text_dull = "#ADADAD";
    text_positive = "#23A800";
    text_progressBar = "#FFFFFF";
    text_light = "#FFFFFF";
    text_2x = "#5971D9";
    text_4x = "#BC46AE";
}

// "IT'S 1,000" becomes "ITqorappS 1qorcomma000". The three words are reserved, because Unescape
// turns them back wherever they occur. No word contains a character that another step replaces, so
// the order of the steps does not matter. This is separate from XML escaping and does not touch
// "&" or "<".
std::string QorProject::Escape(std::string text) {
    ReplaceAll(text, ",", "qorcomma");
    ReplaceAll(text, "\n", "qornewline");
    ReplaceAll(text, "'", "qorapp");
    return text;
}

// Text without the three words comes back unchanged, so the readers can apply it to hand-written
// files as well. Matching is case-sensitive: "QORAPP" is left alone.
std::string QorProject::Unescape(std::string text) {
    ReplaceAll(text, "qorcomma", ",");
    ReplaceAll(text, "qornewline", "\n");
    ReplaceAll(text, "qorapp", "'");
    return text;
}

std::string QorProject::ConvertProjectToXML(const QorProject& p,
                                            const std::vector<QorString>& table) {
    XmlWriter w;
    // The Raw pieces close one section and open the next, so sections must be moved or added with
    // both neighbours in mind. The readers find sections by path and do not depend on their order.
    w.Raw("<xml><project>");
    w.Element("name", p.name);
    w.Number("gameType", p.gameType);
    w.Element("templatePath", p.templatePath);
    w.Element("sourcePath", p.sourcePath);
    w.Element("font", p.fontPath);
    w.Element("fontSize", p.fontSize);
    w.Element("tileSpacing", p.tileSpacing);
    w.Element("iconPath", p.iconPath);
    w.Element("landTitle", p.landTitle);
    w.Element("itemTitle", p.itemTitle);
    w.Element("boxTitle", p.boxTitle);
    w.Element("currencyTitle", p.currencyTitle);
    w.Flag("showItemInformation", p.showItemInformation);
    w.Flag("isItemSoundEnabled", p.isItemSoundEnabled);
    w.Flag("isMusicEnabled", p.isMusicEnabled);
    w.Raw("</project><strings>");
    // The order of the entries is the order of the table when read back. Empty translations are
    // still written as elements, because ReadStrings reports a missing one.
    for (const QorString& s : table) {
        w.Open("languageString");
        w.Element("actual", Escape(s.actualString));
        w.Element("new", Escape(s.newString));
        w.Element("chinese", Escape(s.chinese));
        w.Element("german", Escape(s.german));
        w.Element("spanish", Escape(s.spanish));
        w.Element("portuguese", Escape(s.portuguese));
        w.Element("arabic", Escape(s.arabic));
        w.Element("category", Escape(s.category));
        w.Flag("isFinal", s.isFinal);
        // The block is left out when there is nothing to put in it, and inside it a language with
        // an empty form is left out too; ReadStrings treats both as having no short form.
        if (s.HasShortForms()) {
            w.Open("short");
            for (std::string_view language : QorString::kLanguages)
                if (const std::string& form = *s.ShortFor(language); !form.empty())
                    w.Element(language, Escape(form));
            w.Close("short");
        }
        w.Close("languageString");
    }
    w.Raw("</strings><items>");
    for (size_t i = 0; i < p.gameItems.size(); ++i) {
        const GameItem& item = p.gameItems[i];
        w.Open("gameItem");
        // The index itself is the id. When item i is read back, i + 1 slots exist, so it lands in
        // its own slot.
        w.Number("id", static_cast<int32_t>(i));
        w.Element("title", Escape(item.title));
        w.Element("description", Escape(item.description));
        w.Number("imageID", item.imageID);
        w.Number("actualID", item.actualID);
        w.Element("filePath", item.filePath);
        w.Close("gameItem");
    }
    w.Raw("</items><achievements>");
    for (size_t i = 0; i < p.achievements.size(); ++i) {
        w.Open("achievement");
        // Counts from 1, unlike the item ids, and is not used when reading.
        w.Number("id", static_cast<int32_t>(i + 1));
        w.Element("title", Escape(p.achievements[i].title));
        w.Element("description", Escape(p.achievements[i].description));
        w.Close("achievement");
    }
    w.Raw("</achievements><ids>");
    // Each element that ReadIds requires must be written here, even when its value is empty;
    // dropping one would make saved projects fail to read.
    w.Element("gameBundle", p.gameBundle);
    w.Number("gameDomain", p.gameDomain);
    w.Element("gameDomainString", p.gameDomainString);
    w.Element("gameIOSID", p.gameIOSID);
    w.Element("flurryIDAndroid", p.flurryIDAndroid);
    w.Element("flurryIDIOS", p.flurryIDIOS);
    w.Element("admobAppIDAndroid", p.admobAppIDAndroid);
    w.Element("admobBannerIDAndroid", p.admobBannerIDAndroid);
    w.Element("admobInterstitialIDAndroid", p.admobInterstitialIDAndroid);
    w.Element("admobRewardedVideoIDAndroid", p.admobRewardedVideoIDAndroid);
    w.Element("admobAppIDIOS", p.admobAppIDIOS);
    w.Element("admobBannerIDIOS", p.admobBannerIDIOS);
    w.Element("admobInterstitialIDIOS", p.admobInterstitialIDIOS);
    w.Element("admobRewardedVideoIDIOS", p.admobRewardedVideoIDIOS);
    w.Element("chartboostAppIDAndroid", p.chartboostAppIDAndroid);
    w.Element("chartboostAppSignatureAndroid", p.chartboostAppSignatureAndroid);
    w.Element("chartboostAppIDIOS", p.chartboostAppIDIOS);
    w.Element("chartboostAppSignatureIOS", p.chartboostAppSignatureIOS);
    w.Element("adcolonyAppIDAndroid", p.adcolonyAppIDAndroid);
    w.Element("adcolonyInterstitialIDAndroid", p.adcolonyInterstitialIDAndroid);
    w.Element("AdcolonyRewardedVideoIDAndroid", p.AdcolonyRewardedVideoIDAndroid);
    w.Element("adcolonyAppIDIOS", p.adcolonyAppIDIOS);
    w.Element("adcolonyInterstitialIDIOS", p.adcolonyInterstitialIDIOS);
    w.Element("AdcolonyRewardedVideoIDIOS", p.AdcolonyRewardedVideoIDIOS);
    w.Element("engineIDAndroid", p.engineIDAndroid);
    w.Element("engineIDIOS", p.engineIDIOS);
    w.Element("applovinSdkKey", p.applovinSdkKey);
    w.Element("facebookAppId", p.facebookAppId);
    w.Element("vungleAndroidID", p.vungleAndroidID);
    w.Element("vungleAndroidRewardedP", p.vungleAndroidRewardedP);
    w.Element("vungleAndroidInterstitialP", p.vungleAndroidInterstitialP);
    w.Element("vungleIOSID", p.vungleIOSID);
    w.Element("vungleIOSRewardedP", p.vungleIOSRewardedP);
    w.Element("vungleIOSInterstitialP", p.vungleIOSInterstitialP);
    w.Element("ironSourceAppKeyAndroid", p.ironSourceAppKeyAndroid);
    w.Element("ironSourceAppKeyIOS", p.ironSourceAppKeyIOS);
    w.Element("chartboostAppIDAmazon", p.chartboostAppIDAmazon);
    w.Element("chartboostAppSignatureAmazon", p.chartboostAppSignatureAmazon);
    w.Element("adColonyAppIDAmazon", p.adColonyAppIDAmazon);
    w.Element("adColonyInterstitialIDAmazon", p.adColonyInterstitialIDAmazon);
    w.Element("adColonyRewardedVideoIDAmazon", p.adColonyRewardedVideoIDAmazon);
    w.Raw("</ids><sounds>");
    for (const GameSound& s : p.sounds) {
        w.Open("sound");
        w.Element("title", s.title);
        w.Element("filePath", s.filePath);
        w.Close("sound");
    }
    w.Raw("</sounds><colors>");
    // The section is written even when no colour is set, so a saved project does not pick up the
    // defaults of ReadColors later.
    w.Element("text_default", p.text_default);
    w.Element("text_store", p.text_store);
    w.Element("text_title", p.text_title);
    w.Element("text_focus", p.text_focus);
    w.Element("text_itemTitle", p.text_itemTitle);
    w.Element("text_button", p.text_button);
    w.Element("text_dull", p.text_dull);
    w.Element("text_positive", p.text_positive);
    w.Element("text_progressBar", p.text_progressBar);
    w.Element("text_light", p.text_light);
    w.Element("text_2x", p.text_2x);
    w.Element("text_4x", p.text_4x);
    w.Raw("</colors></xml>");
    std::string xml = w.Take();
    lm::Log::Debug("Saving XML" + xml);
    return xml;
}

// Without a live table the text has an empty <strings> section. Reading such a text through
// ConvertStringToProject replaces a live table with an empty one.
std::string QorProject::ConvertProjectToXML(const QorProject& project) {
    static const std::vector<QorString> kNoTable;
    return ConvertProjectToXML(
        project, QorStrings::Instance ? QorStrings::Instance->languageStrings : kNoTable);
}

// The line feed goes before each entry but the first, so there is none at the end; without
// problems the text is empty.
std::string QorProjectReadResult::ErrorText() const {
    std::string text;
    for (const QorProjectProblem& p : problems) {
        if (!text.empty()) text += '\n';
        text += p.ToString();
    }
    return text;
}

QorProjectReadResult QorProject::ReadProject(const std::string& projectString) {
    QorProjectReadResult result;
    // The writer puts values in as they are, so a "&" in a file is always the character itself,
    // never the start of an entity: it is read as one. ("%26" in a value is three characters; a
    // toolkit of old stored a "&" so, which `landmark-reskin check` reports.) "-<" reads as "-".
    std::string prepared = projectString;
    // "A&B" is parsed as "A&amp;B" and read back as "A&B". This has to happen before parsing,
    // where a bare "&" would be an error. No line feeds are added or removed, so the lines in the
    // problems are still those of projectString.
    ReplaceAll(prepared, "&", "&amp;");
    ReplaceAll(prepared, "-<", "-");
    const lm::XmlDocument doc = lm::XmlDocument::Parse(prepared);
    if (!doc.Ok()) {
        // Nothing can be read from a broken document, so this is the sole problem reported, with
        // neither a path nor a line.
        result.problems.push_back({"", 0, "not well-formed XML: " + doc.Error()});
        return result;
    }
    ProjectReader reader(doc);
    QorProject project;
    // All sections are read even after a problem, and their order here is the order of the
    // problems in the list.
    ReadProjectFields(doc, reader, project);
    ReadStrings(doc, reader, result.strings, result.stringLines);
    ReadItems(doc, reader, project);
    ReadAchievements(doc, reader, project);
    ReadSounds(doc, reader, project);
    ReadIds(doc, reader, project);
    ReadColors(doc, project);
    // Move the list after the last section has been read; the test below relies on it being
    // complete.
    result.problems = std::move(reader.problems);
    if (result.problems.empty()) {
        result.project = std::move(project);
    } else {
        // Strings were read straight into the result, so they are dropped here; a caller must not
        // get a partial table next to a missing project.
        result.strings.clear();
        result.stringLines.clear();
    }
    return result;
}

std::optional<QorProject> QorProject::ConvertStringToProject(const std::string& projectString) {
    QorProjectReadResult result = ReadProject(projectString);
    // Tests whether a project is present; leaving here keeps the live table untouched.
    if (!result) {
        lm::Log::Error("The project description cannot be read:\n" + result.ErrorText());
        return std::nullopt;
    }
    // Replaces the table as a whole, without merging. With no instance the strings that were read
    // are dropped and the project is still returned.
    if (QorStrings::Instance) QorStrings::Instance->languageStrings = std::move(result.strings);
    // The project is a member of result, not a local variable of its own, so without std::move it
    // would be copied.
    return std::move(result.project);
}

}  // namespace landmark
