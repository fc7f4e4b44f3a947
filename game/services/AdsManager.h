#pragma once

#include <limits>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/services/AdService.h"

namespace game {

// The game's front for the ad network: a banner loaded at creation and shown when it arrives, and
// full-screen ads kept a least time apart by kind, the game clock stopped while one plays. Every
// time here is real time since the start of the run; the pacing is not stored.
class AdsManager : public engine::Component {
public:
    static AdsManager* Instance;
    static constexpr float kNever = std::numeric_limits<float>::lowest();

    explicit AdsManager(std::unique_ptr<AdService> service);

    void OnCreate() override;
    void OnDestroy() override;

    bool CanDisplayInterstitial() const;
    bool CanDisplayRewarded() const;
    bool CanDisplayBanner() const { return BannersEnabled && AdsEnabled; }
    bool TryShowInterstitial(std::string_view placementName = {}, std::string_view placementId = {});
    bool TryShowRewardVideo(std::string_view placementName = {}, std::string_view placementId = {});
    bool LoadBanner(engine::Color background = engine::Color{0.0f, 0.0f, 0.0f, 0.0f});

    AdService& service() { return *service_; }

    bool InterstitialEnabled = true;
    bool RewardedEnabled = true;
    bool BannersEnabled = true;
    bool AdsEnabled = true;
    float minTimeBetweenInterstitials = 60.0f;   ///< seconds [>= 0]
    float minTimeBetweenRewarded = 30.0f;        ///< seconds [>= 0]
    float interstitialAdsDelayFromAwake = 0.0f;  ///< seconds [>= 0]; 0: no delay

private:
    float Now() const;
    void Listen();
    void Freeze();
    void Unfreeze();

    std::unique_ptr<AdService> service_;
    float _lastInterstitialTime = kNever;
    float _lastRewardedTime = kNever;
    float _previousTimeScale = 0.0f;
    engine::EventToken tokens_[5] = {};
};

}  // namespace game
