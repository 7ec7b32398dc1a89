#pragma once
// The test scene that shows the device's identifier (landmark-merge --device-id): a read-only
// field ("InputField_DeviceID") that a click selects and Ctrl+C copies, for support and QA.
#include <string>

namespace lm {
class Scene;
}

namespace landmark {

class DeviceIdScene {
  public:
    // Always succeeds: the scene needs no data assets (the art is used when it is found).
    static bool Build(lm::Scene& scene);
};

}  // namespace landmark
