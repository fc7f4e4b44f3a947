#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/ExperienceManager.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIBehaviourBase;

// One row of the level-up popup: a building's icon and "Fireplace LEVEL 2".
class UILevelUpItem : public engine::Component {
public:
    void Refresh(const std::string& sprite, const std::string& text);

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nameText;
};

// The panel that announces a new level and lists what it unlocks, one row per building level;
// unlocks beyond its rows are not shown. Its claim control is what closes the level-up.
class UILevelUpPopup : public engine::Component {
public:
    static UILevelUpPopup* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    // The level is not displayed by the rows; the popup's title shows it when it has one.
    void Show(int currentLevel, const std::vector<ExperienceManager::ExperienceUnlockData>& unlocks);
    void Hide();
    bool IsShown() const;
    // The claim control's tap.
    void OnClick_Claim();

    engine::Handle<UIBehaviourBase> myUIBehaviourBase;
    std::vector<engine::Handle<UILevelUpItem>> items;   ///< in the order they are filled
    engine::Handle<engine::Text> levelText;             ///< optional "LEVEL 2" title
    engine::Handle<engine::RectTransform> claimButton;  ///< what the player taps to claim

    engine::Event<> OnClaim;
};

}  // namespace game
