/*
 * Plays the game through scripted touches and records when things happened. Each Tick first keeps
 * the books on the current world, its villagers and its completion, then tries its actions in a
 * fixed order: tutorial, goals, build button, pick-ups, upgrades and last a look around the map. A
 * touch is queued frames ahead in input_, and tapFramesLeft_ stops further choices until it has
 * played out. Watch ties the request times to the current building manager, while Note and Acted
 * collect the lines and waits that Timeline turns into text.
 */
#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "game/buildings/BigButtonHolding.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/core/WorldNextButton.h"
#include "game/map/Collectible.h"
#include "game/map/ToolCollectible.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeData.h"
#include "game/villagers/CharacterDirector.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagersManager.h"

namespace app {
namespace {

constexpr int kTapFrames = 3;  ///< press, release, and a frame for the click to land
constexpr int kTapFinger = 0;
constexpr double kLongWait = 120.0;  ///< longer than this with nothing to do reads as a stall
constexpr int kDragFrames = 14;      ///< a card's way from the deck to the ground
constexpr int kHoldFrames = 8;       ///< held still before the release, so the spot settles
constexpr double kErrandSeconds = 20.0;
constexpr double kPanAfterIdle = 20.0;  ///< seconds with nothing to do before looking around the map
constexpr double kPanEvery = 1.0;       ///< between two drags of the map
constexpr double kSurveyEvery = 2.0;    ///< how stale the list of pick-ups may be [s]
constexpr int kPanFrames = 12;
constexpr float kPanReach = 0.3f;                    ///< of the screen's shorter side, the longest drag
const engine::Vec3 kPickUpCentre{0.0f, 0.9f, 0.0f};  ///< a tap aims at the middle of a pick-up

// The card of the villager nearest to a point.
const game::OptionCard* ClosestCard(const game::DeckManager& deck, const engine::Vec3& to) {
    const game::OptionCard* best = nullptr;
    float bestDistance = 0.0f;
    for (const game::OptionCard* card : deck.Cards()) {
        const game::Villager* villager = card->GetVillagerReference();
        // A card without a villager has no position to measure, so it is passed over. If no card
        // has one, or the deck is empty, the result is null.
        if (!villager)
            continue;
        const float distance = glm::distance(villager->transform().position(), to);
        // The first candidate is taken whatever its distance, so bestDistance needs no large
        // starting value. At equal distances the earlier card stays.
        if (!best || distance < bestDistance) {
            best = card;
            bestDistance = distance;
        }
    }
    return best;
}

game::HeartholdWorldInstance* CurrentRegistry() {
    game::World* world = game::World::Current;
    return world ? world->heartholdWorldInstance() : nullptr;
}

int VillagerCount() {
    const game::HeartholdWorldInstance* registry = CurrentRegistry();
    const game::VillagersManager* manager = registry ? registry->villagersManager() : nullptr;
    return manager ? static_cast<int>(manager->Villagers().size()) : 0;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// "early (requests 2-9)  5.4 to 52.2 s, median 21.7 s" for gaps[first, last); gap i ends at
// request i + 2.
std::string GapLine(const char* name, const std::vector<double>& gaps, std::size_t first, std::size_t last) {
    // An empty range gives no line at all, and it also keeps front(), back() and the median below
    // from reading an empty vector.
    if (first >= last)
        return "";
    std::vector<double> part(gaps.begin() + static_cast<std::ptrdiff_t>(first),
                             gaps.begin() + static_cast<std::ptrdiff_t>(last));
    std::sort(part.begin(), part.end());
    // With an odd count the middle value is taken, with an even one the mean of the two middle
    // values: 5, 8, 12 and 30 s give 10 s. This relies on the sort above.
    const double median =
        part.size() % 2 ? part[part.size() / 2] : (part[part.size() / 2 - 1] + part[part.size() / 2]) / 2.0;
    char text[160];
    // Gap 0 lies between requests 1 and 2, so the range [0, 3) prints as requests 2-4. Only the
    // part that starts at gap 0 carries the row's name; the others leave that column blank.
    std::snprintf(text, sizeof text, "  %-22s %s (requests %zu-%zu)  %.1f to %.1f s, median %.1f s\n",
                  first == 0 ? "gaps between requests" : "", name, first + 2, last + 1, part.front(),
                  part.back(), median);
    return text;
}

game::BuildingManager* CurrentBuildings() {
    game::HeartholdWorldInstance* registry = CurrentRegistry();
    return registry ? registry->buildingManager() : nullptr;
}

}  // namespace

void AutoplayPlayer::OnCreate() {
    // The scene's input takes ownership of the backend, and input_ only borrows it. It has to be
    // set before any tap or drag, since those use it without a null check.
    input_ =
        &scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(scene().input().screenSize()));
    input_->SetTouchSupported(true);
}

void AutoplayPlayer::OnDestroy() {
    // The subscribed callback captures this, so it must be gone before the component is. The
    // handle gives null when the manager no longer exists, and then there is nothing to
    // unsubscribe from.
    if (game::BuildingManager* manager = watched_.get())
        manager->OnBuildingCompleted.Unsubscribe(completedToken_);
}

void AutoplayPlayer::Tick() {
    const game::GameManager* gameManager = game::GameManager::Instance;
    game::World* world = game::World::Current;
    // Nobody plays while the game catches up on time away.
    if (!gameManager || !gameManager->IsInitialized() || !world || scene().fastForwarding())
        return;

    game::BuildingManager* buildings = CurrentBuildings();
    // A different manager is the sign of a new world. It is picked up before the completion check
    // below, so that worldStartAt_ belongs to the world being timed.
    if (buildings && buildings != watched_.get())
        Watch(*buildings);
    const int villagers = VillagerCount();
    // Negative means not counted yet, so the starting number is taken once and is kept through
    // later worlds.
    if (startVillagers_ < 0)
        startVillagers_ = villagers;
    if (villagers != villagers_) {
        villagers_ = villagers;
        Note(std::to_string(villagers) + (villagers == 1 ? " villager" : " villagers"));
    }

    // The stored index makes this run once per world, although the world stays complete for many
    // frames. Unclaimed goals hold it back, so the recorded time includes the claiming.
    if (world->IsWorldCompleted() && completedWorldIndex_ != world->Index() && !GoalsPending()) {
        completedWorldIndex_ = world->Index();
        worldCompletedAt_ = clock().time();
        worldTimes_.emplace_back(world->Index(), worldCompletedAt_ - worldStartAt_);
        Note("world " + std::to_string(world->Index()) + " (" + world->DisplayName() + ") complete");
        if (!gameManager->IsLastWorld()) {
            // As a player would: through the world list's button when the HUD has one.
            if (game::WorldNextButton* next = scene().FindFirst<game::WorldNextButton>()) {
                next->OnButtonClick();
            } else {
                game::GameManager::Instance->GoToNextWorld();
            }
        } else if (onGameComplete) {
            onGameComplete();
        }
    }

    // While a world switch is under way or the tutorial holds the screen, the interface takes no
    // input: a player cannot act either.
    if (gameManager->IsSwitchingWorld() || !scene().eventSystem().enabled())
        return;
    // The whole gesture was queued in a single turn, so later turns only count down until its
    // frames have passed. Turns that returned earlier, such as during a world switch, do not
    // count.
    if (tapFramesLeft_ > 0) {
        --tapFramesLeft_;
        return;
    }
    if (FollowTutorialErrand() || FollowTutorial() || FollowGoals())
        return;
    const game::BigButtonSystem* button = game::BigButtonSystem::Instance;
    // A request that can be paid ends the turn whether or not a tap was made, so building goes
    // before pick-ups and upgrades. When a covering panel had to be closed first, the button is
    // tapped on a later turn.
    if (button && button->hasRequest() && !button->buildingInProgression() && button->HasEnoughResource()) {
        if (!LeaveCoveringPanel())
            TapBuildButton();
        return;
    }
    if (TapPickUp() || SendVillagerToPickUp())
        return;
    if (!TutorialHoldsUpgrades())
        BuyAffordableUpgrade();
    PanTowardPickUp();
}

bool AutoplayPlayer::PanTowardPickUp() {
    const double now = clock().time();
    const engine::Camera* camera = scene().mainCamera();
    // Panning never calls Acted, so the idle time keeps growing and the map is dragged again every
    // second until something else gets done. The pans therefore also do not shorten the longest
    // wait.
    if (now - lastActionAt_ < kPanAfterIdle || now < nextPanAt_ || !camera)
        return false;
    const engine::Vec2 size = scene().input().screenSize();
    const engine::Vec2 centre = size * 0.5f;
    // A look under the interface costs a walk of it: the middle of the screen is looked at only
    // once a pan is wanted, since a pick-up in view or none at all asks for none either way.
    std::optional<engine::Vec2> nearest;
    for (const game::PickUp* pickUp : PickUpsInPlay()) {
        if (!pickUp->InReach())
            continue;
        const engine::Vec3 seen = camera->WorldToScreenPoint(pickUp->transform().position() + kPickUpCentre);
        const engine::Vec2 at(seen.x, seen.y);
        if (seen.z <= 0.0f)
            continue;
        if (OnGameView(at))
            return false;  // one in view is taken first
        if (!nearest || glm::distance(at, centre) < glm::distance(*nearest, centre))
            nearest = at;
    }
    if (!nearest || !OnGameView(centre))
        return false;
    // The map follows the finger: a drag from the pick-up's side toward the middle brings it in.
    engine::Vec2 pull = centre - *nearest;
    // Limits the drag by the shorter side. On a 1000 by 2000 screen the reach is 300 pixels: a
    // pick-up 800 right of the centre gives a pull of 300 to the left, from 150 right of the
    // centre to 150 left of it.
    const float reach = kPanReach * std::min(size.x, size.y);
    if (glm::length(pull) > reach)
        pull = glm::normalize(pull) * reach;
    const engine::Vec2 from = centre - pull * 0.5f;
    input_->TouchDown(kTapFinger, from);
    for (int i = 1; i <= kPanFrames; ++i) {
        input_->NextFrame();
        input_->TouchMove(kTapFinger, from + pull * (static_cast<float>(i) / kPanFrames));
    }
    input_->NextFrame();
    input_->TouchUp(kTapFinger);
    tapFramesLeft_ = kPanFrames + kTapFrames;
    nextPanAt_ = now + kPanEvery;
    return true;
}

std::vector<game::PickUp*> AutoplayPlayer::PickUpsInPlay() {
    const double now = clock().time();
    // Searches on the first call, when the list is two seconds old, and when the clock reads
    // earlier than the last survey, which would otherwise keep an old list in use until time
    // caught up.
    if (surveyedAt_ < 0.0 || now - surveyedAt_ >= kSurveyEvery || now < surveyedAt_) {
        surveyedAt_ = now;
        surveyedPickUps_.clear();
        for (game::PickUp* pickUp : scene().FindAll<game::PickUp>(true))
            surveyedPickUps_.emplace_back(*pickUp);
    }
    std::vector<game::PickUp*> inPlay;
    // The list may be stale but its use is not: a pick-up destroyed since the survey gives a null
    // handle, and active and collected are asked again on each call. Only newly created ones can
    // be missed until the next survey.
    for (const engine::Handle<game::PickUp>& handle : surveyedPickUps_) {
        game::PickUp* pickUp = handle.get();
        if (pickUp && pickUp->gameObject().activeInHierarchy() && !pickUp->HasBeenCollected())
            inPlay.push_back(pickUp);
    }
    return inPlay;
}

bool AutoplayPlayer::OnGameView(engine::Vec2 screen) const {
    const engine::Vec2 size = scene().input().screenSize();
    // Width and height themselves lie outside: on a screen 1000 wide the last valid x is below
    // 1000. The cheap bounds test comes before the raycast, which returns null where no interface
    // element lies under the point.
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= size.x || screen.y >= size.y)
        return false;
    return scene().eventSystem().Raycast(screen) == nullptr;
}

