#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// An interface element's bounds in screen pixels, origin top-left.
struct ScreenRect {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};

    engine::Vec2 size() const { return max - min; }
    engine::Vec2 centre() const { return (min + max) * 0.5f; }
    bool Overlaps(const ScreenRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Inside(engine::Vec2 screen) const {
        return min.x >= 0.0f && min.y >= 0.0f && max.x <= screen.x && max.y <= screen.y;
    }
    std::string Describe() const {
        std::ostringstream text;
        text << "(" << min.x << ", " << min.y << ")-(" << max.x << ", " << max.y << ")";
        return text.str();
    }
};

// The first object below `root` (itself included) with that name, depth first.
inline engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name) {
    if (root.name() == name)
        return &root;
    for (engine::Transform* child : root.transform().children()) {
        if (engine::GameObject* found = FindBelow(child->gameObject(), name))
            return found;
    }
    return nullptr;
}

// An object by a path of names, each one found below the one before: "UpgradeCraftPanel/Window".
inline engine::GameObject* FindPath(const engine::Scene& scene, std::string_view path) {
    std::size_t slash = path.find('/');
    engine::GameObject* found = scene.FindByName(path.substr(0, slash));
    while (found && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        found = FindBelow(*found, path.substr(0, slash));
    }
    return found;
}

// Where a screen-space element lands, or nothing when it is missing or has no canvas.
inline std::optional<ScreenRect> OnScreen(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas)
        return std::nullopt;
    ScreenRect box{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
    for (const engine::Vec2& corner : rect->CanvasCorners()) {
        const std::optional<engine::Vec2> at = canvas->CanvasToScreen(corner);
        if (!at)
            return std::nullopt;
        box.min = glm::min(box.min, *at);
        box.max = glm::max(box.max, *at);
    }
    return box;
}

inline std::optional<ScreenRect> OnScreen(const engine::Scene& scene, std::string_view path) {
    const engine::GameObject* object = FindPath(scene, path);
    return object ? OnScreen(*object) : std::nullopt;
}

}  // namespace testing_support
