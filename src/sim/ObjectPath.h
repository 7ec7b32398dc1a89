#pragma once
// Object paths of the simulator's protocol: names joined by "/", each naming a descendant (at
// any depth) of the object the name before it matched; the first name is looked for under both
// scene roots. A path must name exactly one object; when it names several and exactly one of
// them is active in the hierarchy, that one is meant. Inactive objects are found too (so a
// hidden screen can be inspected); the caller decides whether it may be used.
#include <string>
#include <string_view>

namespace lm {
class GameObject;
class Scene;
}  // namespace lm

namespace landmark {

class ObjectPath {
  public:
    struct Result {
        lm::GameObject* object = nullptr;
        std::string error;  // set when object is null: what matched and what did not
    };
    static constexpr size_t kListedCandidates = 12;

    static Result Resolve(const lm::Scene& scene, std::string_view path);
    // The object's names from its root down, joined by "/" (a path Resolve accepts).
    static std::string Of(const lm::GameObject& object);
};

}  // namespace landmark
