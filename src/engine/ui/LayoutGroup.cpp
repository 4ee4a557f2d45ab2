/*
 * Measures and places the children of rows, columns and grids, and sizes objects to their
 * preferred size. A group gathers its children, measures them as one block, aligns that block in
 * the padded rectangle with BlockCorner and hands each child's corner to Place, the one spot that
 * writes to a child. Positions have y pointing up, so going down a column or grid subtracts.
 * PreferredSize only measures, which lets ContentSizeFitter resize the object in FitSize before
 * Arrange reads its rectangle.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace dustline {
namespace {

const Registered<HorizontalLayout> kHorizontalLayout;
const Registered<VerticalLayout> kVerticalLayout;
const Registered<GridLayout> kGridLayout;
const Registered<ContentSizeFitter> kContentSizeFitter;

// Relies on the anchors being numbered row by row, three to a row, from the upper left: number 5
// gives (1, 0.5), the right edge at middle height.
Vec2 AlignmentShare(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};  // x from left, y from top
}

}  // namespace

void LayoutGroup::Describe(Members& members) {
    members.Field("padding", padding);
    members.Field("childAlignment", childAlignment);
    members.Field("mirrored", mirrored);
}

std::vector<RectLayout*> LayoutGroup::Children() const {
    std::vector<RectLayout*> children;
    for (Transform* child : GetTransform().Children()) {
        // Inactive children, and those without a RectLayout, take neither a place nor a spacing.
        if (!child->Owner().ActiveSelf()) continue;
        if (const Ref<RectLayout> layout = child->Owner().Get<RectLayout>()) children.push_back(layout.Get());
    }
    return children;
}

Rect LayoutGroup::Content() const {
    const Ref<RectLayout> layout = Owner().Get<RectLayout>();
    const Rect rect = layout ? layout->LocalRect() : Rect{};
    // With y up, the bottom padding (w) raises the minimum and the top padding (z) lowers the
    // maximum. A rectangle from (0, 0) to (200, 100) with padding (10, 20, 5, 15) leaves (10, 15)
    // to (180, 95).
    return {{rect.min.x + padding.x, rect.min.y + padding.w}, {rect.max.x - padding.y, rect.max.y - padding.z}};
}

// The child must have a parent, as those from Children() do.
void LayoutGroup::Place(RectLayout& child, Vec2 corner, Vec2 size) const {
    const Ref<RectLayout> parent = child.Owner().Parent()->Get<RectLayout>();
    const Rect parentRect = parent ? parent->LocalRect() : Rect{};
    // Mirrors about the whole rectangle, not the padded content, so left and right padding trade
    // places too. Between x 0 and 200, a child 50 wide at 10 moves to 200 - 10 - 50 = 140.
    if (mirrored) corner.x = parentRect.min.x + parentRect.max.x - corner.x - size.x;
    child.anchorMin = child.anchorMax = Vec2(0, 1);
    child.sizeDelta = size;
    const Vec2 upperLeft(parentRect.min.x, parentRect.max.y);
    // The position is that of the child's pivot, measured from the parent's upper left corner. A
    // child of (100, 40) with a central pivot, 10 right of that corner and 20 below it, gets (60,
    // -40).
    child.anchoredPosition = corner - upperLeft + Vec2(child.pivot.x * size.x, -(1 - child.pivot.y) * size.y);
    child.Apply();
}

Vec2 LayoutGroup::BlockCorner(Vec2 block) const {
    const Rect content = Content();
    const Vec2 share = AlignmentShare(childAlignment);
    // Negative when the block is larger than the content; a centred block then sticks out equally
    // at both ends.
    const Vec2 spare = content.Size() - block;
    return {content.min.x + spare.x * share.x, content.max.y - spare.y * share.y};
}

void LinearLayout::Describe(Members& members) {
    LayoutGroup::Describe(members);
    members.Field("spacing", spacing);
    members.Field("usePreferredSize", usePreferredSize);
    members.Field("fillAcross", fillAcross);
}

// fillAcross touches only the axis across the line and usePreferredSize only the one along it;
// otherwise the child keeps the size it has.
Vec2 LinearLayout::ChildSize(const RectLayout& child) const {
    Vec2 size = child.Size();
    if (usePreferredSize) size[axis_] = PreferredSizeOf(child.Owner())[axis_];
    if (fillAcross) size[1 - axis_] = Content().Size()[1 - axis_];
    return size;
}

Vec2 LinearLayout::PreferredSize() const {
    Vec2 size(0);
    const std::vector<RectLayout*> children = Children();
    for (const RectLayout* child : children) {
        // Here the preferred size counts on both axes, and fillAcross plays no part.
        const Vec2 childSize = usePreferredSize ? PreferredSizeOf(child->Owner()) : child->Size();
        size[axis_] += childSize[axis_];
        size[1 - axis_] = std::max(size[1 - axis_], childSize[1 - axis_]);
    }
    // The check for an empty list matters because size() - 1 is unsigned and would wrap to a huge
    // number. Three children of 50 with a spacing of 10 need 150 + 20 = 170.
    if (!children.empty()) size[axis_] += spacing * static_cast<float>(children.size() - 1);
    return size + Vec2(padding.x + padding.y, padding.z + padding.w);
}

// Takes two passes, because the alignment needs the whole block's size before the first child can
// be placed.
void LinearLayout::Arrange() {
    const std::vector<RectLayout*> children = Children();
    if (children.empty()) return;
    std::vector<Vec2> sizes;
    Vec2 block(0);
    for (const RectLayout* child : children) {
        sizes.push_back(ChildSize(*child));
        block[axis_] += sizes.back()[axis_];
        block[1 - axis_] = std::max(block[1 - axis_], sizes.back()[1 - axis_]);
    }
    block[axis_] += spacing * static_cast<float>(children.size() - 1);
    const Vec2 corner = BlockCorner(block);
    // Narrower children follow the group's own alignment within the block: in a centred column 100
    // wide, a child of 50 starts (100 - 50) * 0.5 = 25 in.
    const float acrossShare = AlignmentShare(childAlignment)[1 - axis_];
    float along = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 size = sizes[i];
        // Along the line from its start; across it, aligned within the block.
        const float across = (block[1 - axis_] - size[1 - axis_]) * acrossShare;
        const Vec2 at =
            axis_ == 0 ? Vec2(corner.x + along, corner.y - across) : Vec2(corner.x + across, corner.y - along);
        Place(*children[i], at, size);
        along += size[axis_] + spacing;
    }
}

void GridLayout::Describe(Members& members) {
    LayoutGroup::Describe(members);
    members.Field("cellSize", cellSize);
    members.Field("spacing", spacing);
    members.Field("constraint", constraint);
    members.Field("constraintCount", constraintCount);
}

int GridLayout::Columns(int count) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return fixed;
        // Rounds up so that the rows never exceed the fixed number: 7 children in 3 rows need (7 +
        // 2) / 3 = 3 columns.
        case GridConstraint::FixedRowCount: return std::max(1, (count + fixed - 1) / fixed);
        case GridConstraint::Flexible:
        default: {
            const float width = Content().Size().x;
            // The last column needs no spacing after it, so one spacing is added to the width: 320
            // with cells of 100 and a spacing of 10 gives 330 / 110 = 3. The small addend keeps a
            // quotient that rounding left just under a whole number from losing a column.
            return std::max(1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
        }
    }
}

Vec2 GridLayout::PreferredSize() const {
    const int count = static_cast<int>(Children().size());
    // Unused columns are not counted, but at least one remains, so an empty grid asks for one
    // cell's width and no height, plus padding.
    const int columns = std::min(Columns(count), std::max(count, 1));
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const Vec2 grid(columns * cellSize.x + static_cast<float>(std::max(columns - 1, 0)) * spacing.x,
                    rows * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y);
    return grid + Vec2(padding.x + padding.y, padding.z + padding.w);
}

void GridLayout::Arrange() {
    const std::vector<RectLayout*> children = Children();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    // Capped at the children there are, so that the alignment applies to occupied columns and not
    // to empty ones.
    const int columns = std::min(Columns(count), count);
    const int rows = (count + columns - 1) / columns;
    const Vec2 block(columns * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                     rows * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    const Vec2 corner = BlockCorner(block);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1; a short last row starts at the
        // block's left edge like the others, before any mirroring.
        const int column = i % columns, row = i / columns;
        Place(*children[static_cast<std::size_t>(i)],
              corner + Vec2(static_cast<float>(column) * (cellSize.x + spacing.x),
                            -static_cast<float>(row) * (cellSize.y + spacing.y)),
              cellSize);
    }
}

void ContentSizeFitter::Describe(Members& members) {
    members.Field("horizontalFit", horizontalFit);
    members.Field("verticalFit", verticalFit);
}

void ContentSizeFitter::FitSize() {
    const Ref<RectLayout> layout = Owner().Get<RectLayout>();
    if (!layout || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
    // Measured before the size changes, so a wrapping label's height comes from the width it has
    // now.
    const Vec2 preferred = PreferredSizeOf(Owner());
    // An unconstrained axis keeps its present size.
    Vec2 size = layout->Size();
    if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize) size.y = preferred.y;
    layout->SetSize(size);
}

}  // namespace dustline
