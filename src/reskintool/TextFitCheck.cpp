/*
 * Finds the texts of a theme that do not fit their boxes, or fit only below the caption size, by
 * starting the game on the theme and measuring what its screens show. One pass covers one language
 * at one size: a game is played to a high level, each screen is opened in turn, run for some
 * frames and laid out, and a Checker measures its texts with a renderer of that size. Where a box
 * shows one name out of a list, the list's other names are tried in it too. Findings collect in a
 * shared Result, whose `ok` tells only whether the check could be carried out.
 */
#include "reskintool/TextFitCheck.h"

#include <cctype>
#include <memory>
#include <set>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "reskin/QorDefaultText.h"
#include "reskin/QorString.h"
#include "reskin/QorStrings.h"
#include "reskintool/ProjectPreview.h"
#include "scene/GameApp.h"
#include "screens/ScreenName.h"
#include "screens/TypeScale.h"

namespace landmark {
namespace {

constexpr int kLevel = 35;  // late enough that the store and the board show most of the names
constexpr double kFrame = 1.0 / 60;
// At 60 frames a second this is a third of a second of game time for each screen.
constexpr int kFramesPerScreen = 20;
// Entries of these categories take turns in the same box, so the one on show says little about
// whether the longest fits.
constexpr std::string_view kListCategories[] = {"items", "information", "countries", "years"};

bool IsListCategory(std::string_view category) {
    for (std::string_view c : kListCategories)
        if (c == category) return true;
    return false;
}

// The key with every run of digits as one "#": ITEM7TITLE and ITEM12TITLE are alike.
std::string Shape(std::string_view key) {
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which the bytes of
        // UTF-8 text have where char is signed. In ITEM12TITLE the 1 adds "#", and the 2 finds it
        // there and adds nothing, giving ITEM#TITLE.
        if (std::isdigit(static_cast<unsigned char>(key[i]))) {
            if (out.empty() || out.back() != '#') out += '#';
        } else {
            out += key[i];
        }
    }
    return out;
}

// Serves one game in one language at one size, across all its screens. It keeps references to the
// renderer, the table and the result, which have to outlive it.
class Checker {
  public:
    Checker(lm::OffscreenRenderer& renderer, const std::vector<QorString>& table,
            const std::string& language, int width, int height, int caption,
            TextFitCheck::Result& result)
        : renderer_(renderer),
          table_(table),
          language_(language),
          width_(width),
          height_(height),
          caption_(caption),
          result_(result) {}

    void MeasureScene(lm::Scene& scene) {
        for (lm::Text* text : scene.FindObjectsOfType<lm::Text>(false)) {
            // An empty or fully transparent text shows nothing, so it cannot be a problem.
            if (text->text.empty() || text->color.a <= 0) continue;
            const QorDefaultText* tag = text->gameObject()->GetComponent<QorDefaultText>();
            // A tagged text names its key; an untagged one is looked up by the words it shows.
            // When neither leads to an entry, as with a number, the shown text serves as the key
            // and no list is tried.
            const QorString* entry = tag ? Entry(tag->text) : Showing(text->text);
            const std::string key = tag ? tag->text : entry ? entry->actualString : text->text;
            Measure(*text, key);
            if (entry && IsListCategory(entry->category)) TryTheList(*text, *entry);
        }
    }

  private:
    const QorString* Entry(const std::string& key) const {
        for (const QorString& e : table_)
            if (e.actualString == key) return &e;
        return nullptr;
    }
    // The entry whose text (or short form) in this language is `shown`.
    const QorString* Showing(const std::string& shown) const {
        for (const QorString& e : table_) {
            const std::string& text = *e.TextFor(language_);
            // The first match wins, so when two entries have the same words in this language the
            // earlier one is reported. Empty forms are excluded.
            if ((!text.empty() && text == shown) ||
                (!e.ShortFor(language_)->empty() && *e.ShortFor(language_) == shown))
                return &e;
        }
        return nullptr;
    }

    // Every name of the entry's list in the same box, then the box as it was.
    void TryTheList(lm::Text& text, const QorString& shown) {
        const std::string shape = Shape(shown.actualString);
        // The names are tried in the game's own text object, and the game goes on to further
        // screens, so its words are kept here and put back at the end.
        const std::string keptText = text.text, keptShort = text.shortText;
        for (const QorString& e : table_) {
            // With ITEM7TITLE on show, ITEM12TITLE is tried but a key of another shape is not. The
            // entry on show is recognised by its address, so `shown` must come from table_; it has
            // been measured already.
            if (&e == &shown || e.category != shown.category || Shape(e.actualString) != shape)
                continue;
            const std::string& words = *e.TextFor(language_);
            // An entry without a translation is tried with its key as the words and without a
            // short form.
            text.text = words.empty() ? e.actualString : words;
            text.shortText = words.empty() ? std::string() : *e.ShortFor(language_);
            Measure(text, e.actualString);
        }
        text.text = keptText;
        text.shortText = keptShort;
    }

