/*
 * Pays out a map pick-up once it is collected: Collected marks it taken, gives the reward its type
 * selects, then shrinks it away. Resources go to the reserve if it is available and otherwise to a
 * villager, while money goes to the balance and is saved at once. The flying pieces, notes and
 * labels are feedback only; the amounts are handed over before they start.
 */
#include "game/map/Collectible.h"

#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Bills.h"
#include "game/economy/FeedbackManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/map/MapManager.h"
#include "game/persistence/SaveManager.h"

namespace game {

namespace {

constexpr int kMoneyNotes = 3;  ///< banknotes flying from a money pick-up to the counter

// Gives null when the world, its registry, the manager or the reserve is absent; GiveResource then
// turns to the villagers.
Reserve* ReserveFor(ResourceTypeEnum type) {
    const HeartholdWorldInstance* registry =
        World::Current ? World::Current->heartholdWorldInstance() : nullptr;
    const ReservesManager* reserves = registry ? registry->reservesManager() : nullptr;
    return reserves ? reserves->GetReserveByType(type) : nullptr;
}

}  // namespace

// Neither overload changes collectibleType, which alone decides what is paid: a collectible left
// at the default Money ignores the resource stored here.
void Collectible::SetReward(ResourceTypeEnum type, int count) {
    resourceTypeReward = type;
    resourceAmount = count;
}

void Collectible::SetReward(int money) {
    moneyReward = money;
}

void Collectible::Collected() {
    // Has to come before the reward, because GiveMoney saves as part of its work and a mark set
    // afterwards would miss that save.
    MarkTaken();
    switch (collectibleType) {
        case CollectibleType::Resource:
            GiveResource();
            break;
        case CollectibleType::Money:
            GiveMoney();
            break;
    }
    ShrinkAway();
}

void Collectible::GiveResource() {
    const engine::Vec3 label = transform().position() + engine::Vec3(0.0f, kLabelLift, 0.0f);
    FeedbackManager* feedback = FeedbackManager::Instance;
    if (Reserve* reserve = ReserveFor(resourceTypeReward); reserve && reserve->IsAvailable()) {
        // Availability is asked once and the whole amount then goes to the reserve; it is not
        // split with a villager.
        reserve->AddResourceInReserve(resourceTypeReward, resourceAmount);
        if (feedback) {
            feedback->ResourceItemHarvestFeedback(resourceTypeReward, resourceAmount, label);
            feedback->ResourceUnitDropping(resourceTypeReward, resourceAmount, transform().position(),
                                           reserve->transform());
        }
        return;
    }
    RewardVillagersPort* villagers = MapManager::Instance ? MapManager::Instance->villagers : nullptr;
    // This call hands the units over as well as finding the villager, so it must run even when
    // there is no feedback to show.
    engine::Transform* taker = villagers ? villagers->GiveToClosestVillager(
                                               resourceTypeReward, resourceAmount, transform().position())
                                         : nullptr;
    // With no villager to take them, the units are not delivered and the pick-up still closes.
    if (!taker || !feedback)
        return;
    feedback->ResourceItemHarvestFeedback(resourceTypeReward, resourceAmount, label);
    feedback->ResourceUnitOffloading(resourceTypeReward, resourceAmount, transform(), *taker);
}

void Collectible::GiveMoney() {
    if (MoneyManager* money = MoneyManager::Instance) {
        money->AddMoney(moneyReward, false, true);
        // The balance and the pick-up's mark reach the store in the same commit.
        SaveManager::Save(true);
    }
    // The burst and the flying notes do not depend on the sum: a reward of 50 or 500 sends the
    // same three notes.
    if (Bills* bills = Bills::Instance)
        bills->MoneyBurst(transform().position());
    if (FeedbackManager* feedback = FeedbackManager::Instance)
        feedback->MoneyFlyingToCounter(kMoneyNotes,
                                       transform().position() + engine::Vec3(0.0f, kLabelLift, 0.0f));
}

}  // namespace game
