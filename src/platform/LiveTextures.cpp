/*
 * Keeps a per-engine table from texture id to borrowed pixels, which producers fill and renderers
 * query.
 */
#include "platform/LiveTextures.h"

#include <map>

#include "platform/World.h"

namespace lm {

namespace {
// The pictures of the engine running the code.
struct Published {
    std::map<std::string, LiveTextures::Picture, std::less<>> byId;
};
std::map<std::string, LiveTextures::Picture, std::less<>>& Pictures() {
    return CurrentLocal<Published>().byId;
}
}  // namespace

void LiveTextures::Publish(const std::string& id, const uint8_t* rgba, int width, int height) {
    Picture& p = Pictures()[id];
    p.rgba = rgba;
    p.width = width;
    p.height = height;
    // Counts even when the pointer is unchanged, so pixels rewritten in place are noticed.
    // Removing an id restarts its count.
    ++p.revision;
}

void LiveTextures::Remove(const std::string& id) {
    Pictures().erase(id);
}

// The result points into the map and is valid until that id is removed.
const LiveTextures::Picture* LiveTextures::Find(std::string_view id) {
    const auto it = Pictures().find(id);
    return it == Pictures().end() ? nullptr : &it->second;
}

}  // namespace lm
