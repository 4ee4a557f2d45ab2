#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/TextLayout.h"

namespace dustline {

class RectLayout;

/// Places its active children inside its rectangle, in their order, in the layout pass: they are pinned to its upper
/// left corner, and what they say of their own place is overwritten.
class LayoutGroup : public Component, public LayoutStep, public SizeSource {
public:
    Vec4 padding;  // left, right, top, bottom
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Every child lands where it would have, mirrored about the middle of the rectangle: a row then runs from the
    /// right, for a language that reads that way.
    bool mirrored = false;

    void Describe(Members& members) override;

protected:
    /// The children that it places.
    std::vector<RectLayout*> Children() const;
    /// Its rectangle less the padding, in its own space.
    Rect Content() const;
    /// Puts a child's upper left corner at `corner` of its own space, at that size.
    void Place(RectLayout& child, Vec2 corner, Vec2 size) const;
    /// Where a block of that size starts in the content, by the alignment.
    Vec2 BlockCorner(Vec2 block) const;
};

/// A row (horizontal) or a column (vertical) of children, `spacing` apart.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    /// Children take their preferred size along the line (a label its text's).
    bool usePreferredSize = false;
    /// Children stretch across the line.
    bool fillAcross = false;

    void Describe(Members& members) override;
    void Arrange() override;
    Vec2 PreferredSize() const override;

protected:
    explicit LinearLayout(int axis) : axis_(axis) {}

private:
    Vec2 ChildSize(const RectLayout& child) const;
    int axis_;  // 0: a row, 1: a column
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(0) {}
};

/// The first child at the top.
class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(1) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Cells of one size, filled row by row from the upper left.
class GridLayout final : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    /// Flexible fits as many columns as the width takes.
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Describe(Members& members) override;
    void Arrange() override;
    Vec2 PreferredSize() const override;

private:
    int Columns(int count) const;
};

enum class FitMode { Unconstrained, PreferredSize };

/// Sizes its object to what it would like: a label to its text, a layout group to its children.
class ContentSizeFitter final : public Component, public LayoutStep {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Describe(Members& members) override;
    void FitSize() override;
};

}  // namespace dustline
