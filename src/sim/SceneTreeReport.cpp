/*
 * Walks the live object tree and describes it as nested JSON. OfScene() starts Of() on the
 * children of the two root objects, Of() calls itself with one level less for each generation, and
 * KindOf() supplies the class name of each component. Null and destroyed children and components
 * that are no longer alive are left out. The names are cached by type, so each class is demangled
 * once per cache.
 */
#include "sim/SceneTreeReport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/json/Json.h"
#include "sim/SimJson.h"

namespace landmark {
namespace {

// Falls back to the mangled name when demangling fails, so the result is usable either way. For
// "landmark::GridManager" the last "::" is at 8 and substr(10) gives "GridManager".
std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with std::free
    // and not delete.
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && text ? std::string(text.get()) : std::string(mangled);
    // Keep the last qualified part of the class (template arguments have none here).
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

// The returned reference points into the cache. Adding entries to a std::map does not move the
// existing ones, so it stays valid as long as the cache does.
const std::string& SceneTreeReport::KindOf(const lm::Component& component) {
    struct KindNames {
        std::map<std::type_index, std::string> byType;
    };
    std::map<std::type_index, std::string>& names = lm::CurrentLocal<KindNames>().byType;
    const std::type_index type(typeid(component));
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, Demangle(type.name())).first;
    return it->second;
}

lm::Json SceneTreeReport::Of(const lm::GameObject& object, int depth) {
    lm::Json node;
    node["name"] = object.name;
    node["active"] = object.activeInHierarchy();
    node["activeSelf"] = object.activeSelf();
    lm::Json kinds = lm::Json::array();
    for (const auto& c : object.components()) {
        if (!c->IsAlive()) continue;
        kinds.push_back(KindOf(*c));
    }
    node["components"] = std::move(kinds);
    if (const lm::Text* text = object.GetComponent<lm::Text>()) node["text"] = text->text;
    node["rect"] = SimJson::RectArray(object.rect().worldRect());
    if (object.childCount() > 0) {
        // Depth 1 lists the children, and each of those that has children gives just a childCount.
        // A negative depth moves away from 0, so the recursion ends at the leaves. The count can
        // include destroyed children that the loop below would skip.
        if (depth == 0) {
            node["childCount"] = object.childCount();
        } else {
            lm::Json children = lm::Json::array();
            for (size_t i = 0; i < object.childCount(); ++i) {
                const lm::GameObject* child = object.child(i);
                if (child && !child->isDestroyed()) children.push_back(Of(*child, depth - 1));
            }
            node["children"] = std::move(children);
        }
    }
    return node;
}

lm::Json SceneTreeReport::OfScene(const lm::Scene& scene, int depth) {
    lm::Json roots = lm::Json::array();
    // The two roots serve as containers and are not reported themselves; the scene's objects come
    // first, then the persistent ones, in one flat array.
    for (const lm::GameObject* root : {scene.root(), scene.persistentRoot()})
        for (size_t i = 0; i < root->childCount(); ++i)
            if (const lm::GameObject* child = root->child(i); child && !child->isDestroyed())
                roots.push_back(Of(*child, depth));
    return roots;
}

}  // namespace landmark
