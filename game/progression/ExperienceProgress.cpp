/*
 * Takes the current world's XP from reward to stored record. WorldAwake loads the record into
 * ExperienceManager, which then works on record_ in place, and claimed missions and completed
 * buildings feed GrantXP. At the threshold the popup opens; its claim sets claimed_ and releases
 * the manager's wait sequence, whose completion event brings RaiseLevel to raise the level and
 * carry the surplus over. recordWorldIndex_ is -1 while no world is active, which stops grants and
 * writes.
 */
#include "game/progression/ExperienceProgress.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/json/JsonRead.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/World.h"
#include "game/persistence/GameAction.h"
#include "game/progression/MissionManager.h"
#include "game/progression/UILevelUpPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIProgressBar.h"

namespace game {

ExperienceProgress* ExperienceProgress::Instance = nullptr;

// Level n uses entry n - 1, and levels past the end of the list keep earning the last entry. With
// entries 5, 10 and 20, level 2 gives 10 and level 7 gives 20; a level below 1 gives 0.
int WorldExperience::ConstructionXP(int newLevel) const {
    if (constructionXP.empty() || newLevel < 1)
        return 0;
    const auto entry = std::min(static_cast<std::size_t>(newLevel - 1), constructionXP.size() - 1);
    return constructionXP[entry];
}

std::string ExperienceProgress::DataKey(int worldIndex) {
    return "WORLD_" + std::to_string(worldIndex) + "_EXPERIENCE_DATA";
}

void ExperienceProgress::OnCreate() {
    // The first component created stays the Instance; a later one returns before the base set-up
    // and the subscription.
    if (Instance)
        return;
    Instance = this;
    WorldBehaviour::OnCreate();
    // A manager assigned beforehand takes precedence over the one on the same object.
    if (ExperienceManager* manager = GetComponent<ExperienceManager>(); manager && !experienceManager)
        experienceManager = engine::Handle<ExperienceManager>(*manager);
    if (ExperienceManager* manager = experienceManager.get())
        completedToken_ = manager->OnLevelUpCompleted.Subscribe([this] { RaiseLevel(); });
}

// The mission chain and the popup are made after this component.
void ExperienceProgress::OnFirstTick() {
    if (MissionManager* missions = MissionManager::Instance) {
        missionToken_ = missions->OnMissionRewardClaimed.Subscribe([missions, this](int index) {
            if (const MissionData* mission = missions->GetCurrentMissionData(index))
                GrantXP(mission->RewardXP());
        });
    }
    if (!levelUpPopup && UILevelUpPopup::Instance)
        levelUpPopup = engine::Handle<UILevelUpPopup>(*UILevelUpPopup::Instance);
    if (UILevelUpPopup* popup = levelUpPopup.get())
        claimToken_ = popup->OnClaim.Subscribe([this] { ClaimLevelUp(); });
}

void ExperienceProgress::OnDestroy() {
    if (ExperienceManager* manager = experienceManager.get())
        manager->OnLevelUpCompleted.Unsubscribe(completedToken_);
    if (MissionManager* missions = MissionManager::Instance)
        missions->OnMissionRewardClaimed.Unsubscribe(missionToken_);
    if (UILevelUpPopup* popup = levelUpPopup.get())
        popup->OnClaim.Unsubscribe(claimToken_);
    if (BuildingManager* buildings = buildings_.get())
        buildings->OnBuildingCompleted.Unsubscribe(buildingToken_);
    WorldBehaviour::OnDestroy();
    if (Instance == this)
        Instance = nullptr;
}

const WorldExperience* ExperienceProgress::CurrentWorld() const {
    if (recordWorldIndex_ < 0 || recordWorldIndex_ >= static_cast<int>(worlds.size()))
        return nullptr;
    return &worlds[static_cast<std::size_t>(recordWorldIndex_)];
}

void ExperienceProgress::WorldAwake(World& world) {
    ExperienceManager* manager = experienceManager.get();
    // Set before CurrentWorld is called, because that looks the world up by this index; it goes
    // back to -1 when the world has no levels to work with.
    recordWorldIndex_ = world.Index();
    const WorldExperience* levels = CurrentWorld();
    if (!manager || !levels || levels->levels.empty()) {
        recordWorldIndex_ = -1;
        return;
    }
    // Must precede ReadRecord, which clamps the stored level to the size of this list. The check
    // above ensures it has at least one entry.
    manager->levels = levels->levels;
    ReadRecord(world.Index());
    // Drops a claim left from the previous world, so that it cannot raise a level in this one.
    claimed_ = false;
    manager->LoadData(record_);
    // Stores the record even when nothing was earned, so defaults and clamped values replace what
    // the store held.
    WriteRecord();
    RefreshBar();

    if (BuildingManager* buildings = BuildingManager::Current()) {
        buildings_ = engine::Handle<BuildingManager>(*buildings);
        buildingToken_ =
            buildings->OnBuildingCompleted.Subscribe([this](BuildingElementTypeEnum, int, int level) {
                if (const WorldExperience* current = CurrentWorld())
                    GrantXP(current->ConstructionXP(level));
            });
    }
    // A record saved with its threshold already reached gets its popup again here, since no new
    // grant would be needed to earn it.
    ShowLevelUpIfDue();
}

void ExperienceProgress::WorldEnd(World&) {
    // Without this, the handler would stay on the old world's buildings while the next WorldAwake
    // overwrites the token needed to remove it.
    if (BuildingManager* buildings = buildings_.get())
        buildings->OnBuildingCompleted.Unsubscribe(buildingToken_);
    buildings_.Reset();
    if (UILevelUpPopup* popup = levelUpPopup.get())
        popup->Hide();
    recordWorldIndex_ = -1;
}

void ExperienceProgress::GrantXP(int amount) {
    ExperienceManager* manager = experienceManager.get();
    if (!manager || !manager->HasData() || recordWorldIndex_ < 0 || amount <= 0)
        return;
    // At the top level XP still accumulates but starts no wait. RefreshBar then restores the bar's
    // max-level look after AddXp has set a plain count.
    if (manager->IsMaxLevel()) {
        manager->AddXp(amount);
        WriteRecord();
        RefreshBar();
        return;
    }
    // Read before DropXP sets the flag anew, so that the popup is requested only by the grant that
    // first reaches the threshold.
    const bool alreadyWaiting = manager->IsWaitingLevelUpClose();
    // Comes before AddXp because DropXP adds the amount to the held XP for its test. In the other
    // order, 50 XP plus a grant of 30 would be tested as 110 and pass a threshold of 100.
    manager->DropXP(nullptr, amount);
    manager->AddXp(amount);
    WriteRecord();
    if (manager->IsWaitingLevelUpClose() && !alreadyWaiting)
        ShowLevelUpIfDue();
}

void ExperienceProgress::ShowLevelUpIfDue() {
    ExperienceManager* manager = experienceManager.get();
    UILevelUpPopup* popup = levelUpPopup.get();
    if (!manager || !manager->HasData() || manager->IsMaxLevel() || manager->XpLeftBeforeLevelUp() > 0)
        return;
    // A grant of 0 adds nothing; it only raises the waiting flag and starts the sequence that a
    // claim will end. This happens even without a popup.
    if (!manager->IsWaitingLevelUpClose())
        manager->DropXP(nullptr, 0);
    if (!popup || popup->IsShown())
        return;
    const int next = manager->CurrentLevel() + 1;
    const WorldExperience* world = CurrentWorld();
    // Static, so the reference below stays valid when the world has no unlock list for the next
    // level. Entry next - 1 belongs to level next: reaching level 3 reads entry 2.
    static const std::vector<ExperienceManager::ExperienceUnlockData> kNone;
    const auto& unlocks = world && next - 1 < static_cast<int>(world->unlocks.size())
                              ? world->unlocks[static_cast<std::size_t>(next - 1)]
                              : kNone;
    popup->Show(next, unlocks);
}

void ExperienceProgress::ClaimLevelUp() {
    ExperienceManager* manager = experienceManager.get();
    if (!manager || !manager->IsWaitingLevelUpClose())
        return;
    // Set before the wait is released, because RaiseLevel ignores a completed sequence unless this
    // is already true.
    claimed_ = true;
    manager->ClaimButtonClick();
}

// Every wait sequence ends in this; only one that follows a claim raises the level.
void ExperienceProgress::RaiseLevel() {
    ExperienceManager* manager = experienceManager.get();
    if (!claimed_ || !manager || !manager->HasData())
        return;
    // Consumed at once, so one claim raises at most one level even when several wait sequences
    // finish after it.
    claimed_ = false;
    if (manager->IsMaxLevel() || manager->XpLeftBeforeLevelUp() > 0)
        return;
    // Stays in scope until the function returns, so it spans the XP change, the level change and
    // the record write.
    GameAction action(scene());
    // Taken while the old level still sets the threshold: 130 XP against 100 carries 30 into the
    // next level.
    const int carried = manager->CurrentXP() - manager->Threshold();
    manager->CurrentXP(carried);
    manager->CurrentLevel(manager->CurrentLevel() + 1);
    WriteRecord();
    RefreshBar();
    // The carried XP may already reach the next threshold, in which case the following level-up is
    // offered straight away and needs its own claim.
    ShowLevelUpIfDue();
}

void ExperienceProgress::RefreshBar() const {
    const ExperienceManager* manager = experienceManager.get();
    UIProgressBar* bar = manager ? manager->levelBar.get() : nullptr;
    if (!bar && UIManager::Instance)
        bar = UIManager::Instance->ProgressBar();
    if (!bar || !manager || !manager->HasData())
        return;
    bar->SetLevel(manager->CurrentLevel());
    if (manager->IsMaxLevel()) {
        bar->SetMaxLevel();
        return;
    }
    // The bar's maximum is kept at 1 or more even for a threshold of 0, and XP beyond the
    // threshold shows as a full bar.
    bar->SetMaxCount(std::max(1, manager->Threshold()));
    bar->SetCurrentCount(std::min(manager->CurrentXP(), manager->Threshold()));
}

// --- the stored record ---------------------------------------------------------------------------

void ExperienceProgress::ReadRecord(int worldIndex) {
    // Starts from level 1 with 0 XP, which stands whenever the function returns early.
    record_ = ExperienceManager::ExperienceData{};
    record_.worldIndex = worldIndex;
    const engine::Prefs* store = scene().prefs();
    const std::string key = DataKey(worldIndex);
    if (!store || !store->HasKey(key))
        return;
    // With the last argument false, malformed text yields a discarded value instead of an
    // exception, and is handled below as an unreadable record.
    const nlohmann::json json = nlohmann::json::parse(store->GetString(key), nullptr, false);
    const nlohmann::json* xp = engine::FindKey(json, "currentXP");
    const nlohmann::json* level = engine::FindKey(json, "currentLevel");
    const std::optional<int> storedXP = xp ? engine::JsonAs<int>(*xp) : std::nullopt;
    const std::optional<int> storedLevel = level ? engine::JsonAs<int>(*level) : std::nullopt;
    // Both values are needed; if one is absent or not an int, neither is used, so XP is not paired
    // with a level it was not stored with.
    if (!storedXP || !storedLevel) {
        std::fprintf(stderr,
                     "hearthold: the experience record %s cannot be read; world %d's level starts afresh\n",
                     key.c_str(), worldIndex + 1);
        return;
    }
    const int maxLevel = static_cast<int>(experienceManager->levels.size());
    // With 6 levels, a stored level 9 with -5 XP becomes level 6 with 0 XP, and the difference is
    // reported below.
    record_.currentLevel = std::clamp(*storedLevel, 1, maxLevel);
    record_.currentXP = std::max(0, *storedXP);
    if (record_.currentLevel != *storedLevel || record_.currentXP != *storedXP) {
        std::fprintf(
            stderr,
            "hearthold: the experience record %s holds level %d with %d XP; kept to level %d with %d XP\n",
            key.c_str(), *storedLevel, *storedXP, record_.currentLevel, record_.currentXP);
    }
}

void ExperienceProgress::WriteRecord() const {
    engine::Prefs* store = scene().prefs();
    if (!store || recordWorldIndex_ < 0)
        return;
    const nlohmann::json json = {{"worldIndex", record_.worldIndex},
                                 {"currentXP", record_.currentXP},
                                 {"currentLevel", record_.currentLevel}};
    store->SetString(DataKey(recordWorldIndex_), json.dump());
}

}  // namespace game
