#include "platform/Object.h"

#include <vector>

namespace lm {
namespace {
struct Registry {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
};
Registry& registry() {
    static Registry r;
    return r;
}
uint32_t Acquire() {
    Registry& r = registry();
    if (!r.freeSlots.empty()) {
        uint32_t slot = r.freeSlots.back();
        r.freeSlots.pop_back();
        return slot;
    }
    r.generations.push_back(1);
    return static_cast<uint32_t>(r.generations.size() - 1);
}
}  // namespace

Object::Object() : slot_(Acquire()), generation_(registry().generations[slot_]) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    MarkDead();
    registry().freeSlots.push_back(slot_);
}

void Object::MarkDead() {
    if (dead_) return;
    dead_ = true;
    ++registry().generations[slot_];
}

bool Object::Alive(uint32_t slot, uint32_t generation) {
    const Registry& r = registry();
    return slot < r.generations.size() && r.generations[slot] == generation;
}

}  // namespace lm
