#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "game/core/GameTypes.h"
#include "game/services/AnalyticsService.h"
#include "game/services/TrackedDatas.h"

namespace game {

// The one emitter of design events: gameplay calls its Track operations at its milestones, and it
// reports play time and daily sessions by itself. It keeps the play-time counters in the tracked
// record, stored after every frame.
class StudioAnalytics : public engine::Component, public engine::InstanceSlot<StudioAnalytics> {
public:
    static constexpr std::string_view versionNumber = "0.3";  ///< version part of onboarding names

    // Events go to `service`; with none they are dropped, the counters still run.
    explicit StudioAnalytics(std::unique_ptr<AnalyticsService> service, bool sendEvents = true)
        : sendEvent(sendEvents), service_(std::move(service)) {}

    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstTick() override;
    void Tick() override;

    // --- milestones (gated by sendEvent; their counts and marks change in any case) -----------
    void TrackHarvestedObject(HarvestableObjectTypeEnum typeEnum);
    void TrackBuildingCraftingDoneByBuildingID(int id, int level);
    void TrackCharacterUpgrades(std::string_view name, int level);
    // Once per name for the whole game, whichever world it happens in.
    void TrackCharacterUnlocking(std::string_view name);
    void TrackOnboarding(std::string_view stepName, int stepOrder);
    // A return after an absence: how long it was and how much of it was played forward.
    void TrackAwayProgress(double secondsAway, double secondsCounted);
    // Reports the mean frame rate since the last report, then starts the mean again.
    void TrackFireplaceAverageFPS(int level);

    bool sendEvent;  ///< false silences the milestones; play time and daily sessions always go

    const TrackedDatas& trackedDatas() const { return trackedDatas_; }
    // The last-connection date as stored before this run refreshed it.
    const SerializableDateTime& lastDateConnectionOnStart() const { return lastDateConnectionOnStart_; }
    float fps() const { return fps_; }
    float averageFpsLevel() const { return averageFpsLevel_; }

private:
    void LoadTrackedDatas();
    void CountFrameRate();
    void CountPlayTime();
    // Sends the minutes and ten-second events of one play-time counter that passed its marks.
    void ReportPlayTime(double seconds, std::string_view prefix, int& minutesMark, int& tenSecondsMark);
    void StoreTrackedDatas();
    void Send(const std::string& name, float value);
    void SendMilestone(const std::string& name, float value);
    float PlaySeconds() const;

    std::unique_ptr<AnalyticsService> service_;
    TrackedDatas trackedDatas_;
    TrackedDatasWriter writer_;
    SerializableDateTime lastDateConnectionOnStart_;

    int lastMaxPlayedInMinutes_ = 0;         ///< [>= 0] whole minutes of timePlayed reported
    int lastMaxPlayedIn10S_ = 0;             ///< [>= 0] ten-second steps of timePlayed reported
    int lastMaxSessionPlayedInMinutes_ = 0;  ///< [>= 0]
    int lastMaxSessionPlayedIn10S_ = 0;      ///< [>= 0]

    static constexpr float updateIntervalAverageFPS = 1.0f;  ///< seconds of one frame-rate window
    float elapsedAverageFPS_ = 0.0f;                         ///< [0, window) seconds
    int framesDuringIntervalAverageFPS_ = 0;                 ///< [>= 0]
    float fps_ = 0.0f;                                       ///< of the last completed window
    int quantityAverageFpsLevel_ = 0;                        ///< [>= 0] frames in the mean
    float averageFpsLevel_ = 0.0f;
};

}  // namespace game
