#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Scene;

// A part of the interface that game flow shows and hides by name ("Menu", "GameplayLayer", ...).
// Hidden means its object is inactive. A press on it (when it is a raycast target) is announced,
// so a full-screen node can serve as a touch area.
class InterfaceNode : public Component, public PointerDownHandler {
public:
    explicit InterfaceNode(std::string id) : id_(std::move(id)) {}

    const std::string& id() const { return id_; }
    void OnPointerDown(const PointerEventData& data) override;

    Event<InterfaceNode&> onPointerDown;

    // The first node with this id, shown or hidden; null when there is none.
    static InterfaceNode* Find(const Scene& scene, std::string_view id);
    // Both do nothing when no node has the id: a flow may name nodes a screen layout left out.
    static void Show(const Scene& scene, std::string_view id);
    static void Hide(const Scene& scene, std::string_view id);

private:
    std::string id_;
};

}  // namespace engine
