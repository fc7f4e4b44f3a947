#include "game/services/StudioAnalytics.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/core/World.h"
#include "game/persistence/SaveManager.h"

namespace game {

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// Whole steps of `step` seconds in `seconds`, truncated; a stored count that is negative or absurdly
// large cannot make the conversion overflow.
int WholeSteps(double seconds, double step) {
    const double steps = std::trunc(seconds / step);
    if (!(steps > 0))
        return 0;
    return steps >= INT_MAX ? INT_MAX : static_cast<int>(steps);
}

std::string Number(int value) {
    return std::to_string(value);
}

}  // namespace

void StudioAnalytics::OnCreate() {
    // The first emitter stays; a second one goes at the end of the frame.
    if (!ClaimInstance())
        scene().Destroy(*this);
    LoadTrackedDatas();
}

void StudioAnalytics::OnDestroy() {
    ReleaseInstance();
}

void StudioAnalytics::LoadTrackedDatas() {
    const engine::Prefs* prefs = scene().prefs();
    const std::string text = prefs ? prefs->GetString(TrackedDatas::kStorageKey) : std::string();
    const SerializableDateTime today = SerializableDateTime::FromLocalTime(scene().wallClock().Now());

    // A text that is not a record gives a new one, as a missing text does: these are play
    // counters, not progress, and the next frame writes a readable record over it.
    std::optional<TrackedDatas> stored = IsBlank(text) ? std::nullopt : TrackedDatas::FromJson(text);
    if (stored) {
        trackedDatas_ = std::move(*stored);
        trackedDatas_.timeSessionPlayed = 0.0;
        lastDateConnectionOnStart_ = trackedDatas_.lastDateConnection;
        // Only the day of the month is compared: a start on the 5th after one on the 5th of last
        // month counts as the same day.
        const bool sameDay = lastDateConnectionOnStart_.DayOfMonth() == today.DayOfMonth();
        trackedDatas_.totalDailySession = sameDay ? trackedDatas_.totalDailySession + 1 : 0;
    } else {
        trackedDatas_ = TrackedDatas();
    }
    // Refreshed only once the rule above has read it, so the counter counts the starts of one day.
    trackedDatas_.lastDateConnection = today;

    // Marks passed in earlier runs are not reported again.
    lastMaxPlayedInMinutes_ = WholeSteps(trackedDatas_.timePlayed, 60.0);
    lastMaxPlayedIn10S_ = WholeSteps(trackedDatas_.timePlayed, 10.0);
}

void StudioAnalytics::OnFirstTick() {
    Send("Miscellaneous:DailySessions:" + Number(trackedDatas_.totalDailySession), 0.0f);
}

void StudioAnalytics::Tick() {
    // Time played ahead of the player (the catch-up on time away) is neither play nor frames shown.
    if (scene().fastForwarding())
        return;
    CountFrameRate();
    CountPlayTime();
    StoreTrackedDatas();
}

void StudioAnalytics::CountFrameRate() {
    elapsedAverageFPS_ += static_cast<float>(clock().deltaTime());
    ++framesDuringIntervalAverageFPS_;
    if (elapsedAverageFPS_ >= updateIntervalAverageFPS) {
        fps_ = static_cast<float>(framesDuringIntervalAverageFPS_) / elapsedAverageFPS_;
        elapsedAverageFPS_ = 0.0f;
        framesDuringIntervalAverageFPS_ = 0;
    }
    // One sample per frame, so a level played mostly at a low rate reads low.
    ++quantityAverageFpsLevel_;
    averageFpsLevel_ += (fps_ - averageFpsLevel_) / static_cast<float>(quantityAverageFpsLevel_);
}

void StudioAnalytics::CountPlayTime() {
    const double realDelta = clock().unscaledDeltaTime();
    trackedDatas_.timePlayed += realDelta;
    ReportPlayTime(trackedDatas_.timePlayed, "Playtime:TimePlayed:", lastMaxPlayedInMinutes_,
                   lastMaxPlayedIn10S_);
    trackedDatas_.timeSessionPlayed += realDelta;
    ReportPlayTime(trackedDatas_.timeSessionPlayed,
                   "Playtime:TimeSessionPlayed:", lastMaxSessionPlayedInMinutes_, lastMaxSessionPlayedIn10S_);
}