    void Measure(const lm::Text& text, const std::string& key) {
        const lm::Vec2 box = text.gameObject()->rect().size();
        // A box under one pixel either way has no room to judge; it is left out of the count as
        // well.
        if (box.x < 1 || box.y < 1) return;
        ++result_.textsMeasured;
        const lm::OffscreenRenderer::TextFit fit = renderer_.Measure(text, box.x, box.y);
        // The fraction is cut off, so 23.9 counts as 23 and falls below a caption size of 24.
        const int size = static_cast<int>(fit.fontSize);
        std::string problem;
        const std::string boxText =
            std::to_string(static_cast<int>(box.x)) + "x" + std::to_string(static_cast<int>(box.y));
        if (!fit.fits)
            problem = "does not fit its " + boxText + " box even at size " + std::to_string(size) +
                      (fit.usedShort ? " in its short form" : "") + " (" +
                      std::to_string(fit.lines) + (fit.lines == 1 ? " line" : " lines") + ")";
        else if (size < caption_)
            problem = "drawn at size " + std::to_string(size) + " in its " + boxText +
                      " box, below the caption size " + std::to_string(caption_);
        if (problem.empty()) return;
        const std::string where = text.gameObject()->Path();
        // The same text in the same place with the same problem is reported once, however many
        // screens show it. A different box or font size changes the problem's wording and makes a
        // new finding.
        if (!seen_.insert(key + '\n' + where + '\n' + problem).second) return;
        result_.findings.push_back({language_, width_, height_, key,
                                    fit.usedShort ? text.shortText : text.text, where, problem});
    }

    lm::OffscreenRenderer& renderer_;
    const std::vector<QorString>& table_;
    std::string language_;
    int width_, height_, caption_;
    TextFitCheck::Result& result_;
    std::set<std::string> seen_;
};

void CheckOne(const std::string& projectFile, const std::string& language, int width, int height,
              lm::OffscreenRenderer& renderer, TextFitCheck::Result& result) {
    ProjectPreview::Options options;
    options.projectFile = projectFile;
    options.language = language;
    options.width = width;
    options.height = height;
    options.level = kLevel;
    std::string error;
    const std::unique_ptr<GameApp> app = ProjectPreview::Play(options, error);
    if (!app) {
        result.ok = false;
        result.error = error;
        return;
    }
    // The table belongs to the running game, so it can only be looked up after Play has succeeded.
    const QorStrings* strings = QorStrings::Instance.find();
    if (!strings) {
        result.ok = false;
        result.error = "the game made no string table";
        return;
    }
    const int caption = Pexlund::UI::TypeScale::CaptionSize(
        Pexlund::UI::TypeScale::ClassOf(app->scene().canvasRect()));
    Checker checker(renderer, strings->languageStrings, language, width, height, caption, result);
    for (Pexlund::UI::ScreenName screen : Pexlund::UI::kAllScreenNames) {
        // One game serves all the screens, each opened after the last. The 7 is the item for the
        // screens that show one.
        ProjectPreview::OpenScreen(*app, screen, 7);
        for (int i = 0; i < kFramesPerScreen; ++i) app->Frame(kFrame);
        // Measuring uses the size of each box, so a layout pass follows the last frame and comes
        // before MeasureScene.
        app->engine().RunLayout();
        checker.MeasureScene(app->scene());
    }
}

}  // namespace

std::string TextFitCheck::Finding::ToString() const {
    // The words are left out when they equal the key, as for a text found in no entry.
    return language + " " + std::to_string(width) + "x" + std::to_string(height) + ": key \"" +
           key + "\"" + (text != key ? " (\"" + text + "\")" : "") + " " + problem + ", at " +
           where;
}

TextFitCheck::Result TextFitCheck::Run(const std::string& projectFile, const std::string& language,
                                       int width, int height) {
    Result result;
    result.ok = true;
    lm::OffscreenRenderer renderer(width, height);
    // Without a working renderer and its fonts no measurement would mean anything, so the game is
    // not even started.
    if (!renderer.ok()) return {false, "cannot lay texts out: " + renderer.error(), {}, 0};
    if (!renderer.fontProblems().empty())
        return {false, "cannot lay texts out: " + renderer.fontProblems().front(), {}, 0};
    CheckOne(projectFile, language, width, height, renderer, result);
    return result;
}

// Six languages at two sizes make twelve games. The first pass that cannot be carried out ends the
// whole check, and its result is returned in place of the findings gathered so far.
TextFitCheck::Result TextFitCheck::Run(const std::string& projectFile) {
    Result all;
    all.ok = true;
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2400}})
        for (std::string_view language : QorString::kLanguages) {
            Result one = Run(projectFile, std::string(language), width, height);
            if (!one.ok) return one;
            all.textsMeasured += one.textsMeasured;
            for (Finding& f : one.findings) all.findings.push_back(std::move(f));
        }
    return all;
}

}  // namespace landmark
