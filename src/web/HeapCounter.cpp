#include "web/HeapCounter.h"

#include <emscripten.h>

#include <cstdlib>
#include <new>

// The page runs one module on one thread: a plain counter is enough. Every other form of
// operator new (arrays, nothrow) comes through this one in the browser's C++ library.
namespace {
uint64_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace landmark {

uint64_t HeapCounter::Allocations() {
    return allocations;
}

}  // namespace landmark

// For the page's measurements (tests/web/measure-frames.js); a double keeps it a JS number.
extern "C" EMSCRIPTEN_KEEPALIVE double lm_heap_allocations() {
    return static_cast<double>(landmark::HeapCounter::Allocations());
}
