/*
 * Moves the balance through SetBalance, which writes the asset and the current world's record
 * together, and then raises the events and updates the shown value. WorldAwake chooses the record
 * and loads from it, so later changes go to the world that last woke.
 */
#include "game/economy/MoneyManager.h"

#include <charconv>
#include <cmath>

#include "game/core/World.h"
#include "game/economy/ClampedCount.h"
#include "game/persistence/SaveManager.h"

namespace game {

void MoneyManager::OnCreate() {
    // A second account would answer the same events with the same asset: it stays out of them.
    if (!ClaimInstance())
        return;
    WorldBehaviour::OnCreate();
}

void MoneyManager::OnDestroy() {
    WorldBehaviour::OnDestroy();
    ReleaseInstance();
}

void MoneyManager::WorldAwake(World& world) {
    if (!SaveManager::saveContainer())
        return;
    moneySaveDataWorld_ = world.Index();
    betweenWorlds_ = false;
    const int stored = SaveManager::GetMoneySaveData(moneySaveDataWorld_).MoneyAmount;
    // Written straight to the asset, because the record already holds this amount. The shown value
    // jumps along with it, so nothing of the last world's lag remains.
    moneyData_->SetValue(stored);
    moneyData_->SetVisualValue(static_cast<float>(stored));
}

MoneyManager::MoneySaveData* MoneyManager::moneySaveData() const {
    if (moneySaveDataWorld_ < 0 || !SaveManager::saveContainer())
        return nullptr;
    return &SaveManager::GetMoneySaveData(moneySaveDataWorld_);
}

void MoneyManager::SetBalance(int amount) {
    moneyData_->SetValue(amount);
    if (MoneySaveData* record = moneySaveData())
        record->MoneyAmount = amount;
}

void MoneyManager::AddMoney(int value, bool isBonus, bool updateUI) {
    // Changed before the events, so listeners read the new balance. They receive the requested
    // value even when the balance stopped at a range limit.
    SetBalance(AddClamped(balance(), value));
    onMoneyAdded.Invoke(static_cast<float>(value));
    if (!isBonus)
        onMoneyAddedWithoutBonus.Invoke(static_cast<float>(value));
    if (updateUI)
        moneyData_->SetVisualValue(static_cast<float>(balance()));
}

bool MoneyManager::HasMoney(float value) const {
    // In double: a float cannot hold every balance above 2^24 exactly.
    return static_cast<double>(value) <= static_cast<double>(balance());
}

bool MoneyManager::HasMoneyThenSpend(int value) {
    if (betweenWorlds_ || balance() < value)
        return false;
    // Widened before negating, since the lowest 32-bit integer has no positive counterpart in 32
    // bits.
    SetBalance(AddClamped(balance(), -std::int64_t{value}));
    moneyData_->SetVisualValue(static_cast<float>(balance()));
    onMoneySpent.Invoke(static_cast<float>(value));
    return true;
}

// For example, 250 gives 2.5, then 2, so 200, while 350 gives 3.5, then 4, so 400.
float MoneyManager::RoundToHundred(float value) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return std::nearbyint(value / 100.0f) * 100.0f;
}

std::string MoneyManager::ConvertToStringK(float value) {
    char text[64];
    // Writes no terminating zero, so the string is built from the start and the returned end.
    const auto written = std::to_chars(text, text + sizeof text, value / 1000.0f, std::chars_format::fixed);
    return std::string(text, written.ptr) + "k";
}

}  // namespace game
