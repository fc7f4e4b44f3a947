#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// What the search needs to know of one object, read in a single pass over its components.
struct NodeParts {
    const RectTransform* rect = nullptr;
    bool stopsRaycasts = false;  ///< a live group that lets the pointer through, or a canvas switched off
    bool masks = false;
    bool cutsOut = false;  ///< an inverted mask: below it, only points outside its rectangle count
    bool takesPointer = false;
};

// What a component of one class can be to the search, learned once per class.
enum Role : std::uint8_t {
    kKnown = 1,
    kRect = 2,
    kGraphic = 4,
    kGroup = 8,
    kCanvas = 16,
    kMask = 32,
};

std::uint8_t RoleOf(const Component& component) {
    static std::vector<std::uint8_t> roles;
    const ComponentTypeId id = component.typeId();
    if (id >= roles.size())
        roles.resize(id + 1, 0);
    std::uint8_t& role = roles[id];
    if (role == 0) {
        role = kKnown;
        if (component.As<RectTransform>())
            role |= kRect;
        if (component.As<Graphic>())
            role |= kGraphic;
        if (component.As<CanvasGroup>())
            role |= kGroup;
        if (component.As<Canvas>())
            role |= kCanvas;
        if (component.As<RectMask>())
            role |= kMask;
    }
    return role;
}

NodeParts ReadParts(const GameObject& node) {
    NodeParts parts;
    for (const auto& owned : node.components()) {
        const Component* component = owned.get();
        if (!component->alive())
            continue;
        const std::uint8_t role = RoleOf(*component);
        if (role == kKnown)
            continue;
        if (role & kRect) {
            if (!parts.rect)
                parts.rect = static_cast<const RectTransform*>(component);
            continue;
        }
        const bool live = component->isActiveAndEnabled();
        if (role & kGraphic) {
            parts.takesPointer =
                parts.takesPointer || (live && static_cast<const Graphic*>(component)->raycastTarget);
        } else if (role & kGroup) {
            parts.stopsRaycasts =
                parts.stopsRaycasts || (live && !static_cast<const CanvasGroup*>(component)->blocksRaycasts);
        } else if (role & kCanvas) {
            parts.stopsRaycasts = parts.stopsRaycasts || !live;
        } else if (role & kMask) {
            if (live && static_cast<const RectMask*>(component)->inverted) {
                parts.cutsOut = true;
            } else {
                parts.masks = parts.masks || live;
            }
        }
    }
    return parts;
}

// From the parent's space into the element's own, where the pivot is the origin. Most elements
// are neither turned nor scaled, and their map is a plain shift.
std::optional<Vec2> IntoLocal(const Transform& transform, Vec2 pivotInParent, Vec2 pointInParent) {
    const Vec3& scale = transform.localScale();
    if (scale.x == 1.0f && scale.y == 1.0f && transform.localRotation() == kIdentityRotation)
        return pointInParent - pivotInParent;
    const std::optional<Affine2> toLocal = RectTransform::PivotTransform(transform, pivotInParent).Inverse();
    if (!toLocal)
        return std::nullopt;
    return toLocal->Apply(pointInParent);
}

GameObject* HitNode(GameObject& node, const NodeParts& parts, const Rect& rect, Vec2 point);

// `node` is a child placed in a parent rectangle; the point is in the parent's local space.
GameObject* HitChild(GameObject& node, const Rect& parentRect, Vec2 pointInParent) {
    if (!node.activeInHierarchy())
        return nullptr;
    const NodeParts parts = ReadParts(node);
    if (!parts.rect)
        return HitNode(node, parts, parentRect, pointInParent);
    const RectTransform::Placement placement = parts.rect->PlaceIn(parentRect);
    const std::optional<Vec2> local = IntoLocal(node.transform(), placement.pivotInParent, pointInParent);
    if (!local)
        return nullptr;  // scaled to nothing: neither it nor its children can be hit
    return HitNode(node, parts, placement.rect, *local);
}

// `node`'s own rectangle and the point in its local space are known.
GameObject* HitNode(GameObject& node, const NodeParts& parts, const Rect& rect, Vec2 point) {
    if (parts.stopsRaycasts)
        return nullptr;
    if (parts.masks && !rect.Contains(point))
        return nullptr;
    if (parts.cutsOut && rect.Contains(point))
        return nullptr;
    const auto& children = node.transform().children();
    for (std::size_t i = children.size(); i-- > 0;) {
        if (GameObject* hit = HitChild(children[i]->gameObject(), rect, point))
            return hit;
    }
    return parts.takesPointer && rect.Contains(point) ? &node : nullptr;
}

}  // namespace

void UiRaycaster::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiRaycaster::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

const std::vector<Canvas*>& UiRaycaster::FrontToBack() const {
    order_.clear();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        if ((*it)->isRoot())
            order_.push_back(*it);
    }
    std::stable_sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->renderMode != b->renderMode)
            return a->renderMode == Canvas::RenderMode::ScreenSpace;
        return a->sortOrder > b->sortOrder;
    });
    return order_;
}

GameObject* UiRaycaster::Raycast(Vec2 screen) const {
    for (Canvas* canvas : FrontToBack()) {
        GameObject& root = canvas->gameObject();
        const Transform* parent = root.transform().parent();
        if (parent && !CanvasGroup::EffectOn(parent->gameObject()).blocksRaycasts)
            continue;
        const std::optional<Vec2> point = canvas->ScreenToCanvas(screen);
        if (!point)
            continue;
        if (GameObject* hit = HitNode(root, ReadParts(root), canvas->rect(), *point))
            return hit;
    }
    return nullptr;
}

}  // namespace engine
