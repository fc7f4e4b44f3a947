/*
 * Gives the debug actions a money entry that adds a fixed sum through the MoneyManager, if there
 * is one.
 */
#include "game/economy/Cheats.h"

#include "engine/platform/DebugActions.h"
#include "game/economy/MoneyManager.h"

namespace game {

void Cheats::GiveMoney() {
    if (MoneyManager* money = MoneyManager::Instance)
        money->AddMoney(kGiveMoneyAmount, true, true);
}

void Cheats::Register(engine::DebugActions& actions) {
    actions.Register(kGiveMoneyAction, &Cheats::GiveMoney);
}

}  // namespace game
