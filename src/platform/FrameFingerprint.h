#pragma once
// A number that stands for everything a renderer draws of the scene: the canvases in drawing
// order, and for each visible graphic its world geometry, the alpha and clip the walk gives it,
// and every field of the image, text or raw image that drawing reads. Equal numbers on two
// frames mean the two frames look the same, so a window can skip drawing (and presenting) an
// unchanged frame and sleep instead. A field a renderer starts to read must be added here.
#include <cstdint>
#include <string_view>

#include "platform/CanvasWalker.h"

namespace lm {

class Scene;
class GameObject;

class FrameFingerprint {
  public:
    uint64_t Of(const Scene& scene, int outputWidth, int outputHeight);

  private:
    void Visit(const GameObject& o, const CanvasVisit& v);
    void Add(const void* bytes, size_t size);
    void Add(std::string_view text);
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }

    CanvasWalker walker_;
    uint64_t hash_ = 0;
};

}  // namespace lm
