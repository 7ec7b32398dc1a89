/*
 * Hashes the output size and the drawn state of the scene into one number. Of resets the hash and
 * walks the canvases; Visit feeds in each object's placement and the fields of its active
 * graphics. Everything goes through Add into hash_, so the order of the calls is part of the
 * result.
 */
#include "platform/FrameFingerprint.h"

#include <cstring>

#include "platform/Fnv1a.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace lm {

void FrameFingerprint::Add(const void* bytes, size_t size) {
    // FNV-1a over 64-bit words (bytes for the tail): a fingerprint, not a checksum to keep.
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (; size >= 8; size -= 8, p += 8) {
        uint64_t word = 0;
        // Copied rather than read through a cast pointer, because the bytes may not be aligned for
        // a 64-bit read.
        std::memcpy(&word, p, 8);
        hash_ = (hash_ ^ word) * kFnv1aPrime;
        // Multiplying carries differences only towards the higher bits; this shift brings them
        // back down to the lower ones.
        hash_ ^= hash_ >> 29;
    }
    // Takes the 0 to 7 bytes left over: 20 bytes are two words and 4 single bytes.
    hash_ = Fnv1a(hash_, p, size);
}

void FrameFingerprint::Add(std::string_view text) {
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
    // differs from "a" then "bc".
    AddValue(text.size());
    Add(text.data(), text.size());
}

uint64_t FrameFingerprint::Of(const Scene& scene, int outputWidth, int outputHeight) {
    hash_ = kFnv1aOffset;
    AddValue(outputWidth);
    AddValue(outputHeight);
    walker_.Walk(scene, [this](GameObject& o, const CanvasVisit& v) { Visit(o, v); });
    return hash_;
}

void FrameFingerprint::Visit(const GameObject& o, const CanvasVisit& v) {
    // Only objects that draw something count; cached lookups skip the others cheaply.
    if (!o.GetComponent<Graphic>()) return;
    bool placed = false;
    for (const auto& comp : o.components()) {
        const auto* g = dynamic_cast<const Graphic*>(comp.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        // Placement is added once per object, at its first active graphic, so an object whose
        // graphics are all disabled adds nothing.
        if (!placed) {
            placed = true;
            AddValue(v.sortOrder);
            AddValue(v.alpha);
            AddValue(v.clipped);
            // An unused clip rect stays out, so its value cannot make equal frames differ.
            if (v.clipped) AddValue(v.clip);
            AddValue(v.world);
            AddValue(v.localRect);
        }
        AddValue(g->color);
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            // The numbers 0, 1 and 2 mark the kind of graphic, keeping the fields of one kind from
            // passing for those of another.
            AddValue(0);
            Add(image->sprite);
            AddValue(image->type);
            AddValue(image->fillMethod);
            AddValue(image->fillAmount);
            AddValue(image->fillClockwise);
            AddValue(image->fillOrigin);
            AddValue(image->preserveAspect);
            AddValue(image->sliceBorder);
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            AddValue(1);
            Add(text->text);
            Add(text->shortText);
            Add(text->font);
            Add(text->fontFile);
            AddValue(text->fontSize);
            AddValue(text->alignment);
            AddValue(text->bestFit);
            AddValue(text->minSize);
            AddValue(text->maxSize);
            AddValue(text->wrap);
            AddValue(text->maxLines);
            AddValue(text->lineSpacing);
            AddValue(text->outlineColor);
            AddValue(text->outlineWidth);
            AddValue(text->shadowColor);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            AddValue(2);
            Add(raw->texture);
            AddValue(raw->uvRect);
        }
    }
}

}  // namespace lm
