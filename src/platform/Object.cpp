/*
 * Hands out registry slots, reusing freed ones first, and advances a slot's generation when its
 * object dies.
 */
#include "platform/Object.h"

namespace lm {

uint32_t Object::Acquire() {
    if (!generations_) {
        generations_ = new std::vector<uint32_t>();
        freeSlots_ = new std::vector<uint32_t>();
    }
    if (!freeSlots_->empty()) {
        const uint32_t slot = freeSlots_->back();
        freeSlots_->pop_back();
        return slot;
    }
    generations_->push_back(1);
    return static_cast<uint32_t>(generations_->size() - 1);
}

// slot_ must stay declared before generation_, whose initialiser reads it.
Object::Object() : slot_(Acquire()), generation_((*generations_)[slot_]) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    // Has no effect if the object was already marked dead.
    MarkDead();
    freeSlots_->push_back(slot_);
}

void Object::MarkDead() {
    if (dead_) return;
    dead_ = true;
    ++deaths_;
    ++(*generations_)[slot_];
}

}  // namespace lm