bool AutoplayPlayer::TapPickUp() {
    const engine::Camera* camera = scene().mainCamera();
    if (!camera)
        return false;
    for (game::PickUp* found : PickUpsInPlay()) {
        auto* pickUp = dynamic_cast<game::Collectible*>(found);
        // Only click pick-ups in reach are tapped; the walk-in kind is left to
        // SendVillagerToPickUp. The first suitable one in survey order is taken, not the nearest.
        if (!pickUp || pickUp->interactionType != game::PickUp::InteractionType::CLICK || !pickUp->InReach())
            continue;
        const engine::Vec3 seen = camera->WorldToScreenPoint(pickUp->transform().position() + kPickUpCentre);
        const engine::Vec2 at(seen.x, seen.y);
        // A depth of zero or less means the point is behind the camera, where the projected x and
        // y say nothing about a place on the screen.
        if (seen.z <= 0.0f || !OnGameView(at))
            continue;
        input_->TouchDown(kTapFinger, at);
        input_->NextFrame();
        input_->TouchUp(kTapFinger);
        tapFramesLeft_ = kTapFrames;
        Note("tap " +
             std::string(pickUp->collectibleType == game::Collectible::CollectibleType::Money ? "coins"
                                                                                              : "goods") +
             " (" + std::to_string(pickUp->moneyReward) + ")");
        Acted("a pick-up");
        return true;
    }
    return false;
}

