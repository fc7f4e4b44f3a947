/*
 * Lays out a row of children and skips the work while nothing has changed. LateTick reads the
 * current box, settings and children into seen_ and compares them with built_, the snapshot taken
 * at the end of the last Rebuild. Rebuild sizes the active children first, since the row's total
 * width decides where it starts, then places them from left to right.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Same(const Padding& a, const Padding& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

}  // namespace

void HorizontalLayoutGroup::Read(Built& now) const {
    now.valid = false;
    now.children.clear();
    const auto* own = GetComponent<RectTransform>();
    if (!own)
        return;
    now.box = own->rect();
    now.padding = padding;
    now.spacing = spacing;
    now.childAlignment = childAlignment;
    now.controlChildWidth = controlChildWidth;
    now.controlChildHeight = controlChildHeight;
    // Inactive children and those without a RectTransform are recorded too, so switching one on or
    // giving it an element counts as a change.
    for (const Transform* child : transform().children()) {
        Built::Child& seen = now.children.emplace_back();
        seen.active = child->gameObject().activeInHierarchy();
        if (const auto* element = child->gameObject().GetComponent<RectTransform>()) {
            seen.element = element;
            seen.anchorMin = element->anchorMin;
            seen.anchorMax = element->anchorMax;
            seen.pivot = element->pivot;
            seen.anchoredPosition = element->anchoredPosition;
            seen.sizeDelta = element->sizeDelta;
        }
    }
    now.valid = true;
}

// Exact float comparison is enough, because built_ was read back from the very values the build
// wrote.
bool HorizontalLayoutGroup::Matches(const Built& now) const {
    return built_.valid && now.valid && now.box.min == built_.box.min && now.box.size == built_.box.size &&
           Same(now.padding, built_.padding) && now.spacing == built_.spacing &&
           now.childAlignment == built_.childAlignment && now.controlChildWidth == built_.controlChildWidth &&
           now.controlChildHeight == built_.controlChildHeight && now.children == built_.children;
}

void HorizontalLayoutGroup::LateTick() {
    Read(seen_);
    if (!Matches(seen_))
        Rebuild();
}

void HorizontalLayoutGroup::Rebuild() {
    // Stays invalid when there is no RectTransform, so the next late tick tries again.
    built_.valid = false;
    const auto* own = GetComponent<RectTransform>();
    if (!own)
        return;
    const Rect box = own->rect();

    std::vector<RectTransform*> row;
    for (const Transform* child : transform().children()) {
        if (!child->gameObject().activeInHierarchy())
            continue;
        if (auto* element = child->gameObject().GetComponent<RectTransform>())
            row.push_back(element);
    }
    if (row.empty()) {
        Read(built_);
        return;
    }

    const Vec2 inner =
        glm::max(box.size - Vec2(padding.left + padding.right, padding.top + padding.bottom), Vec2(0.0f));
    const float gaps = spacing * static_cast<float>(row.size() - 1);
    // Inner width 320 with three children and spacing 10 leaves 300 after the gaps, 100 for each.
    const float sharedWidth = std::max(0.0f, (inner.x - gaps) / static_cast<float>(row.size()));

    std::vector<Vec2> sizes;
    float total = gaps;
    for (const RectTransform* element : row) {
        // The size under the child's present anchors, taken before they are replaced below, so a
        // stretched child keeps the width it had.
        Vec2 size = element->PlaceIn(box).rect.size;
        if (controlChildWidth)
            size.x = sharedWidth;
        if (controlChildHeight)
            size.y = inner.y;
        sizes.push_back(size);
        total += size.x;
    }

    const Vec2 align = AlignmentFraction(childAlignment);
    // Inner width 300, a total of 200 and align.x 0.5 start the row 50 past the left padding. A
    // row too wide makes the difference negative and spills over by the same fraction.
    float x = padding.left + (inner.x - total) * align.x;
    for (std::size_t i = 0; i < row.size(); ++i) {
        RectTransform& element = *row[i];
        const Vec2 size = sizes[i];
        const float y = padding.top + (inner.y - size.y) * align.y;
        element.SetAnchors(Vec2(0.0f), Vec2(0.0f));
        element.sizeDelta = size;
        // The anchored position places the pivot, not the corner: x 50, width 100 and pivot 0.5
        // give 100.
        element.anchoredPosition = Vec2(x, y) + element.pivot * size;
        x += size.x + spacing;
    }
    // Read after the writes above; an earlier snapshot would make the build's own changes trigger
    // another one.
    Read(built_);
}

}  // namespace engine
