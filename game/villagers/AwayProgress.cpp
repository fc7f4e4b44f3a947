/*
 * Makes up for time the game was closed or paused by fast-forwarding the scene. The absence is
 * measured in OnCreate from the saved date, or in OnApplicationPause on return, and goes to
 * CatchUp, which requests the run. Settled tells the run when the village has gone quiet; Finish
 * then works out the gain, has Estimate fill in when real time ran out, saves and reports.
 * catchingUp_ admits one run at a time, and running_ carries its report between these steps.
 */
#include "game/villagers/AwayProgress.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/LoadingManager.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/GameWindowDirectory.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/StudioAnalytics.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagersManager.h"

namespace game {

namespace {

// The enum values double as indexes into the two-element arrays below, so Wood and Stone must be 0
// and 1, in either order.
constexpr std::array<ResourceTypeEnum, 2> kResources{ResourceTypeEnum::Wood, ResourceTypeEnum::Stone};

// A village without villagers counts as standing once its map is generated, since all_of is true
// for an empty list.
bool VillageStands() {
    const MapManager* map = MapManager::Instance;
    const VillagersManager* villagers = VillagersManager::Current();
    if (!map || !map->generationCompleted() || !villagers)
        return false;
    const std::vector<Villager*> all = villagers->Villagers();
    return std::all_of(all.begin(), all.end(),
                       [](const Villager* villager) { return villager->IsInitialized(); });
}

const ReservesManager* CurrentReserves() {
    const World* world = World::Current;
    const HeartholdWorldInstance* instance = world ? world->heartholdWorldInstance() : nullptr;
    return instance ? instance->reservesManager() : nullptr;
}

// Wood and Stone in the reserves and in the villagers' hands.
std::array<int, 2> Held() {
    std::array<int, 2> held{};
    const ReservesManager* reserves = CurrentReserves();
    const VillagersManager* villagers = VillagersManager::Current();
    for (const ResourceTypeEnum type : kResources) {
        const std::size_t slot = static_cast<std::size_t>(type);
        if (const Reserve* reserve = reserves ? reserves->GetReserveByType(type) : nullptr)
            held[slot] += reserve->GetResourceCount();
        if (!villagers)
            continue;
        for (const Villager* villager : villagers->Villagers()) {
            if (const ResourceDataInventorySO* inventory = villager->GetResourceInventoryData(type))
                held[slot] += inventory->GetInventoryCount();
        }
    }
    return held;
}

bool AnyoneWalks() {
    const VillagersManager* villagers = VillagersManager::Current();
    if (!villagers)
        return false;
    const std::vector<Villager*> all = villagers->Villagers();
    // IsMoving is true while a villager practically stands.
    return !std::all_of(all.begin(), all.end(),
                        [](const Villager* villager) { return villager->IsMoving(); });
}

}  // namespace

void AwayProgress::OnCreate() {
    WorldBehaviour::OnCreate();
    const SaveContainer* container = SaveManager::saveContainer();
    if (!container || container->isFirstLaunch)
        return;
    // Measured now and kept, so neither the wait for the village nor a save made meanwhile changes
    // the length of the absence.
    awayAtStart_ = SecondsBetween(container->progression.savedDateTime, scene().wallClock().Now());
    if (*awayAtStart_ > 0.0) {
        if (engine::LoadingManager* loading = engine::LoadingManager::Instance) {
            // Held until the catch-up has finished or been given up; coverHeld_ pairs this with
            // one release.
            loading->HoldCover();
            coverHeld_ = true;
        }
    }
}

void AwayProgress::OnDestroy() {
    ReleaseCover();
    action_.reset();
    WorldBehaviour::OnDestroy();
}

void AwayProgress::ReleaseCover() {
    // Finish, the waiting routine and OnDestroy can each get here, so a second call must do
    // nothing.
    if (!coverHeld_)
        return;
    coverHeld_ = false;
    if (engine::LoadingManager* loading = engine::LoadingManager::Instance)
        loading->ReleaseCover();
}

void AwayProgress::WorldBegin(World&) {
    if (!awayAtStart_)
        return;
    StartRoutine(CatchUpOnceTheVillageStands());
}

engine::Routine AwayProgress::CatchUpOnceTheVillageStands() {
    const double giveUpAt = clock().time() + kLongestWaitForTheVillage;
    co_await engine::Until([this, giveUpAt] { return VillageStands() || clock().time() >= giveUpAt; });
    const double away = awayAtStart_.value_or(0.0);
    awayAtStart_.reset();
    // The wait also ends at the time limit, so the village is asked again. If it still does not
    // stand, this absence is dropped, as awayAtStart_ is already cleared.
    if (VillageStands())
        CatchUp(away);
    // CatchUp may have declined, for instance at zero seconds; a run under way keeps the cover
    // until Finish.
    if (!catchingUp_)
        ReleaseCover();
}

void AwayProgress::OnApplicationPause(bool paused) {
    const TimePoint now = scene().wallClock().Now();
    if (paused) {
        pausedAt_ = now;
        return;
    }
    if (!pausedAt_)
        return;
    const double away = SecondsBetween(*pausedAt_, now);
    pausedAt_.reset();
    if (away > kShortestAbsence && World::Current && VillageStands())
        CatchUp(away);
}

double AwayProgress::SecondsBetween(TimePoint saved, TimePoint now) {
    // A wall clock set back between the two moments gives zero and not a negative absence.
    return std::max(std::chrono::duration<double>(now - saved).count(), 0.0);
}

void AwayProgress::CatchUp(double secondsAway) {
    if (catchingUp_)
        return;
    AwayReport report;
    report.secondsAway = std::max(secondsAway, 0.0);
    report.secondsCounted = std::min(report.secondsAway, kCapSeconds);
    report.capped = report.secondsAway > kCapSeconds;
    if (report.secondsCounted <= 0.0 || !VillagersManager::Current())
        return;
    running_ = report;
    catchingUp_ = true;
    // One action: every count the absence changes and the document dated now reach the store
    // together, so a kill before it ends pays this absence again once, and never twice after.
    action_.emplace(scene());
    heldAtStart_ = Held();
    heldTotal_ = heldAtStart_[0] + heldAtStart_[1];
    lastChangeAt_ = clock().time();

    // The run is bounded three ways: by the counted seconds of game time, by wallBudgetSeconds of
    // real time, and by Settled.
    engine::FastForwardRequest request;
    request.step = kStep;
    request.longest = engine::ToMicros(report.secondsCounted);
    request.wallSeconds = wallBudgetSeconds;
    request.done = [this] { return Settled(); };
    scene().RequestFastForward(std::move(request),
                               [this](const engine::FastForwardResult& result) { Finish(result); });
}

bool AwayProgress::Settled() {
    const std::array<int, 2> held = Held();
    const long long total = held[0] + held[1];
    const double now = clock().time();
    // A change up or down restarts the quiet period. The sum covers both hands and reserves, so a
    // handover between them does not count as a change.
    if (total != heldTotal_) {
        heldTotal_ = total;
        lastChangeAt_ = now;
        return false;
    }
    const double quiet = now - lastChangeAt_;
    // Either the counts have been quiet for kQuietSeconds with everyone standing, or they have
    // been quiet for kStuckSeconds even though someone still walks, so an endless walk cannot use
    // up the whole run.
    return (quiet >= kQuietSeconds && !AnyoneWalks()) || quiet >= kStuckSeconds;
}

void AwayProgress::Finish(const engine::FastForwardResult& result) {
    AwayReport report = running_;
    report.secondsPlayed = engine::ToSeconds(result.ran);
    report.settled = result.done;
    const std::array<int, 2> held = Held();
    // Clamped at zero: if spending takes a count from 50 down to 30 during the run, the gain is 0
    // and not -20.
    for (std::size_t slot = 0; slot < held.size(); ++slot)
        report.gathered[slot] = std::max(held[slot] - heldAtStart_[slot], 0);
    // Estimate reads and extends running_, so the report is stored before that call and read back
    // after it.
    running_ = report;
    if (result.outOfTime)
        Estimate(report.secondsCounted - report.secondsPlayed);
    report = running_;

    // Saved while the action is still open, so that the save belongs to it; resetting action_
    // first would split the two.
    SaveManager::Save(false);
    action_.reset();
    catchingUp_ = false;
    ReleaseCover();
    lastReport_ = report;
    if (StudioAnalytics* analytics = StudioAnalytics::Instance)
        analytics->TrackAwayProgress(report.secondsAway, report.secondsCounted);
    // Only the window waits for this minimum; a shorter absence found at start is still caught up.
    if (report.secondsAway >= kShortestAbsence) {
        if (GameWindowDirectory* windows = GameWindowDirectory::Instance)
            windows->OpenWelcomeBackWindow(report.secondsAway, report.capped, report.gathered[0],
                                           report.gathered[1]);
    }
}

// Extends the gain at the rate seen in the simulated part. With 50 Wood in 100 seconds played and
// 300 seconds left, the rate is 0.5 and 150 are wanted. If the reserve has room for 120, that is
// the limit, and the objects in reach may yield less still.
void AwayProgress::Estimate(double seconds) {
    const ReservesManager* reserves = CurrentReserves();
    const MapManager* map = MapManager::Instance;
    if (seconds <= 0.0 || running_.secondsPlayed <= 0.0 || !reserves || !map)
        return;
    std::vector<HarvestableObject*> inReach;
    for (HarvestableObject* object : scene().FindAll<HarvestableObject>()) {
        if (object->CurrentAmount() > 0 && map->InFireRadius(object->transform().position()))
            inReach.push_back(object);
    }
    // The innermost first, as villagers take them.
    const engine::Vec3 centre = map->transform().position();
    std::stable_sort(inReach.begin(), inReach.end(), [&centre](const auto* a, const auto* b) {
        return glm::length(a->transform().position() - centre) <
               glm::length(b->transform().position() - centre);
    });
    for (const ResourceTypeEnum type : kResources) {
        const std::size_t slot = static_cast<std::size_t>(type);
        Reserve* reserve = reserves->GetReserveByType(type);
        if (!reserve || !reserve->HasBeenBuilt())
            continue;
        const double rate = running_.gathered[slot] / running_.secondsPlayed;
        int wanted = std::min(static_cast<int>(std::floor(rate * seconds)),
                              std::max(reserve->GetUnitCountLeftBeforeFull(), 0));
        int taken = 0;
        for (HarvestableObject* object : inReach) {
            if (wanted <= 0)
                break;
            if (object->ResourceType() != type)
                continue;
            // The map's objects are harvested for real, and the reserve is credited with what they
            // gave, not with what was wanted.
            const int got = object->HarvestResource(object->transform(), wanted);
            wanted -= got;
            taken += got;
        }
        reserve->AddResourceInReserve(type, taken);
        running_.gathered[slot] += taken;
    }
    running_.secondsEstimated = seconds;
}

}  // namespace game