bool AutoplayPlayer::SendVillagerToPickUp() {
    const game::DeckManager* deck = game::DeckManager::Instance;
    if (!deck || deck->DraggingCard)
        return false;
    // One errand at a time: the villager gets a while to walk there before it is sent again.
    if (const game::PickUp* sent = errand_.get();
        sent && !sent->HasBeenCollected() && clock().time() - errandSentAt_ < kErrandSeconds)
        return false;
    for (game::PickUp* pickUp : PickUpsInPlay()) {
        if (pickUp->interactionType != game::PickUp::InteractionType::WALKIN || !pickUp->InReach())
            continue;
        const game::OptionCard* card = ClosestCard(*deck, pickUp->transform().position());
        // A failed drag has queued no touch, so the loop may go on to the next pick-up; the errand
        // is recorded only after a drag that was made.
        if (!card || !DragCardTo(*card, pickUp->transform().position()))
            continue;
        errand_ = engine::Handle<game::PickUp>(*pickUp);
        errandSentAt_ = clock().time();
        const auto* tool = dynamic_cast<const game::ToolCollectible*>(pickUp);
        Note(std::string("drag a card to the ") +
             (tool ? (tool->toolType == game::ToolType::Axe ? "axe" : "pickaxe") : "goods"));
        Acted("a card");
        return true;
    }
    return false;
}

