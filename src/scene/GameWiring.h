#pragma once
// Connects the Parts' events to the Parts above and beside them that react, in the order the
// Parts call them: the one place where that order is written down. The game raises its
// outcomes (a merge, an unlock, a level-up, a crate dropped, tapped, opened or upgraded) as
// lm::Events on its managers; the listeners here hand them to the tutorials, the screens, the
// store and the services' analytics and videos.
//
// Call once per scene build, after the Parts are in the scene (GameScene::Build does, and so do
// the tests that build a part of the scene by hand). The listeners reach the reacting Parts
// through their shared instances when the event comes, so the order of creation, a missing
// Part and a scene reload need nothing else.
namespace lm {
class Scene;
}

namespace landmark {

class GameWiring {
  public:
    static void Connect(lm::Scene& scene);
};

}  // namespace landmark
