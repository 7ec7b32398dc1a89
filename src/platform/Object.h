#pragma once
// Identity and liveness of everything in a scene (objects and their components).
//
// Each Object holds a slot in a registry with a generation. Destroying an object bumps the
// generation at once, so every WeakRef to it reads empty from that moment on, even though the
// memory is freed only at the end of the frame. A slot is reused only after the memory is freed;
// the generation check keeps an old handle from seeing the new tenant. The registry belongs to
// the thread: an engine's objects live and die on the thread that runs it, so engines on other
// threads never touch it, and engines sharing a thread only share the numbering.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace lm {

class Object {
  public:
    Object();
    Object(const Object&);  // a copy is a new identity
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsAlive() const { return !dead_; }
    uint32_t registrySlot() const { return slot_; }
    uint32_t registryGeneration() const { return generation_; }

    // Asked by every handle on every read, so answered inline.
    static bool Alive(uint32_t slot, uint32_t generation) {
        const std::vector<uint32_t>* g = generations_;
        return g && slot < g->size() && (*g)[slot] == generation;
    }
    // Moves whenever an object dies: what was alive before holds while it stands.
    static uint64_t DeathCount() { return deaths_; }

  protected:
    // Makes every handle to this object read empty; the object itself stays valid memory.
    void MarkDead();

  private:
    static uint32_t Acquire();
    uint32_t slot_;
    uint32_t generation_;
    bool dead_ = false;
    // The generation of each slot on this thread. Created with the thread's first object and
    // freed with its last one, so a thread that ends leaves nothing behind.
    static inline thread_local std::vector<uint32_t>* generations_ = nullptr;
    static inline thread_local std::vector<uint32_t>* freeSlots_ = nullptr;
    static inline thread_local uint64_t deaths_ = 0;
    static inline thread_local uint64_t live_ = 0;
    static inline thread_local uint32_t generationFloor_ = 0;
};

// A handle that does not own its target and reads empty once the target is destroyed.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) { Set(target); }
    WeakRef& operator=(T* target) {
        Set(target);
        return *this;
    }

    T* get() const { return ptr_ && Object::Alive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    // The raw pointer even when dead: only for identity comparisons (clone remapping).
    T* unsafeRaw() const { return ptr_; }

  private:
    void Set(T* target) {
        ptr_ = target;
        if (target) {
            const Object* o = target;
            slot_ = o->registrySlot();
            generation_ = o->registryGeneration();
        }
    }
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace lm
