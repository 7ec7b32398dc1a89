/*
 * Sizes the rect from the sprite catalogue; without a catalogued size it stays unchanged.
 */
#include "platform/Image.h"

#include "platform/GameObject.h"
#include "platform/SpriteCatalog.h"

namespace lm {

void Image::SetNativeSize() {
    if (auto size = SpriteCatalog::NativeSize(sprite)) rect().SetSize(*size);
}

}  // namespace lm
