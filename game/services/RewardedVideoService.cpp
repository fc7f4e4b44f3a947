/*
 * Plays out a watched video synchronously: listeners get every step, reward included, before
 * ShowRewardedVideo returns.
 */
#include "game/services/RewardedVideoService.h"

namespace game {

void RewardedVideoService::InformAdVideoSuggested(std::string_view placement) {
    OnRewardedVideoAdSuggested.Invoke(std::string(placement));
}

bool RewardedVideoService::ShowRewardedVideo(std::string_view placement) {
    // Set before the first event, so listeners can read it; the events carry a reference to this
    // field, not a separate copy.
    CurrentRewardedVideoAdPlacement = std::string(placement);
    const std::string& shown = CurrentRewardedVideoAdPlacement;
    OnRewardedVideoAdClicked.Invoke(shown);
    OnRewardedVideoAdOpened.Invoke(shown);
    OnRewardedVideoAdStarted.Invoke(shown);
    OnRewardedVideoAdShowingChanged.Invoke(true);
    OnRewardedVideoAdRewarded.Invoke(shown, 1, shown);
    OnRewardedVideoAdClosed.Invoke(shown);
    OnRewardedVideoAdShowingChanged.Invoke(false);
    return true;
}

}  // namespace game
