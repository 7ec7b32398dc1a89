#pragma once
// The `tree` reply of the simulator: objects with their names, activity, component kinds (the
// class names without namespace), the text of a text label, the world rect [x, y, w, h] and
// their children.
#include <string>

#include "platform/json/JsonFwd.h"

namespace lm {
class Component;
class GameObject;
class Scene;
}  // namespace lm

namespace landmark {

class SceneTreeReport {
  public:
    // depth: levels of children below `object` to include (negative: all).
    static lm::Json Of(const lm::GameObject& object, int depth);
    // The root objects of the scene and of the objects kept across reloads, each with `depth`
    // levels of children.
    static lm::Json OfScene(const lm::Scene& scene, int depth);
    // "Button", "GridManager", "GUIManager": the component's class name without namespace.
    static const std::string& KindOf(const lm::Component& component);
};

}  // namespace landmark
