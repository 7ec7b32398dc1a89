#pragma once
// 64-bit FNV-1a: a small, well-known, platform-independent hash of bytes, for fingerprints and
// cache keys that must come out the same on every machine and compiler (not for security).
#include <cstddef>
#include <cstdint>

namespace lm {

constexpr uint64_t kFnv1aOffset = 14695981039346656037ull;
constexpr uint64_t kFnv1aPrime = 1099511628211ull;

// Continues the hash `h` over the bytes.
inline uint64_t Fnv1a(uint64_t h, const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnv1aPrime;
    return h;
}

}  // namespace lm
