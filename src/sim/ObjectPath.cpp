/*
 * Finds the one scene object a slash-separated path means, or explains why there is none. Resolve
 * splits the path, collects the objects matching the first name under both roots, then narrows the
 * set name by name, searching below each object still in it. What is left at the end must be one
 * object, or several with just one active. Failures come back as text in the result, not as
 * exceptions.
 */
#include "sim/ObjectPath.h"

#include <unordered_set>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace landmark {
namespace {

// Walks the tree depth first and goes on below a match, so nested objects of the same name are
// found too. `under` itself is not tested, and a destroyed child is skipped with everything below
// it. `seen` keeps an object reachable from two starting points from being listed twice: with one
// Panel inside another, "Panel/Button" reaches the inner Button from both.
void CollectNamed(const lm::GameObject& under, std::string_view name,
                  std::vector<lm::GameObject*>& out,
                  std::unordered_set<const lm::GameObject*>& seen) {
    for (size_t i = 0; i < under.childCount(); ++i) {
        lm::GameObject* child = under.child(i);
        if (child->isDestroyed()) continue;
        if (child->name == name && seen.insert(child).second) out.push_back(child);
        CollectNamed(*child, name, out, seen);
    }
}

// Empty parts are kept, which lets Resolve refuse them: "a//b" gives "a", "" and "b". The parts
// are views into `path`, so its text must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

std::string Join(std::vector<std::string_view>::const_iterator begin,
                 std::vector<std::string_view>::const_iterator end) {
    std::string s;
    for (auto it = begin; it != end; ++it) {
        if (!s.empty()) s += '/';
        s += *it;
    }
    return s;
}

std::string ListCandidates(const std::vector<lm::GameObject*>& objects) {
    std::string s;
    size_t n = 0;
    for (const lm::GameObject* o : objects) {
        // With 15 objects, 12 are written out and the text ends in "... and 3 more".
        if (n == ObjectPath::kListedCandidates) {
            s += ", ... and " + std::to_string(objects.size() - n) + " more";
            break;
        }
        if (n++) s += ", ";
        s += Quote(ObjectPath::Of(*o));
        s += o->activeInHierarchy() ? " (active)" : " (inactive)";
    }
    return s;
}

}  // namespace

std::string ObjectPath::Of(const lm::GameObject& object) {
    return object.Path();
}

ObjectPath::Result ObjectPath::Resolve(const lm::Scene& scene, std::string_view path) {
    Result result;
    if (path.empty()) {
        result.error = "the path is empty";
        return result;
    }
    const std::vector<std::string_view> names = Split(path);
    for (std::string_view name : names) {
        if (name.empty()) {
            result.error = "the path " + Quote(path) +
                           " has an empty name (a leading, trailing or double '/')";
            return result;
        }
    }

    std::vector<lm::GameObject*> current;
    std::unordered_set<const lm::GameObject*> seen;
    for (const lm::GameObject* root : {scene.root(), scene.persistentRoot()})
        CollectNamed(*root, names[0], current, seen);
    // An empty set skips this loop, so a first name that matches nothing gets its own message
    // below.
    for (size_t i = 1; i < names.size() && !current.empty(); ++i) {
        std::vector<lm::GameObject*> next;
        // Cleared for each name, since an object matched by one name may rightly match the next.
        // For "A/A" with an A inside an A, the first step collects both, and the inner one must be
        // accepted again in the second.
        seen.clear();
        for (const lm::GameObject* o : current) CollectNamed(*o, names[i], next, seen);
        if (next.empty()) {
            // The message splits the path where it failed: if "Store/List/Row" stops at the last
            // name, it reports 'Row' as missing under 'Store/List'.
            result.error = "no object named " + Quote(names[i]) + " under " +
                           Quote(Join(names.begin(), names.begin() + i)) + " (path " + Quote(path) +
                           ")";
            return result;
        }
        current.swap(next);
    }
    if (current.empty()) {
        result.error = "no object named " + Quote(names[0]) + " in the scene";
        return result;
    }
    if (current.size() == 1) {
        result.object = current[0];
        return result;
    }
    lm::GameObject* active = nullptr;
    int activeCount = 0;
    for (lm::GameObject* o : current) {
        if (o->activeInHierarchy()) {
            active = o;
            ++activeCount;
        }
    }
    // Among three matches, a single active one is chosen. With none or two active the path stays
    // ambiguous, and the candidates are listed so the caller can write a longer one.
    if (activeCount == 1) {
        result.object = active;
        return result;
    }
    result.error = "the path " + Quote(path) + " names " + std::to_string(current.size()) +
                   " objects, " +
                   (activeCount == 0 ? std::string("none") : std::to_string(activeCount)) +
                   " of them active: " + ListCandidates(current);
    return result;
}

}  // namespace landmark
