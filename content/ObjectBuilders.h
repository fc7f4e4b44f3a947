#pragma once

#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace content {

// A new empty object under `parent`.
inline engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return parent.scene().CreateGameObject(std::move(name), &parent.transform());
}

// A new interface element under `parent`, placed and sized in its parent's units.
inline engine::GameObject& UiChild(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                   engine::Vec2 size) {
    engine::GameObject& child = Child(parent, std::move(name));
    auto& rect = child.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return child;
}

}  // namespace content