void StudioAnalytics::ReportPlayTime(double seconds, std::string_view prefix, int& minutesMark,
                                     int& tenSecondsMark) {
    // A long frame may pass several marks at once: only the last one reached is reported.
    const int minutes = WholeSteps(seconds, 60.0);
    if (minutes > minutesMark) {
        minutesMark = minutes;
        Send(std::string(prefix) + "InMinutes:" + Number(minutes), 0.0f);
    }
    const int tenSeconds = WholeSteps(seconds, 10.0);
    if (tenSeconds > tenSecondsMark) {
        tenSecondsMark = tenSeconds;
        Send(std::string(prefix) + "InSeconds:" + std::to_string(static_cast<long long>(tenSeconds) * 10),
             0.0f);
    }
}

void StudioAnalytics::StoreTrackedDatas() {
    if (engine::Prefs* prefs = scene().prefs())
        prefs->SetString(TrackedDatas::kStorageKey, writer_.Write(trackedDatas_));
}

void StudioAnalytics::TrackHarvestedObject(HarvestableObjectTypeEnum typeEnum) {
    int count = 0;
    if (SaveContainer* container = SaveManager::saveContainer()) {
        Progression& progression = container->progression;
        if (typeEnum == HarvestableObjectTypeEnum::Stone)
            count = ++progression.stoneHarvestedCount;
        if (typeEnum == HarvestableObjectTypeEnum::Tree)
            count = ++progression.treeHarvestedCount;
    }
    std::string type = HarvestableTypeName(typeEnum);
    if (type.empty())
        type = Number(static_cast<int>(typeEnum));
    SendMilestone("Harvesting:" + type + ":" + type + "Harvested_" + Number(count), PlaySeconds());
}

void StudioAnalytics::TrackBuildingCraftingDoneByBuildingID(int id, int level) {
    if (!World::Current)
        return;
    SendMilestone("BuildingCrafting:World_" + Number(World::Current->Index()) + ":Done:Building_" +
                      Number(id) + "_Done_Level_" + Number(level + 1),
                  PlaySeconds());
}

void StudioAnalytics::TrackCharacterUpgrades(std::string_view name, int level) {
    const std::string upgrade(name);
    SendMilestone("CharacterUpgrades:" + upgrade + ":" + upgrade + "_Level_" + Number(level + 1),
                  PlaySeconds());
}

void StudioAnalytics::TrackCharacterUnlocking(std::string_view name) {
    if (engine::Prefs* prefs = scene().prefs()) {
        if (prefs->GetInt(name) == 1)
            return;
        prefs->SetInt(name, 1);
    }
    if (!World::Current)
        return;
    SendMilestone("CharacterUnlocking:World_" + Number(World::Current->Index()) + ":" + std::string(name),
                  PlaySeconds());
}

void StudioAnalytics::TrackOnboarding(std::string_view stepName, int stepOrder) {
    SendMilestone(
        "Onboarding:" + std::string(versionNumber) + ":" + Number(stepOrder) + "_" + std::string(stepName),
        PlaySeconds());
}

void StudioAnalytics::TrackAwayProgress(double secondsAway, double secondsCounted) {
    SendMilestone("Away:SecondsAway:" + std::to_string(static_cast<long long>(secondsAway)) +
                      ":SecondsCounted:" + std::to_string(static_cast<long long>(secondsCounted)),
                  static_cast<float>(secondsCounted));
}

void StudioAnalytics::TrackFireplaceAverageFPS(int level) {
    SendMilestone("Miscellaneous:AverageFPS:Fireplace:Fireplace_" + Number(level), averageFpsLevel_);
    quantityAverageFpsLevel_ = 0;
    averageFpsLevel_ = 0.0f;
}

float StudioAnalytics::PlaySeconds() const {
    return static_cast<float>(std::floor(trackedDatas_.timePlayed));
}

void StudioAnalytics::SendMilestone(const std::string& name, float value) {
    if (sendEvent)
        Send(name, value);
}

void StudioAnalytics::Send(const std::string& name, float value) {
    if (service_)
        service_->DesignEvent(name, value);
}

}  // namespace game
