/*
 * Mirrors a tree of objects in place, from left to right. Each change undoes itself when made
 * again, so the component needs to remember only whether it is turned at present. `Follow`
 * compares that flag with the language's direction and turns the tree when they differ.
 */
#include "screens/widgets/RightToLeft.h"

#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"

namespace dustline {
namespace {

const Registered<RightToLeft> kRightToLeft;

TextAnchor Mirrored(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    const int column = index % 3;
    // This relies on the anchors being numbered row by row, three to a row: 3 becomes 5, 5 becomes
    // 3, and the middle 4 stays.
    return static_cast<TextAnchor>(index - column + (2 - column));
}

SliderDirection Mirrored(SliderDirection direction) {
    switch (direction) {
        case SliderDirection::LeftToRight: return SliderDirection::RightToLeft;
        case SliderDirection::RightToLeft: return SliderDirection::LeftToRight;
        default: return direction;
    }
}

void MirrorObject(SceneObject& object) {
    if (const Ref<RectLayout> rect = object.Get<RectLayout>()) {
        // The old minimum is kept because the next line overwrites it. The two ends also change
        // places, so that the minimum stays the smaller: 0 to 0.25 becomes 0.75 to 1.
        const float anchorMin = rect->anchorMin.x;
        rect->anchorMin.x = 1 - rect->anchorMax.x;
        rect->anchorMax.x = 1 - anchorMin;
        rect->pivot.x = 1 - rect->pivot.x;
        rect->anchoredPosition.x = -rect->anchoredPosition.x;
        rect->Apply();  // in place at once, for whatever looks for it before the next layout pass
    }
    if (const Ref<Label> label = object.Get<Label>()) label->alignment = Mirrored(label->alignment);
    if (const Ref<LayoutGroup> group = object.Get<LayoutGroup>()) group->mirrored = !group->mirrored;
    if (const Ref<Slider> slider = object.Get<Slider>()) slider->direction = Mirrored(slider->direction);
}

void MirrorTree(SceneObject& object, bool root) {
    // The root's own marker is passed over, since it is the one that asked for the turn. Further
    // down, a marker in `Mirror` mode ends the walk, or its part would be turned twice, once from
    // here and once by itself.
    if (const Ref<RightToLeft> marker = object.Get<RightToLeft>(); marker && !root) {
        if (marker->mode != RightToLeftMode::TurnOver) return;  // kept, or turned by its own component
        Transform& transform = object.GetTransform();
        const Vec3 scale = transform.LocalScale();
        transform.SetLocalScale({-scale.x, scale.y, scale.z});
    }
    MirrorObject(object);
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) MirrorTree(transform.Child(i).Owner(), false);
}

}  // namespace

void MirrorLayout(SceneObject& root) { MirrorTree(root, true); }

void RightToLeft::Describe(Members& members) { members.Field("mode", mode); }

void RightToLeft::OnAssembled() {
    // In the other modes the component is only a mark for `MirrorTree` to read, and doesn't listen
    // for the language.
    if (mode != RightToLeftMode::Mirror) return;
    Localisation::LanguageChanged().Connect(*this, [this] { Follow(); });
    Follow();
}

void RightToLeft::Follow() {
    if (Localisation::IsRightToLeft() == mirrored_) return;
    MirrorLayout(Owner());
    mirrored_ = !mirrored_;
}

}  // namespace dustline
