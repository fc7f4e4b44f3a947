#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool StopsRaycasts(const GameObject& node) {
    for (const CanvasGroup* group : node.GetComponents<CanvasGroup>()) {
        if (group->isActiveAndEnabled() && !group->blocksRaycasts)
            return true;
    }
    return false;
}

bool TakesPointer(const GameObject& node) {
    for (const Graphic* graphic : node.GetComponents<Graphic>()) {
        if (graphic->isActiveAndEnabled() && graphic->raycastTarget)
            return true;
    }
    return false;
}

template <class T>
bool HasLive(const GameObject& node) {
    const T* component = node.GetComponent<T>();
    return component && component->isActiveAndEnabled();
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
        if (GameObject* hit = HitNode(root, canvas->rect(), *point))
            return hit;
    }
    return nullptr;
}

GameObject* UiRaycaster::HitChild(GameObject& node, const Rect& parentRect, Vec2 pointInParent) const {
    if (!node.activeInHierarchy())
        return nullptr;
    const auto* own = node.GetComponent<RectTransform>();
    if (!own)
        return HitNode(node, parentRect, pointInParent);
    const RectTransform::Placement placement = own->PlaceIn(parentRect);
    const std::optional<Affine2> toLocal =
        RectTransform::PivotTransform(node.transform(), placement.pivotInParent).Inverse();
    if (!toLocal)
        return nullptr;  // scaled to nothing: neither it nor its children can be hit
    return HitNode(node, placement.rect, toLocal->Apply(pointInParent));
}

GameObject* UiRaycaster::HitNode(GameObject& node, const Rect& rect, Vec2 point) const {
    if (StopsRaycasts(node))
        return nullptr;
    if (const auto* nested = node.GetComponent<Canvas>(); nested && !nested->isActiveAndEnabled())
        return nullptr;
    if (HasLive<RectMask>(node) && !rect.Contains(point))
        return nullptr;
    const auto& children = node.transform().children();
    for (std::size_t i = children.size(); i-- > 0;) {
        if (GameObject* hit = HitChild(children[i]->gameObject(), rect, point))
            return hit;
    }
    return TakesPointer(node) && rect.Contains(point) ? &node : nullptr;
}

}  // namespace engine