bool AutoplayPlayer::DragCardTo(const game::OptionCard& card, const engine::Vec3& place) {
    const engine::Camera* camera = scene().mainCamera();
    const engine::RectTransform* face =
        card.backgroundImage ? card.backgroundImage->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> from = face ? engine::ScreenCentreOf(*face) : std::nullopt;
    if (!camera || !from)
        return false;
    const engine::Vec3 seen = camera->WorldToScreenPoint(place);
    // The finger ends this far from the spot itself, scaled by the screen's width, because the
    // dragged card's spot is shown apart from the finger. Aiming the finger straight at the place
    // would set the villager down elsewhere.
    const float lift = game::CharacterDirector::kDefaultScreenOffset * scene().input().screenSize().x;
    const engine::Vec2 to(seen.x, seen.y + lift);
    // The card's landing spot is the one the deck covers most often: it is looked at first.
    if (seen.z <= 0.0f || !OnGameView(to) || !OnGameView(engine::Vec2(seen.x, seen.y)))
        return false;
    input_->TouchDown(kTapFinger, *from);
    // Moves the finger in even steps: after 7 of the 14 frames it is halfway, and the last step
    // lands exactly on the target, where it is then held.
    for (int i = 1; i <= kDragFrames; ++i) {
        input_->NextFrame();
        input_->TouchMove(kTapFinger, *from + (to - *from) * (static_cast<float>(i) / kDragFrames));
    }
    for (int i = 0; i < kHoldFrames; ++i)
        input_->NextFrame();
    input_->TouchUp(kTapFinger);
    // 14 frames of moving, 8 of holding and 3 to finish make 25 turns before the next choice. This
    // must grow along with the loops above, or a new touch would begin in the middle of the drag.
    tapFramesLeft_ = kDragFrames + kHoldFrames + kTapFrames;
    return true;
}

