#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/economy/ResourceNeedSet.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

// A building's card: name, icon, "Level 2/4" and what its next level costs against the reserves,
// with one control: build while it does not exist yet, upgrade once it does. The control works
// only while the reserves hold the whole price.
class EntityUpgradeView : public engine::Component {
public:
    struct CostView {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::Text> text;
        engine::Handle<engine::CanvasGroup> group;  ///< half see-through while the reserve is short
    };

    // currentLevel below 0: the building does not exist yet.
    void Initialize(int currentLevel, int levelCount, const ResourceNeedSet::NeedData& nextLevelCosts,
                    const std::string& name, const std::string& icon, std::function<void()> action);

    engine::Handle<engine::Text> headerText;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> levelText;
    std::vector<CostView> costViews;  ///< one per cost unit, in order
    engine::Handle<engine::Button> buildControl;
    engine::Handle<engine::Button> upgradeControl;

private:
    void Run() const;

    std::function<void()> action_;
    engine::Handle<engine::Button> listened_;
    engine::EventToken token_ = 0;
};

}  // namespace game
