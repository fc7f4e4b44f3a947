#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// A bouncing arrow over a place in the world that the tutorial points out (the axe, the tree).
class ArrowTutorial : public engine::Component {
public:
    static ArrowTutorial* Instance;
    static constexpr double kShowSeconds = 0.4;
    static constexpr double kMoveSeconds = 0.5;

    void OnCreate() override;
    void OnDestroy() override;

    void Display(bool animate);
    void Hide(bool animate);
    // Keeps the arrow's height; x and z from the position, at once or in half a second.
    void SetPosition(const engine::Vec3& position, bool lerp);
    bool IsShown() const;

    engine::Handle<engine::GameObject> pivotGO;  ///< the arrow itself
};

}  // namespace game
