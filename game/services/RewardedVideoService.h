#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace game {

// A rewarded-video service that reports every video available and plays none: asking for one runs
// the whole sequence of a video watched to its end, at once.
class RewardedVideoService {
public:
    bool IsRewardedVideoAdAvailable() const { return true; }
    bool IsRewardedVideoAdShowing() const { return false; }
    void InformAdVideoSuggested(std::string_view placement);
    bool ShowRewardedVideo(std::string_view placement);

    std::string CurrentRewardedVideoAdPlacement;

    engine::Event<const std::string&> OnRewardedVideoAdSuggested;
    engine::Event<const std::string&> OnRewardedVideoAdStarted;
    engine::Event<const std::string&> OnRewardedVideoAdOpened;
    engine::Event<const std::string&> OnRewardedVideoAdClicked;
    engine::Event<const std::string&> OnRewardedVideoAdClosed;
    engine::Event<const std::string&> OnRewardedVideoAdShowFailed;
    engine::Event<const std::string&, int, const std::string&> OnRewardedVideoAdRewarded;
    engine::Event<bool> OnRewardedVideoAdShowingChanged;
    engine::Event<bool> OnRewardedVideoAvailabilityChanged;
};

}  // namespace game
