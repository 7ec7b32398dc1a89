/*
 * Walks an object's children depth first, each level of the recursion adding its shown text to one
 * shared string. The label lookup returns at its first usable source, so these words serve only as
 * an addition to a name or as a fallback.
 */
#include "screens/AccessibleText.h"

#include <cctype>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Selectable.h"
#include "platform/Text.h"
#include "reskin/QorStrings.h"
#include "screens/AccessibleName.h"
#include "screens/Focusable.h"

namespace Pexlund::UI {

namespace {

void Collect(const lm::GameObject& o, std::string& out, bool skipControls) {
    if (!o.activeInHierarchy()) return;
    // The starting object is tested too, so a button passed in with skipControls set yields an
    // empty string.
    if (skipControls && o.GetComponent<lm::Selectable>()) return;
    if (const auto* t = o.GetComponent<lm::Text>();
        t && t->isActiveAndEnabled() && !t->text.empty()) {
        // After a sentence's own mark a space is enough ("WELCOME! A CRATE HAS ...").
        if (!out.empty())
            out += std::string_view(".!?:").find(out.back()) == std::string_view::npos ? ", " : " ";
        out += t->text;
    }
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out, skipControls);
}

// Case aside, the same text (a labelled button named after its label).
bool SameWords(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for most negative values, so bytes above 127 go through unsigned char
    // first.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string AccessibleText::ShownWords(const lm::GameObject& object, bool skipControls) {
    std::string out;
    Collect(object, out, skipControls);
    return out;
}

std::string AccessibleText::LabelOf(const lm::GameObject& object) {
    if (const auto* f = object.GetComponent<Focusable>())
        if (std::string label = f->AccessibleLabel(); !label.empty()) return label;
    if (const auto* n = object.GetComponent<AccessibleName>(); n && !n->key.empty()) {
        std::string label = landmark::QorStrings::GetText(n->key);
        // A label "Store" over the shown words "3" reads "Store: 3"; the shown words "STORE" add
        // nothing.
        if (std::string words = ShownWords(object); !words.empty() && !SameWords(words, label))
            label += ": " + words;
        return label;
    }
    if (std::string words = ShownWords(object); !words.empty()) return words;
    std::string name = object.name;
    // Searching back from position 0 matches a prefix only: "Button_Next" becomes "Next".
    if (name.rfind("Button_", 0) == 0) name.erase(0, 7);
    return name;
}

}  // namespace Pexlund::UI
