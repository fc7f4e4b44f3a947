#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BuyButton;
class UpgradeData;

// One upgrade track in the upgrade tab: title, icon, level bar, the value now and next, and its buy
// control. Redraws on every change of the money account while it exists.
class UpgradeButton : public engine::Component {
public:
    static constexpr double kLevelBarSeconds = 0.1;

    void OnDisable() override;

    void SetData(UpgradeData& track);
    void UpdateVisual();
    // The buy control's action: buys the next level when the account holds its price.
    void ToggleBuy();
    void OnMoneyChangeListener(float amount);

    // The shown number for the level `offset` above the current one: the value itself, or for a
    // percentage track the gain of its time factor, 100 / v - 100 rounded up.
    std::string DisplayValue(int offset) const;

    UpgradeData* myUpgradeData = nullptr;  ///< content owns it
    engine::Event<> onBuy;                 ///< before each purchase

    engine::Handle<BuyButton> myBuyButton;
    engine::Handle<engine::Text> upgrade_textTitleRef;
    engine::Handle<engine::Text> upgrade_valuesPreviewsText;
    engine::Handle<engine::Image> upgrade_ImageIcon;
    engine::Handle<engine::Image> fillingBar;

private:
    void ListenToMoney(bool listen);

    engine::EventToken spentToken_ = 0;
    engine::EventToken addedToken_ = 0;
    engine::EventToken addedWithoutBonusToken_ = 0;
};

// General decimal form of a number: the shortest text that reads back as the same float ("3.4", "12").
std::string GeneralNumber(float value);

}  // namespace game
