// Ads pacing on a scripted network: the least time between two ads of a kind, the delay from
// creation, the master switch, the banner, and the game clock stopped while a full-screen ad plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideoService.h"

namespace game {
namespace {

// A network that has an ad of each kind whenever asked, and plays it when told to.
class ScriptedAdService : public AdService {
public:
    bool IsInterstitialAvailable() const override { return interstitialLoaded; }
    bool IsRewardedVideoAvailable() const override { return rewardedLoaded; }
    // Showing only records the call. The ad starts and ends when the test invokes the matching
    // events, so a test decides how long it plays.
    void ShowInterstitial(std::string_view, std::string_view) override {
        calls.push_back("show interstitial");
    }
    void ShowRewardedVideo(std::string_view name, std::string_view) override {
        calls.push_back("show rewarded " + std::string(name));
    }
    void LoadBanner(const engine::Color& background) override {
        calls.push_back("load banner");
        bannerColor = background;
    }
    void ShowBanner() override { calls.push_back("show banner"); }

    bool interstitialLoaded = true;
    bool rewardedLoaded = true;
    // Starts as transparent black, so the white seen in the banner test can only have come through
    // LoadBanner.
    engine::Color bannerColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::string> calls;
};

class AdsManagerTest : public ::testing::Test {
protected:
    // Creates the manager with one interval for both interstitials and rewarded videos. Network is
    // set before ownership moves to the manager, so it is valid only while the manager lives.
    AdsManager& Make(float minInterstitial, float delay = 0.0f, bool enabled = true) {
        auto service = std::make_unique<ScriptedAdService>();
        network = service.get();
        engine::Scene& scene = engine.scene();
        // Its settings are editor data: in place before it is created.
        engine::GameObject& object = scene.Instantiate(engine::Template("ads", [&](engine::GameObject& o) {
            // The service is moved out of the captured pointer, so this template can build one
            // object only.
            auto& ads = o.AddComponent<AdsManager>(std::move(service));
            ads.minTimeBetweenInterstitials = minInterstitial;
            ads.minTimeBetweenRewarded = minInterstitial;
            ads.interstitialAdsDelayFromAwake = delay;
            ads.AdsEnabled = enabled;
        }));
        return *object.GetComponent<AdsManager>();
    }
    void Wait(double seconds) { runner.RunFor(seconds); }
    double TimeScale() const { return engine.clock().timeScale(); }

    engine::Engine engine;
    // Holds the engine by reference, so it is declared after the engine and destroyed before it.
    engine::HeadlessRunner runner{engine};
    ScriptedAdService* network = nullptr;
};

TEST_F(AdsManagerTest, TwoInterstitialsKeepTheirLeastTimeApartFromTheLaterOfStartAndClose) {
    AdsManager& ads = Make(30.0f);
    EXPECT_TRUE(ads.TryShowInterstitial()) << "the first may show at once";
    // The manager learns of the start from this event, not from the request to show the ad.
    network->OnInterstitialShown.Invoke();
    Wait(10.0);
    network->OnInterstitialClosed.Invoke();
    Wait(20.0);
    // The ad started at 0 s and closed at 10 s, and it is now 30 s. Counting from the start would
    // allow another, but the close moves the earliest moment to 40 s.
    EXPECT_FALSE(ads.TryShowInterstitial()) << "30 s after its start, but only 20 after its close";
    Wait(11.0);
    // Now at 41 s, which is 31 s after the close.
    EXPECT_TRUE(ads.TryShowInterstitial());
    network->interstitialLoaded = false;
    // Long enough for the interval to pass, so the empty network is the only reason left to
    // refuse.
    Wait(60.0);
    EXPECT_FALSE(ads.CanDisplayInterstitial()) << "nothing loaded";
}

TEST_F(AdsManagerTest, ADelayFromCreationHoldsTheFirstInterstitialBack) {
    AdsManager& ads = Make(30.0f, 60.0f);
    // The delay is 60 s: 59 s falls short of it, and the next wait brings the total to 61 s.
    Wait(59.0);
    EXPECT_FALSE(ads.CanDisplayInterstitial());
    Wait(2.0);
    EXPECT_TRUE(ads.CanDisplayInterstitial());
}

TEST_F(AdsManagerTest, AFullScreenAdStopsTheGameClockAndItsCloseRestoresIt) {
    AdsManager& ads = Make(0.0f);
    // A scale other than 1 shows that the close brings back the previous speed instead of setting
    // a fixed one.
    engine.clock().SetTimeScale(0.5);
    ASSERT_TRUE(ads.TryShowRewardVideo("bonus"));
    EXPECT_EQ(network->calls.back(), "show rewarded bonus");
    // The clock stops at this event. The request alone does not prove that an ad is playing.
    network->OnRewardedVideoStarted.Invoke();
    EXPECT_EQ(TimeScale(), 0.0);
    Wait(5.0);
    EXPECT_EQ(TimeScale(), 0.0) << "the world waits while the ad plays";
    network->OnRewardedVideoClosed.Invoke();
    EXPECT_EQ(TimeScale(), 0.5);
}

TEST_F(AdsManagerTest, TheBannerLoadsWhiteAtCreationAndShowsWhenItArrives) {
    Make(30.0f);
    // Creation asks for the banner but does not show it, since nothing has arrived yet. Showing
    // waits for the loaded event.
    EXPECT_EQ(network->calls, std::vector<std::string>{"load banner"});
    EXPECT_EQ(network->bannerColor, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}))
        << "the unset colour becomes white";
    network->OnBannerLoaded.Invoke();
    EXPECT_EQ(network->calls.back(), "show banner");
}

