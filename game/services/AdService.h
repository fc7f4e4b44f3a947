#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

// The ad network as the game sees it: availability, the calls that show ads, and the news the
// network sends back. The game ships with NoFillAdService; another network plugs in here.
class AdService {
public:
    virtual ~AdService() = default;

    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowInterstitial(std::string_view placementName, std::string_view placementId) = 0;
    virtual void ShowRewardedVideo(std::string_view placementName, std::string_view placementId) = 0;
    virtual void LoadBanner(const engine::Color& background) = 0;
    virtual void ShowBanner() = 0;

    engine::Event<> OnInterstitialClosed;
    engine::Event<> OnRewardedVideoClosed;
    engine::Event<> OnInterstitialShown;
    engine::Event<> OnRewardedVideoStarted;
    engine::Event<> OnBannerLoaded;
};

// No ad network ships with the game: nothing is ever available or loaded, so nothing is shown and
// nothing waits on it.
class NoFillAdService : public AdService {
public:
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowInterstitial(std::string_view, std::string_view) override {}
    void ShowRewardedVideo(std::string_view, std::string_view) override {}
    void LoadBanner(const engine::Color&) override {}
    void ShowBanner() override {}
};

}  // namespace game
