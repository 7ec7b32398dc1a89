#include "platform/Object.h"

#include <algorithm>

namespace lm {

uint32_t Object::Acquire() {
    if (!generations_) {
        generations_ = new std::vector<uint32_t>();
        freeSlots_ = new std::vector<uint32_t>();
    }
    ++live_;
    if (!freeSlots_->empty()) {
        const uint32_t slot = freeSlots_->back();
        freeSlots_->pop_back();
        return slot;
    }
    generations_->push_back(generationFloor_ + 1);
    return static_cast<uint32_t>(generations_->size() - 1);
}

// slot_ must stay declared before generation_, whose initialiser reads it.
Object::Object() : slot_(Acquire()), generation_((*generations_)[slot_]) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    MarkDead();
    if (--live_ == 0) {
        // Nothing of this thread is left that a handle could name: the next object starts a
        // fresh registry whose generations begin above every one issued, so no old handle
        // can read a new tenant as its target.
        for (const uint32_t g : *generations_) generationFloor_ = std::max(generationFloor_, g);
        delete generations_;
        delete freeSlots_;
        generations_ = nullptr;
        freeSlots_ = nullptr;
        return;
    }
    freeSlots_->push_back(slot_);
}

void Object::MarkDead() {
    if (dead_) return;
    dead_ = true;
    ++deaths_;
    ++(*generations_)[slot_];
}

}  // namespace lm
