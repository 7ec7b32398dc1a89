/*
 * Compares the wanted direction with mirrored_ each frame and walks the subtree only when they
 * differ. No original values are kept: each change is its own inverse, so the same walk that
 * mirrors a screen also restores it. MirrorChildren handles placement and recursion,
 * MirrorComponents what each object carries.
 */
#include "screens/MirrorForRtl.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "reskin/QorStrings.h"

namespace Pexlund::UI {
namespace {

// Anchors 0 to 0.25 become 0.75 to 1, a pivot of 0 becomes 1, and a position of 40 becomes -40.
// The old minimum is saved first because the next line overwrites it.
void MirrorPlacement(lm::RectTransform& r) {
    const float min = r.anchorMin.x;
    r.anchorMin.x = 1 - r.anchorMax.x;
    r.anchorMax.x = 1 - min;
    r.pivot.x = 1 - r.pivot.x;
    r.anchoredPosition.x = -r.anchoredPosition.x;
    r.localRotation = -r.localRotation;
}

void MirrorComponents(lm::GameObject& o) {
    for (const auto& c : o.components()) {
        if (auto* text = dynamic_cast<lm::Text*>(c.get())) {
            text->alignment = lm::MirroredHorizontally(text->alignment);
        } else if (auto* image = dynamic_cast<lm::Image*>(c.get())) {
            // Only horizontal and full-circle fills are changed; other fill methods keep their
            // settings.
            if (image->type == lm::Image::Type::Filled &&
                image->fillMethod == lm::Image::FillMethod::Horizontal)
                image->fillOrigin = image->fillOrigin == 0 ? 1 : 0;
            else if (image->type == lm::Image::Type::Filled &&
                     image->fillMethod == lm::Image::FillMethod::Radial360)
                image->fillClockwise = !image->fillClockwise;
        } else if (auto* group = dynamic_cast<lm::LayoutGroup*>(c.get())) {
            group->MirrorHorizontally();  // a grid's cells run from the other side
        } else if (auto* tween = dynamic_cast<lm::Tween*>(c.get())) {
            if (tween->kind == lm::Tween::Kind::Position) {
                tween->from.x = -tween->from.x;
                tween->to.x = -tween->to.x;
            } else if (tween->kind == lm::Tween::Kind::Rotation) {
                tween->from.x = -tween->from.x;
                tween->to.x = -tween->to.x;
            }
        } else if (dynamic_cast<FlipInRtl*>(c.get())) {
            o.rect().localScale.x = -o.rect().localScale.x;
        }
    }
}

}  // namespace

bool MirrorForRtl::RightToLeft() {
    // Without a strings object the answer is left to right, so the screen stays as built until one
    // exists.
    const landmark::QorStrings* strings = landmark::QorStrings::Instance;
    return strings && strings->currentLanguage == "arabic";
}

void MirrorForRtl::MirrorChildren(lm::GameObject& o) {
    const bool placedByGroup = o.GetComponent<lm::LayoutGroup>() != nullptr;
    for (size_t i = 0; i < o.childCount(); ++i) {
        lm::GameObject& child = *o.child(i);
        // Only the placement is skipped under a group; the child's components and its own children
        // are still mirrored.
        if (!placedByGroup) MirrorPlacement(child.rect());
        MirrorComponents(child);
        MirrorChildren(child);
    }
}

void MirrorForRtl::Follow() {
    const bool want = RightToLeft();
    // Without this test every frame would flip the screen again.
    if (want == mirrored_) return;
    mirrored_ = want;
    MirrorChildren(*gameObject());
}

}  // namespace Pexlund::UI
