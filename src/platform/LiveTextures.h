#pragma once
// Pictures that change while they are shown (a playing video): the producer publishes its RGBA
// pixels under a texture id, a renderer that draws that id uploads them again whenever the
// revision has moved on. The pixels stay owned by the producer, which removes its id before
// they go away. The pictures belong to the engine running the code (its world).
#include <cstdint>
#include <string>
#include <string_view>

namespace lm {

class LiveTextures {
  public:
    struct Picture {
        const uint8_t* rgba = nullptr;  // width * height * 4 bytes, rows top first
        int width = 0;
        int height = 0;
        uint64_t revision = 0;
    };

    static void Publish(const std::string& id, const uint8_t* rgba, int width, int height);
    static void Remove(const std::string& id);
    // nullptr when nothing is published under `id`.
    static const Picture* Find(std::string_view id);
};

}  // namespace lm
