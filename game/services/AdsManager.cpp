/*
 * Paces full-screen ads and stops the game clock while one plays. A request passes the CanDisplay
 * check, stamps the time, saves the clock's scale and calls the service; the service's events then
 * freeze the clock and later restore it. The scale must be saved before the service is called.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Scene.h"
#include "engine/platform/LoadingManager.h"

namespace game {

AdsManager* AdsManager::Instance = nullptr;

// A null service is replaced by the no-fill one, so service_ can be used without null checks.
AdsManager::AdsManager(std::unique_ptr<AdService> service)
    : service_(service ? std::move(service) : std::make_unique<NoFillAdService>()) {}

void AdsManager::OnCreate() {
    if (Instance) {
        scene().Destroy(gameObject());
    } else {
        Instance = this;
        // It outlives level swaps, as its pacing must.
        if (engine::LoadingManager* loading = engine::LoadingManager::Instance)
            loading->KeepAcrossLoads(gameObject());
    }
    // Backdates the last interstitial so that the gap runs out after the delay. With a gap of 60,
    // a delay of 10 and creation at 5 s, the stamp is -45, so the first ad may show once the time
    // passes 15 s.
    if (interstitialAdsDelayFromAwake > 0.0f)
        _lastInterstitialTime = Now() - minTimeBetweenInterstitials + interstitialAdsDelayFromAwake;
    // Subscribing comes before loading, so a service that reports the banner from inside
    // LoadBanner is still heard.
    Listen();
    LoadBanner();
}

void AdsManager::OnDestroy() {
    // The token indexes must match the order used in Listen.
    service_->OnBannerLoaded.Unsubscribe(tokens_[0]);
    service_->OnInterstitialShown.Unsubscribe(tokens_[1]);
    service_->OnRewardedVideoStarted.Unsubscribe(tokens_[2]);
    service_->OnInterstitialClosed.Unsubscribe(tokens_[3]);
    service_->OnRewardedVideoClosed.Unsubscribe(tokens_[4]);
    if (Instance == this)
        Instance = nullptr;
}

float AdsManager::Now() const {
    // Unscaled time keeps running while Freeze holds the scale at 0, so ads still count towards
    // the gap.
    return static_cast<float>(clock().unscaledTime());
}

void AdsManager::Listen() {
    tokens_[0] = service_->OnBannerLoaded.Subscribe([this] {
        if (CanDisplayBanner())
            service_->ShowBanner();
    });
    tokens_[1] = service_->OnInterstitialShown.Subscribe([this] { Freeze(); });
    tokens_[2] = service_->OnRewardedVideoStarted.Subscribe([this] { Freeze(); });
    tokens_[3] = service_->OnInterstitialClosed.Subscribe([this] {
        // Stamped again on closing, so the gap is measured from the end of the ad rather than from
        // the request.
        _lastInterstitialTime = Now();
        Unfreeze();
    });
    tokens_[4] = service_->OnRewardedVideoClosed.Subscribe([this] {
        _lastRewardedTime = Now();
        Unfreeze();
    });
}

bool AdsManager::CanDisplayInterstitial() const {
    return Now() - _lastInterstitialTime > minTimeBetweenInterstitials && InterstitialEnabled && AdsEnabled &&
           service_->IsInterstitialAvailable();
}

bool AdsManager::CanDisplayRewarded() const {
    return Now() - _lastRewardedTime > minTimeBetweenRewarded && RewardedEnabled && AdsEnabled &&
           service_->IsRewardedVideoAvailable();
}

bool AdsManager::TryShowInterstitial(std::string_view placementName, std::string_view placementId) {
    if (!CanDisplayInterstitial())
        return false;
    _lastInterstitialTime = Now();
    // Read before the show call, since a service may raise its shown event at once; by then Freeze
    // has set the scale to 0, and Unfreeze would restore that 0.
    _previousTimeScale = static_cast<float>(clock().timeScale());
    service_->ShowInterstitial(placementName, placementId);
    return true;
}

bool AdsManager::TryShowRewardVideo(std::string_view placementName, std::string_view placementId) {
    if (!CanDisplayRewarded())
        return false;
    _lastRewardedTime = Now();
    _previousTimeScale = static_cast<float>(clock().timeScale());
    service_->ShowRewardedVideo(placementName, placementId);
    return true;
}

bool AdsManager::LoadBanner(engine::Color background) {
    const float lengthSquared = background.r * background.r + background.g * background.g +
                                background.b * background.b + background.a * background.a;
    // A colour with all four channels near 0, such as the default argument, becomes opaque white.
    // Opaque black has alpha 1, so it is kept.
    if (lengthSquared < 1e-10f)
        background = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (!CanDisplayBanner())
        return false;
    service_->LoadBanner(background);
    return true;
}

void AdsManager::Freeze() {
    scene().clock().SetTimeScale(0.0);
}

void AdsManager::Unfreeze() {
    scene().clock().SetTimeScale(_previousTimeScale);
}

}  // namespace game
