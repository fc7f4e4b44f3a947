#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class ScriptedInput;
}  // namespace engine

namespace game {
class BuildingManager;
class OptionCard;
class PickUp;
}  // namespace game

namespace app {

// A prompt player for headless runs and balancing: it taps the build button (a real press and
// release at the button's place on the screen) as soon as the request can be paid, buys the cheapest
// affordable upgrade, taps the coins and bags lying in reach, drags a villager's card onto the tools
// and goods a villager must walk over, and moves on when the world is complete. Every touch goes
// through the same scripted input a finger would. It writes down when each request and each world
// was done.
class AutoplayPlayer : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void Tick() override;

    // "  12.4 s  request 1: Fireplace level 1  (+12.4 s, 1 villager)" lines, in the order things
    // happened, then what a designer reads the pacing from: first request and upgrade, the gaps
    // between requests early, mid-way and late, and the longest wait with nothing to do.
    std::string Timeline() const;
    bool worldCompleted() const { return worldCompletedAt_ >= 0.0; }

    // Runs once the last world is complete (a headless run ends there).
    std::function<void()> onGameComplete;

private:
    // --- following the goals and the tutorial (AutoplayGoals.cpp) -------------------------------
    // Taps what the goals ask for first: a level-up's claim, a mission's reward, the tutorial's
    // focus. True when it tapped.
    bool FollowGoals();
    // Taps what the tutorial's focus mask shows: the upgrade button, the craft entry to build, the
    // upgrade to buy. True when it tapped, or when the tutorial asks it to wait.
    bool FollowTutorial();
    // The tutorial's first steps send the first villager to the axe and then to its tree, with a
    // card dragged there; true when it dragged.
    bool FollowTutorialErrand();
    bool CloseUpgradePanel();
    // A mission reached or a level-up waits for its claim: the world is not left before it.
    bool GoalsPending() const;
    // While the tutorial leads to its steps, upgrades are bought only where it shows them.
    bool TutorialHoldsUpgrades() const;
    // Closes the upgrade and craft panel when it lies over the build button and nothing in it is
    // wanted, as a player closes it to build; true when it did.
    bool LeaveCoveringPanel();
    // A press and release of one finger at an element's centre on the screen.
    bool TapElement(const engine::RectTransform& rect, const std::string& what);

    void Watch(game::BuildingManager& manager);
    void TapBuildButton();
    void BuyAffordableUpgrade();
    // A tap on a coin or bag in reach; false when there is none to tap.
    bool TapPickUp();
    // A card dragged onto a tool or goods in reach that a walker takes; false when there is none.
    bool SendVillagerToPickUp();
    // Drags a card from the deck to where a point of the world shows, holding the finger below it
    // since the spot shows above the finger; false when the way is not on the game's view.
    bool DragCardTo(const game::OptionCard& card, const engine::Vec3& place);
    // After a while with nothing to do, a one-finger drag on the map toward the nearest pick-up in
    // reach that the camera does not show, as a player looks around; true when it dragged.
    bool PanTowardPickUp();
    bool OnGameView(engine::Vec2 screen) const;
    // The pick-ups of the scene that are active and still to be taken. The scene is searched again
    // at most every kSurveyEvery: a whole-scene search each frame would cost more than the game.
    std::vector<game::PickUp*> PickUpsInPlay();
    void Note(std::string what);
    // The player did something: a wait with nothing affordable ends here.
    void Acted(const std::string& what);
    std::string PacingSummary() const;

    engine::ScriptedInput* input_ = nullptr;
    engine::Handle<game::BuildingManager> watched_;
    engine::EventToken completedToken_ = 0;
    int tapFramesLeft_ = 0;                                      ///< > 0 while a tap or a drag is on its way
    engine::Handle<game::PickUp> errand_;                        ///< the pick-up a villager was last sent to
    std::vector<engine::Handle<game::PickUp>> surveyedPickUps_;  ///< active or not, at the last survey
    double surveyedAt_ = -1.0;
    double errandSentAt_ = -1.0;
    double tutorialErrandAt_ = -1.0;
    double nextPanAt_ = 0.0;  ///< when a card was last dragged where the tutorial asks
    double worldCompletedAt_ = -1.0;
    int completedWorldIndex_ = -1;
    std::vector<std::string> timeline_;

    double worldStartAt_ = 0.0;
    std::vector<double> requestTimes_;  ///< when each request of the current world completed
    double firstUpgradeAt_ = -1.0;
    /// Each world completed so far (by index) and how long it took from its start [s].
    std::vector<std::pair<int, double>> worldTimes_;
    double lastActionAt_ = 0.0;
    double longestWait_ = 0.0;
    double longestWaitEnd_ = 0.0;
    std::string longestWaitEndedBy_;
    int longWaits_ = 0;  ///< waits longer than kLongWait
    int startVillagers_ = -1;
    int villagers_ = 0;
};

}  // namespace app