void AutoplayPlayer::Watch(game::BuildingManager& manager) {
    // The old subscription is ended while watched_ and completedToken_ still belong to it; both
    // are overwritten below.
    if (game::BuildingManager* previous = watched_.get())
        previous->OnBuildingCompleted.Unsubscribe(completedToken_);
    watched_ = engine::Handle<game::BuildingManager>(manager);
    // The pacing summary tells of the world being played, timed from its own start.
    requestTimes_.clear();
    firstUpgradeAt_ = -1.0;
    worldStartAt_ = clock().time();
    completedToken_ = manager.OnBuildingCompleted.Subscribe([this](game::BuildingElementTypeEnum, int, int) {
        const game::BuildingManager* done = watched_.get();
        // The index is read as the number of requests finished: 3 is written as "request 3" and
        // its entry is requests[2]. The range check below guards that step back by one.
        const int finished = done ? done->CurrentRequestIndex() : 0;
        // Read before the new time is added, or the gap would always come out as zero. The first
        // request is measured from the start of the world.
        const double previous = requestTimes_.empty() ? worldStartAt_ : requestTimes_.back();
        requestTimes_.push_back(clock().time());
        std::string what = "request " + std::to_string(finished);
        if (done && finished >= 1 && finished <= static_cast<int>(done->requests.size())) {
            const game::BuildingElement* element =
                done->requests[static_cast<std::size_t>(finished - 1)].BuildingElement.get();
            if (element && element->buildingData) {
                what += ": " + element->buildingData->publicNameTitle + " level " +
                        std::to_string(element->GetLevel());
            }
        }
        Note(what + "  (+" + Seconds(clock().time() - previous) + ")");
    });
}

void AutoplayPlayer::TapBuildButton() {
    const game::BigButtonSystem* button = game::BigButtonSystem::Instance;
    const game::BigButtonHolding* holding = button ? button->bigButtonHolding.get() : nullptr;
    if (const engine::RectTransform* rect =
            holding ? holding->GetComponent<engine::RectTransform>() : nullptr)
        TapElement(*rect, "the build button");
}

void AutoplayPlayer::BuyAffordableUpgrade() {
    const game::UpgradeCanvas* panel = game::UpgradeCanvas::Instance;
    if (!panel)
        return;
    game::UpgradeButton* cheapest = nullptr;
    for (const auto& row : panel->upgradeButtonLists) {
        game::UpgradeButton* button = row.get();
        if (!button || !button->myUpgradeData || !button->myUpgradeData->IsBuyable())
            continue;
        // Only a strictly lower price replaces the choice, so among equal prices the earlier row
        // wins.
        if (!cheapest || button->myUpgradeData->CurrentPrice() < cheapest->myUpgradeData->CurrentPrice()) {
            cheapest = button;
        }
    }
    if (!cheapest)
        return;
    const int level = cheapest->myUpgradeData->GetLevel();
    cheapest->ToggleBuy();  // what the buy control does when tapped
    // The rise in level is the proof that the purchase went through. If it did not, nothing is
    // noted and the wait goes on.
    if (cheapest->myUpgradeData->GetLevel() > level) {
        const std::string what = "upgrade " + cheapest->myUpgradeData->publicNameTitle;
        // Levels start at 0 in the data and at 1 in the text: a track bought at level 0 is now at
        // 1 and reads as level 2.
        Note(what + " to level " + std::to_string(level + 2));
        Acted(what);
        if (firstUpgradeAt_ < 0.0)
            firstUpgradeAt_ = clock().time();
    }
}

