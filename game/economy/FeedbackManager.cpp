/*
 * Takes labels, resource pieces and banknotes out of the shared pools and sets each one off on its
 * own animation, without tracking it afterwards. The three unit effects go through SpawnUnits and
 * differ only in the animation they start, while banknotes first need the money counter's icon as
 * a target. Every effect is dropped whole when its pool is missing or the scene is
 * fast-forwarding. Rotations, pieces and notes draw from the one random source kept here.
 */
#include "game/economy/FeedbackManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ItemObject.h"
#include "game/economy/ItemUISetter.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/PoolReference.h"
#include "game/economy/ResourceUnit.h"
#include "game/economy/SimpleFeedback.h"
#include "game/economy/UIIconAnimator.h"

namespace game {

void FeedbackManager::OnCreate() {
    ClaimInstance();
}

void FeedbackManager::OnDestroy() {
    ReleaseInstance();
}

// Takes three draws from the shared source, so adding or removing a call shifts what every later
// effect draws.
engine::Quat FeedbackManager::RandomRotation() {
    return engine::EulerDegrees(
        engine::Vec3(random_.Range(0.0f, 360.0f), random_.Range(0.0f, 360.0f), random_.Range(0.0f, 360.0f)));
}

void FeedbackManager::ResourceItemHarvestFeedback(ResourceTypeEnum type, int amount, const engine::Vec3& at) {
    PoolReference* pools = PoolReference::Instance;
    if (!pools || !pools->resourceItemPool || scene().fastForwarding())
        return;
    engine::GameObject& label = pools->resourceItemPool->Get(at, transform().rotation());
    if (auto* setter = label.GetComponent<ResourceItemGainFeedbackSetter>()) {
        setter->SetIcon(type);
        setter->Animate(*pools->resourceItemPool, std::to_string(amount));
    }
}

template <class Animate>
void FeedbackManager::SpawnUnits(ResourceTypeEnum type, int count, const engine::Vec3& at, Animate animate) {
    PoolReference* pools = PoolReference::Instance;
    engine::GameObjectPool* pool = pools ? pools->UnitPool(type) : nullptr;
    if (!pool || scene().fastForwarding())
        return;
    // The count is an amount of resource and may be far larger than what is worth drawing: 35
    // gives 20 pieces, while zero or a negative count gives none.
    const int pieces = std::clamp(count, 0, kMaxUnits);
    for (int i = 0; i < pieces; ++i) {
        if (auto* unit = pool->Get(at, RandomRotation()).GetComponent<ResourceUnit>()) {
            // Set before the animation starts, so that it can already draw from this source. The
            // piece holds a plain pointer into this manager, which therefore has to outlive its
            // use.
            unit->random = &random_;
            animate(*unit);
        }
    }
}

void FeedbackManager::ResourceUnitHarvestFeedback(ResourceTypeEnum type, int amount,
                                                  engine::Transform& hitFrom, const engine::Vec3& at) {
    // Capturing by reference is enough here and in the two methods below, because SpawnUnits calls
    // the lambda before it returns and does not store it.
    SpawnUnits(type, amount, at, [&hitFrom](ResourceUnit& unit) { unit.HarvestBurst(hitFrom); });
}

void FeedbackManager::ResourceUnitOffloading(ResourceTypeEnum type, int count, engine::Transform& from,
                                             engine::Transform& to) {
    SpawnUnits(type, count, from.position(),
               [&from, &to](ResourceUnit& unit) { unit.OffloadAnimation(from, to); });
}

void FeedbackManager::ResourceUnitDropping(ResourceTypeEnum type, int count, const engine::Vec3& from,
                                           engine::Transform& to) {
    SpawnUnits(type, count, from, [&to](ResourceUnit& unit) { unit.DropAndGive(to); });
}

namespace {

// Any link of the chain may be absent, and the first null one makes the result null. It is looked
// up for each event rather than kept, since the registered counter can be destroyed.
UIIconAnimator* MoneyCounterIcon() {
    MoneyManager* money = MoneyManager::Instance;
    const ItemUISetter* counter = money ? money->moneyData().ItemUISetter() : nullptr;
    engine::RectTransform* icon = counter ? counter->iconRect.get() : nullptr;
    return icon ? icon->GetComponent<UIIconAnimator>() : nullptr;
}

}  // namespace

void FeedbackManager::MoneyFlyingToCounter(int count, const engine::Vec3& from) {
    PoolReference* pools = PoolReference::Instance;
    UIIconAnimator* icon = MoneyCounterIcon();
    // Checked before the loop, so that no note leaves the pool without an icon to fly to.
    if (!pools || !pools->billsPool || !icon || scene().fastForwarding())
        return;
    const int notes = std::clamp(count, 0, kMaxUnits);
    for (int i = 0; i < notes; ++i) {
        engine::GameObject& note = pools->billsPool->Get(from, RandomRotation());
        if (auto* item = note.GetComponent<ItemObject>()) {
            item->random = &random_;
            // No end action, a landing at the starting height, and the note's own layer kept; the
            // final true makes each note punch the icon even while an earlier punch is running.
            item->MoveTo(*icon, nullptr, ItemObject::ExplosionRadius, ItemObject::ExplosionPower,
                         ItemObject::ExplosionDuration, 0.0f, note.layer(), true);
        } else {
            // A note normally returns to the pool when its ItemObject arrives; one without that
            // component would never come back, so it is returned at once.
            pools->billsPool->Release(note);
        }
    }
}

}  // namespace game
