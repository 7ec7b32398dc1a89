/*
 * Collects the objects below the canvas roots and applies the project's texts, colours, sizes and
 * font to them. PopulateCanvases fills listOfChildren with weak references, and the Apply and Set
 * methods walk that list and pass over objects that are gone, so they change nothing until it has
 * run. The static helpers for strings, paths and colours use no instance state.
 */
#include "reskin/QorCommons.h"

#include <cstdlib>

#include "platform/Engine.h"
#include "reskin/QorStrings.h"

namespace landmark {
namespace {

void RemoveAll(std::string& text, std::string_view chars) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (chars.find(c) == std::string_view::npos) out += c;
    text = std::move(out);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the searched text is
        // not replaced again. The searched text must not be empty, or the loop would not end.
        at += to.size();
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Changes ASCII letters only, whatever the locale; the bytes of UTF-8 characters stay as they are.
std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A decimal integer as the toolkit reads it: 0 when the text does not parse.
int ParseIntOrZero(const std::optional<std::string>& text) {
    if (!text) return 0;
    const char* begin = text->c_str();
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    while (*end == ' ' || *end == '\t') ++end;
    // Blanks around the number are allowed, other text is not: " 24 " gives 24, "24px" gives 0.
    // Values beyond a million either way also give 0, including those strtol clamps on overflow.
    if (end == begin || *end != '\0' || value < -1000000 || value > 1000000) return 0;
    return static_cast<int>(value);
}

}  // namespace

void QorCommons::Awake() {
    // The instance found first stays: a later one destroys its own object and leaves before the
    // base class's Awake.
    if (const auto* kept = Instance.find(); kept && kept != this) {
        lm::Engine::Get().scene().Destroy(gameObject());
        return;
    }
    SharedInstance::Awake();
}

// The template's body is in this file, so only code here can call it. Objects with a text but no
// tag, or the reverse, are passed over.
template <class Fn>
void QorCommons::ForEachTaggedText(Fn&& fn) {
    for (const lm::WeakRef<lm::GameObject>& ref : listOfChildren) {
        lm::GameObject* o = ref.get();
        if (!o) continue;
        lm::Text* text = o->GetComponent<lm::Text>();
        QorDefaultText* tag = o->GetComponent<QorDefaultText>();
        if (text && tag) fn(*text, *tag);
    }
}

void QorCommons::ApplyTraslations() {
    ForEachTaggedText([](lm::Text& text, const QorDefaultText& tag) {
        // The key in the tag is left untouched, so the texts can be looked up again after another
        // language change.
        text.text = QorStrings::GetText(tag.text);
        text.shortText = QorStrings::GetShortText(tag.text);
    });
}

void QorCommons::ApplyColors() {
    ForEachTaggedText([this](lm::Text& text, const QorDefaultText& tag) {
        text.color = GetColorOfProject(Lowered(QorDefaultText::NameOf(tag.colorKey)));
    });
}

lm::Color QorCommons::GetColorOfProject(std::string_view key) const {
    using Field = std::optional<std::string> QorProject::*;
    struct Role {
        const char* name;
        Field field;
    };
    // The names must be in lower case and spelled like the enumeration in QorDefaultText, since
    // ApplyColors looks them up by that name; "text_progessbar" therefore has to keep its
    // spelling.
    static const Role kRoles[] = {
        {"text_default", &QorProject::text_default},
        {"text_store", &QorProject::text_store},
        {"text_title", &QorProject::text_title},
        {"text_focus", &QorProject::text_focus},
        {"text_itemtitle", &QorProject::text_itemTitle},
        {"text_button", &QorProject::text_button},
        {"text_dull", &QorProject::text_dull},
        {"text_positive", &QorProject::text_positive},
        {"text_progessbar", &QorProject::text_progressBar},
        {"text_light", &QorProject::text_light},
        {"text_2x", &QorProject::text_2x},
        {"text_4x", &QorProject::text_4x},
    };
    const std::string lowered = Lowered(key);
    std::string chosen = "#ffffff";
    for (const Role& role : kRoles) {
        if (lowered != role.name) continue;
        if (const std::optional<std::string>& colour = currentProject.*role.field) {
            chosen = *colour;
        } else {
            QorProject defaults;
            defaults.GenerateDefaultColors();
            // Dereferenced without a check, so GenerateDefaultColors has to set a colour for every
            // role in the table.
            chosen = *(defaults.*role.field);
        }
        break;
    }
    // "ff8800" becomes "#ff8800". A colour set to an empty text becomes a lone "#", which does not
    // parse and ends as white.
    if (chosen.find('#') == std::string::npos) chosen.insert(chosen.begin(), '#');
    return ParseHtmlColor(chosen).value_or(lm::Color::White());
}

std::optional<lm::Color> QorCommons::ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Alpha stays 255 when the text has only three channels.
    int channels[4] = {255, 255, 255, 255};
    const size_t digits = n <= 4 ? 1 : 2;
    for (size_t c = 0; c < n / digits; ++c) {
        int value = 0;
        for (size_t d = 0; d < digits; ++d) {
            const int h = HexDigit(text[c * digits + d]);
            if (h < 0) return std::nullopt;
            value = value * 16 + h;
        }
        // Multiplying by 17 doubles a single hex digit: "#f80" gives 15 * 17 = 255, 8 * 17 = 136
        // and 0, the same as "#ff8800".
        channels[c] = digits == 1 ? value * 17 : value;
    }
    return lm::Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
                     channels[3] / 255.0f);
}