void AutoplayPlayer::Note(std::string what) {
    char time[32];
    std::snprintf(time, sizeof time, "%9.1f s  ", clock().time());
    timeline_.push_back(time + what);
}

void AutoplayPlayer::Acted(const std::string& what) {
    const double now = clock().time();
    // The wait runs from the previous action, or from clock time 0 for the first one. It is closed
    // when the touch is queued, not when it has played out.
    const double wait = now - lastActionAt_;
    if (wait > kLongWait)
        ++longWaits_;
    if (wait > longestWait_) {
        longestWait_ = wait;
        longestWaitEnd_ = now;
        longestWaitEndedBy_ = what;
    }
    lastActionAt_ = now;
}

std::string AutoplayPlayer::Timeline() const {
    std::string text = "Autoplay timeline\n";
    for (const std::string& line : timeline_)
        text += "  " + line + "\n";
    if (timeline_.empty())
        text += "  (nothing happened)\n";
    return text + PacingSummary();
}

std::string AutoplayPlayer::PacingSummary() const {
    std::string text = "Pacing\n";
    auto line = [&text](const char* name, const std::string& value) {
        char row[200];
        std::snprintf(row, sizeof row, "  %-22s %s\n", name, value.c_str());
        text += row;
    };
    line("first request", requestTimes_.empty() ? "not yet" : Seconds(requestTimes_.front() - worldStartAt_));
    line("first upgrade", firstUpgradeAt_ < 0.0 ? "not yet" : Seconds(firstUpgradeAt_ - worldStartAt_));
    for (const auto& [world, took] : worldTimes_) {
        char done[80];
        std::snprintf(done, sizeof done, "%.1f s (%.1f min), world %d", took, took / 60.0, world + 1);
        line("world complete", done);
    }
    // The gaps that tell the pace are those after request 1, in thirds of the chain.
    std::vector<double> gaps;
    for (std::size_t i = 1; i < requestTimes_.size(); ++i)
        gaps.push_back(requestTimes_[i] - requestTimes_[i - 1]);
    // Rounds the third up, and the min calls keep the ends in range. Ten requests give 9 gaps,
    // split 3, 3 and 3; five requests give 4 gaps, split 2, 2 and 0, so the late line is left out.
    const std::size_t third = (gaps.size() + 2) / 3;
    const std::size_t ends[] = {std::min(third, gaps.size()), std::min(2 * third, gaps.size()), gaps.size()};
    std::string gapText = GapLine("early", gaps, 0, ends[0]) + GapLine("mid-way", gaps, ends[0], ends[1]) +
                          GapLine("late", gaps, ends[1], ends[2]);
    text += gapText;
    line("longest wait", Seconds(longestWait_) + " with nothing affordable, until game time " +
                             Seconds(longestWaitEnd_) +
                             (longestWaitEndedBy_.empty() ? "" : " (" + longestWaitEndedBy_ + ")"));
    // The label is plain text: it has to be changed together with kLongWait.
    line("waits over 2 min", std::to_string(longWaits_));
    int pickUps = 0;
    int taken = 0;
    for (const game::PickUp* pickUp : scene().FindAll<game::PickUp>(true)) {
        if (!pickUp->activeSave)
            continue;  // thrown bags come and go
        ++pickUps;
        // An inactive object counts as taken too, not only one marked as collected. The scene is
        // searched directly here, so the count does not depend on the age of the survey.
        taken += pickUp->HasBeenCollected() || !pickUp->gameObject().activeInHierarchy() ? 1 : 0;
    }
    line("pick-ups taken", std::to_string(taken) + " of " + std::to_string(pickUps) + " placed");
    line("villagers",
         std::to_string(std::max(startVillagers_, 0)) + " at start, " + std::to_string(villagers_) + " now");
    return text;
}

}  // namespace app