TEST_F(AdsManagerTest, WithAdsSwitchedOffNothingLoadsAndNothingCanShow) {
    // The interval and delay are 0 and the network has ads loaded, so the switch alone explains
    // each refusal.
    AdsManager& ads = Make(0.0f, 0.0f, false);
    EXPECT_TRUE(network->calls.empty());
    EXPECT_FALSE(ads.CanDisplayBanner());
    EXPECT_FALSE(ads.CanDisplayInterstitial());
    EXPECT_FALSE(ads.CanDisplayRewarded());
    EXPECT_FALSE(ads.LoadBanner());
}

TEST(ShippedAds, TheNetworkThatNeverFillsShowsNothingAndNothingWaits) {
    engine::Engine engine;
    auto& ads =
        engine.scene().CreateGameObject("ads").AddComponent<AdsManager>(std::make_unique<NoFillAdService>());
    EXPECT_FALSE(ads.TryShowInterstitial());
    EXPECT_FALSE(ads.TryShowRewardVideo());
    // No ad started, so the clock was not stopped. Otherwise the game would freeze, with no close
    // event to set it going again.
    EXPECT_EQ(engine.clock().timeScale(), 1.0);
}

TEST(RewardedVideo, AskingForAVideoRunsTheWholeWatchedSequenceAtOnce) {
    RewardedVideoService service;
    std::vector<std::string> seen;
    // The listeners must be in place before the request, because the whole sequence runs inside
    // the ShowRewardedVideo call and nothing is repeated for late subscribers.
    service.OnRewardedVideoAdClicked.Subscribe([&](const std::string& p) { seen.push_back("clicked " + p); });
    service.OnRewardedVideoAdOpened.Subscribe([&](const std::string& p) { seen.push_back("opened " + p); });
    service.OnRewardedVideoAdStarted.Subscribe([&](const std::string& p) { seen.push_back("started " + p); });
    service.OnRewardedVideoAdShowingChanged.Subscribe(
        [&](bool showing) { seen.push_back(showing ? "showing" : "not showing"); });
    service.OnRewardedVideoAdRewarded.Subscribe([&](const std::string& p, int amount, const std::string&) {
        seen.push_back("rewarded " + p + " " + std::to_string(amount));
    });
    service.OnRewardedVideoAdClosed.Subscribe([&](const std::string& p) { seen.push_back("closed " + p); });
    EXPECT_TRUE(service.ShowRewardedVideo("chest"));
    // The reward comes before the close, and the showing state turns off last. A listener on the
    // closed event therefore runs before the change to not showing is announced.
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked chest", "opened chest", "started chest", "showing",
                                              "rewarded chest 1", "closed chest", "not showing"}));
    // The placement name stays after the video has closed, and another video is available straight
    // away.
    EXPECT_EQ(service.CurrentRewardedVideoAdPlacement, "chest");
    EXPECT_TRUE(service.IsRewardedVideoAdAvailable());
    EXPECT_FALSE(service.IsRewardedVideoAdShowing());
}

}  // namespace
}  // namespace game