void QorCommons::PopulateCanvases() {
    // Emptied first, so a second run does not list objects twice. The roots themselves are not
    // listed, only what lies below them.
    listOfChildren.clear();
    listOfImages.clear();
    listOfText.clear();
    for (const lm::WeakRef<lm::GameObject>& root : canvasRoots) GetChildRecursive(root.get());
}

// Appends without clearing, so calling it directly adds to what the lists already hold.
void QorCommons::GetChildRecursive(lm::GameObject* obj) {
    if (!obj) return;
    for (size_t i = 0; i < obj->childCount(); ++i) {
        lm::GameObject* child = obj->child(i);
        listOfChildren.emplace_back(child);
        if (lm::Image* image = child->GetComponent<lm::Image>()) listOfImages.emplace_back(image);
        if (lm::Text* text = child->GetComponent<lm::Text>()) listOfText.emplace_back(text);
        GetChildRecursive(child);
    }
}

void QorCommons::SetTileSpacing() {
    // A missing or unreadable tileSpacing counts as 0 and moves the buttons to height 0.
    const float y = static_cast<float>(ParseIntOrZero(currentProject.tileSpacing));
    for (const lm::WeakRef<lm::GameObject>& ref : listOfChildren) {
        lm::GameObject* o = ref.get();
        if (!o) continue;
        const std::string& name = o->name;
        // Matches part of the name, so numbered copies such as "Button_Box2" move too.
        if (name.find("Button_Box") == std::string::npos &&
            name.find("Button_Gift") == std::string::npos &&
            name.find("Button_MystryBox") == std::string::npos)
            continue;
        o->rect().SetLocalPosition({o->rect().localPosition().x, y});
    }
}

void QorCommons::SetTitleSize() {
    const int size = ParseIntOrZero(currentProject.fontSize);
    for (const lm::WeakRef<lm::GameObject>& ref : listOfChildren) {
        lm::GameObject* o = ref.get();
        if (!o || o->name.find("Title") == std::string::npos) continue;
        if (lm::Text* text = o->GetComponent<lm::Text>()) {
            text->fontSize = size;
            text->maxSize = size;  // best-fit texts grow up to their largest size
            // Keeps the smallest size from exceeding the largest: with size 24, a minimum of 30
            // drops to 24 and one of 10 stays. A later, larger size does not raise it again.
            if (text->minSize > size) text->minSize = size;
        }
    }
}

void QorCommons::SetFont() {
    // Whether fontToUse is set decides, not its content; defaultFont is used only when it holds no
    // value.
    const std::string& font = fontToUse ? *fontToUse : defaultFont;
    for (const lm::WeakRef<lm::GameObject>& ref : listOfChildren)
        if (lm::GameObject* o = ref.get())
            if (lm::Text* text = o->GetComponent<lm::Text>()) text->fontFile = font;
}

std::string QorCommons::StripString(std::string_view str) {
    std::string out(str);
    RemoveAll(out, " ,");
    RemoveAll(out, "/\"-.;:=+_~!@#$&");
    // Spaces are already gone, so this trims tabs and line breaks at the ends; those inside the
    // text stay. "Big Win! 2" gives "bigwin2", and a text of punctuation alone gives an empty one.
    const size_t first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    out = out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
    return Lowered(out);
}

std::string QorCommons::ParsePath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '"' || c == '\\') c = '/';
    RemoveAll(out, "\r\n");
    return out;
}

std::string QorCommons::ParsePathToWWW(std::string_view path) {
    std::string out = ParsePath(path);
    ReplaceAll(out, " ", "%20");
    return "file://" + out;
}

}  // namespace landmark
