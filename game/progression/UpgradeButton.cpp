/*
 * Draws one upgrade track and carries out its purchase. SetData has to come first: it subscribes
 * to the three money events, binds the track and loads its level. After that, a money event or a
 * purchase redraws the row and has the tab's badge recounted, until OnDisable drops the
 * subscriptions.
 */
#include "game/progression/UpgradeButton.h"

#include <charconv>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyManager.h"
#include "game/progression/BuyButton.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/progression/UpgradeData.h"

namespace game {

std::string GeneralNumber(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is built from the two pointers.
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

void UpgradeButton::OnDisable() {
    ListenToMoney(false);
}

void UpgradeButton::ListenToMoney(bool listen) {
    MoneyManager* money = MoneyManager::Instance;
    if (!money)
        return;
    // Old subscriptions go first, so calling SetData again does not leave two listeners on one
    // event.
    money->onMoneySpent.Unsubscribe(spentToken_);
    money->onMoneyAdded.Unsubscribe(addedToken_);
    money->onMoneyAddedWithoutBonus.Unsubscribe(addedWithoutBonusToken_);
    spentToken_ = addedToken_ = addedWithoutBonusToken_ = 0;
    if (!listen)
        return;
    // Holds a plain this, so the subscriptions must not outlive the button.
    auto listener = [this](float amount) { OnMoneyChangeListener(amount); };
    spentToken_ = money->onMoneySpent.Subscribe(listener);
    addedToken_ = money->onMoneyAdded.Subscribe(listener);
    addedWithoutBonusToken_ = money->onMoneyAddedWithoutBonus.Subscribe(listener);
}

void UpgradeButton::SetData(UpgradeData& track) {
    ListenToMoney(true);
    myUpgradeData = &track;
    track.Init();
    UpdateVisual();
}

// Needs a bound track. GetValueByLevel clamps, so an offset past the top yields the top value.
std::string UpgradeButton::DisplayValue(int offset) const {
    const float value = myUpgradeData->GetValueByLevel(myUpgradeData->GetLevel() + offset);
    if (!myUpgradeData->IsPercentage())
        return GeneralNumber(value);
    // A time factor of 0.75 gives 133.33 - 100, shown as 34. FromJson admits only factors above 0
    // here, which keeps the division valid.
    return GeneralNumber(std::ceil(100.0f / value - 100.0f));
}

void UpgradeButton::UpdateVisual() {
    UpgradeData* track = myUpgradeData;
    if (!track)
        return;
    if (engine::Text* title = upgrade_textTitleRef.get())
        title->SetText(track->publicNameTitle);
    if (engine::Image* icon = upgrade_ImageIcon.get())
        icon->sprite = track->upgrade_iconSprite;
    if (engine::Image* bar = fillingBar.get()) {
        const engine::Handle<engine::Image> target(bar);
        // Redraws can come in quick succession; the new tween takes over from the current fill
        // instead of competing with the old one.
        scene().tweens().Kill(*bar);
        scene().tweens().To<float>(
            bar->fillAmount, track->GetPercentCompletion(), kLevelBarSeconds,
            [target](const float& fill) {
                if (target)
                    target->fillAmount = fill;
            },
            bar);
    }
    const std::string now = DisplayValue(0) + track->ValueSuffix();
    engine::Text* preview = upgrade_valuesPreviewsText.get();
    BuyButton* buy = myBuyButton.get();
    if (track->isMaxed()) {
        if (buy)
            buy->SetMaxed();
        if (preview)
            preview->SetText(now + track->PreviewSuffixText());
        return;
    }
    // With 3 now, 4 next and the suffix "%", this begins "3% -> 4%".
    if (preview)
        preview->SetText(now + " -> " + DisplayValue(1) + track->ValueSuffix() + track->PreviewSuffixText());
    if (buy)
        buy->SetPrice(track->CurrentPrice());
}

void UpgradeButton::ToggleBuy() {
    UpgradeData* track = myUpgradeData;
    const MoneyManager* money = MoneyManager::Instance;
    if (!track || !money || !money->HasMoney(static_cast<float>(track->CurrentPrice())))
        return;
    if (track->isMaxed())
        return;
    // Fires after the money and top-level tests but before Buy, so listeners still see the old
    // level.
    onBuy.Invoke();
    track->Buy();
    // Buy spends before it raises the level, so a redraw caused by the spending would still show
    // the old level.
    UpdateVisual();
    if (UIUpgradeCraftTab* tab = UIUpgradeCraftTab::Instance)
        tab->UpdateVisual();
}

void UpgradeButton::OnMoneyChangeListener(float) {
    UpdateVisual();
    if (UIUpgradeCraftTab* tab = UIUpgradeCraftTab::Instance)
        tab->UpdateVisual();
}

}  // namespace game
