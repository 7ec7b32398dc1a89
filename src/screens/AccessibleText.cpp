#include "screens/AccessibleText.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "reskin/QorStrings.h"
#include "screens/AccessibleName.h"
#include "screens/Focusable.h"

namespace Pexlund::UI {

namespace {

void Collect(const lm::GameObject& o, std::string& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* t = o.GetComponent<lm::Text>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
        if (!out.empty()) out += ", ";
        out += t->text;
    }
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
}

}  // namespace

std::string AccessibleText::ShownWords(const lm::GameObject& object) {
    std::string out;
    Collect(object, out);
    return out;
}

std::string AccessibleText::LabelOf(const lm::GameObject& object) {
    if (const auto* f = object.GetComponent<Focusable>())
        if (std::string label = f->AccessibleLabel(); !label.empty()) return label;
    if (const auto* n = object.GetComponent<AccessibleName>(); n && !n->key.empty()) {
        std::string label = landmark::QorStrings::GetText(n->key);
        if (std::string words = ShownWords(object); !words.empty()) label += ": " + words;
        return label;
    }
    if (std::string words = ShownWords(object); !words.empty()) return words;
    std::string name = object.name;
    if (name.rfind("Button_", 0) == 0) name.erase(0, 7);
    return name;
}

}  // namespace Pexlund::UI
