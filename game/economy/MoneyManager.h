#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "game/core/WorldBehaviour.h"
#include "game/economy/MoneyData.h"
#include "game/persistence/SaveRecords.h"

namespace game {

// The money account of the current world. The balance (the money asset's Value) changes at once;
// the shown value follows it after every change the caller wants shown, after spending and when a
// world wakes, and lags only while coins are flying to the counter. Game-wide: it joins the world
// events when created and loads each world's balance when that world wakes.
class MoneyManager : public WorldBehaviour, public engine::InstanceSlot<MoneyManager> {
public:
    using MoneySaveData = game::MoneySaveData;

    explicit MoneyManager(MoneyData& money) : moneyData_(&money) {}

    void OnCreate() override;
    void OnDestroy() override;
    void WorldAwake(World& world) override;
    void WorldBegin(World&) override {}
    // From here until the next world wakes, the balance is the old world's: nothing can be spent.
    void WorldEnd(World&) override { betweenWorlds_ = true; }

    // Any value, negative ones too; the balance stops at the ends of the 32-bit range.
    void AddMoney(int value, bool isBonus = false, bool updateUI = true);
    bool HasMoney(float value) const;
    // Spends only when the balance holds `value`; with too little, nothing changes or is raised.
    // Between worlds (a world ended, the next not yet awake) nothing is spent either: the next
    // world's prices must not be paid with the last world's money.
    bool HasMoneyThenSpend(int value);

    // value / 100 rounded to the nearest integer (halves to even), times 100.
    static float RoundToHundred(float value);
    // value / 1000 in its shortest form, then "k": 1500 → "1.5k".
    static std::string ConvertToStringK(float value);

    MoneyData& moneyData() { return *moneyData_; }
    const MoneyData& moneyData() const { return *moneyData_; }
    int balance() const { return moneyData_->Value(); }
    // The record of the world that last woke; null before any did or without a save document.
    MoneySaveData* moneySaveData() const;

    engine::Event<float> onMoneyAddedWithoutBonus;  ///< every gain that is not a bonus
    engine::Event<float> onMoneyAdded;              ///< every gain
    engine::Event<float> onMoneySpent;              ///< every spending

private:
    // Sets the balance and mirrors it into the record; the record reaches the stored document
    // with the save manager's next forced save, never asked for here.
    void SetBalance(int amount);

    MoneyData* moneyData_;
    // The record is looked up again at each write rather than held: a new save document (a cleared
    // game) replaces every record, and a held address would dangle.
    int moneySaveDataWorld_ = -1;  ///< world index of the record; -1 before a world woke
    bool betweenWorlds_ = false;
};

}  // namespace game
