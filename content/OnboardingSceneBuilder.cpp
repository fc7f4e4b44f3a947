#include "content/OnboardingSceneBuilder.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "content/GameContent.h"
#include "content/HudKit.h"
#include "content/ObjectBuilders.h"
#include "engine/core/Camera.h"
#include "engine/ui/RectMask.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/core/GameManager.h"
#include "game/onboarding/ArrowTutorial.h"
#include "game/onboarding/MessageHub.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/onboarding/UIOnBoardingScreen.h"
#include "game/onboarding/UIOnboardingHand.h"
#include "game/onboarding/UIOnboardingHandWorldSpace.h"
#include "game/onboarding/UpgradeOnboarding.h"
#include "game/ui/PanelTab.h"
#include "game/ui/UIManager.h"

namespace content {
namespace {

using namespace hud;
using Entry = game::UIOnBoardingScreen::EventForFocusMask;

constexpr int kMessageOrder = 35;  ///< above the panels, below the focus mask
constexpr int kFocusOrder = 40;    ///< above everything but the cover of world switches
const Color kShade{0.08f, 0.05f, 0.03f, 0.62f};
constexpr float kWorldCanvasScale = 0.02f;  ///< world units per canvas unit
constexpr float kArrowSize = 120.0f;        ///< canvas units
constexpr float kArrowHeight = 2.2f;        ///< of the arrow's middle over the place it points at, m
constexpr float kArrowReach = kArrowHeight + 0.5f * kArrowSize * kWorldCanvasScale;  ///< its top, m

// The HUD element of that name, anywhere below the HUD.
engine::RectTransform* HudElement(GameObject& hud, std::string_view name) {
    GameObject* found = hud.scene().FindByName(name);
    return found ? found->GetComponent<engine::RectTransform>() : nullptr;
}

game::PanelTab* HudTab(GameObject& hud, std::string_view name) {
    GameObject* found = hud.scene().FindByName(name);
    return found ? found->GetComponent<game::PanelTab>() : nullptr;
}

std::vector<Entry> FocusEntries() {
    std::vector<Entry> entries(5);
    entries[0].name = game::OnboardingManager::kDisplayAxe;
    entries[0].sizeDeltaFocusMask = Vec2(260.0f);
    entries[0].useHand = true;
    entries[0].anchoredPositionHand = Vec2(40.0f, 190.0f);

    entries[1].name = game::OnboardingManager::kShowCollectMissionReward;
    entries[1].lockInput = true;
    entries[1].sizeDeltaFocusMask = Vec2(680.0f, 210.0f);
    entries[1].useHand = true;
    entries[1].anchoredPositionHand = Vec2(160.0f, 170.0f);
    entries[1].useText = true;
    entries[1].explanationText = "MISSION DONE!\\nTAP TO CLAIM YOUR REWARD";

    entries[2].name = game::OnboardingManager::kShowCraftTab;
    entries[2].lockInput = true;
    entries[2].sizeDeltaFocusMask = Vec2(250.0f);
    entries[2].useHand = true;
    entries[2].rotateHand = true;
    entries[2].anchoredPositionHand = Vec2(200.0f, -40.0f);
    entries[2].useText = true;
    entries[2].explanationText = "TAP HERE";

    entries[3].name = game::OnboardingManager::kShowFirstCraft;
    entries[3].sizeDeltaFocusMask = Vec2(990.0f, 230.0f);
    entries[3].useHand = true;
    entries[3].anchoredPositionHand = Vec2(330.0f, 150.0f);
    entries[3].useText = true;
    entries[3].explanationText = "BUILD IT!";

    entries[4].name = game::OnboardingManager::kShowInventoryUpgrade;
    entries[4].sizeDeltaFocusMask = Vec2(990.0f, 210.0f);
    entries[4].useHand = true;
    entries[4].anchoredPositionHand = Vec2(330.0f, 140.0f);
    entries[4].useText = true;
    entries[4].explanationText = "CARRY MORE\\nUPGRADE YOUR BACKPACK";
    return entries;
}

// The hand that taps: a finger that points up from where the element is placed.
game::UIOnboardingHand& BuildHand(GameObject& parent) {
    game::UIOnboardingHand* made = nullptr;
    Built(parent, "OnboardingHand", {Vec2(0.0f), Vec2(0.0f), Vec2(0.5f), Vec2(0.0f), Vec2(170.0f)},
          [&made](GameObject& o) {
              engine::RectTransform& pose =
                  Element(o, "Hand", {Vec2(0.5f), Vec2(0.5f), Vec2(0.46f, 0.05f), Vec2(0.0f), Vec2(170.0f)});
              Picture(pose.gameObject(), "Hand").raycastTarget = false;
              auto& hand = o.AddComponent<game::UIOnboardingHand>();
              hand.hand = engine::Handle<GameObject>(pose.gameObject());
              made = &hand;
          });
    return *made;
}

// The mask's component stays on while its overlay comes and goes below it.
game::UIOnBoardingScreen& BuildFocusMask(GameObject& hud) {
    game::UIOnBoardingScreen* made = nullptr;
    Built(hud, "OnboardingScreen", Stretch(), [&made](GameObject& o) {
        o.AddComponent<engine::Canvas>().sortOrder = kFocusOrder;
        GameObject& overlay = Element(o, "Overlay", Stretch()).gameObject();
        auto& group = overlay.AddComponent<engine::CanvasGroup>();
        engine::RectTransform& hole =
            Element(overlay, "FocusHole", {Vec2(0.0f), Vec2(0.0f), Vec2(0.5f), Vec2(0.0f), Vec2(200.0f)});
        hole.gameObject().AddComponent<engine::RectMask>().inverted = true;
        auto& holeGroup = hole.gameObject().AddComponent<engine::CanvasGroup>();
        // Wherever the hole goes, the shade around it covers the screen.
        engine::Image& shade =
            Picture(hole.gameObject(), "Shade", Pinned(Vec2(0.5f), Vec2(9000.0f)), "", kShade);

        GameObject& content = Element(overlay, "Content", Stretch()).gameObject();
        engine::RectTransform& text = Element(
            content, "Explanation", Pinned(Vec2(0.5f, 0.0f), Vec2(900.0f, 190.0f), Vec2(0.0f, 640.0f)));
        Picture(text.gameObject(), "PanelRound", kPaper).raycastTarget = false;
        engine::Text& label =
            Label(text.gameObject(), "Text", Inset(30.0f, 10.0f, 30.0f, 10.0f), "", kTextTitle, kInk);
        label.raycastTarget = false;
        engine::RectTransform& handParent = Element(content, "HandParent", Stretch());
        game::UIOnboardingHand& hand = BuildHand(handParent.gameObject());

        GameObject& blocker =
            Picture(overlay, "Blocker", Stretch(), "", Color{0.0f, 0.0f, 0.0f, 0.0f}).gameObject();

        auto& screen = o.AddComponent<game::UIOnBoardingScreen>();
        screen.focusParent = engine::Handle<GameObject>(overlay);
        screen.focusParentCanvasGroup = group;
        screen.focusMaskParent = hole;
        screen.focusMaskCanvasGroup = holeGroup;
        screen.focusSubParent = engine::Handle<GameObject>(content);
        screen.darkening = shade;
        screen.explanationTextLayout = engine::Handle<GameObject>(text.gameObject());
        screen.explanationText = label;
        screen.handParent = handParent;
        screen.hand = engine::Handle<game::UIOnboardingHand>(hand);
        screen.raycastBlockerForAllScreen = engine::Handle<GameObject>(blocker);
        screen.eventForFocusMasks = FocusEntries();
        made = &screen;
    });
    return *made;
}

game::MessageHub& BuildMessageHub(GameObject& hud) {
    game::MessageHub* made = nullptr;
    Built(hud, "MessageHub",
          Pinned(Vec2(0.5f, 0.0f), Vec2(kMessageWidth, kMessageHeight), Vec2(0.0f, kMessageTopUpright)),
          [&made](GameObject& o) {
              o.AddComponent<engine::Canvas>().sortOrder = kMessageOrder;
              o.AddComponent<engine::CanvasGroup>();
              auto& panel = o.AddComponent<game::UIBehaviourBase>();
              panel.useFade = true;
              Picture(o, "PanelRound", kBark).raycastTarget = false;
              auto& hub = o.AddComponent<game::MessageHub>();
              hub.myUIBehaviourBase = engine::Handle<game::UIBehaviourBase>(panel);
              hub.mainText = Label(o, "Main", Inset(24.0f, 18.0f, 24.0f, 96.0f), "", kTextBig, kCream);
              hub.smallText = Label(o, "Small", Inset(24.0f, 130.0f, 24.0f, 18.0f), "", kTextBody, kPaper);
              hub.mainText->raycastTarget = false;
              hub.smallText->raycastTarget = false;
              made = &hub;
          });
    return *made;
}

// A picture on a canvas in the world, a little above the ground and turned to the camera's side.
GameObject& WorldPicture(engine::Scene& scene, const std::string& name, const std::string& sprite, float size,
                         float degrees) {
    GameObject& root = scene.CreateGameObject(name);
    GameObject& board = UiChild(root, "Board", Vec2(0.0f), Vec2(size));
    board.transform().SetLocalScale(engine::Vec3(kWorldCanvasScale));
    board.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    GameObject& picture = UiChild(board, "Picture", Vec2(0.0f), Vec2(size));
    picture.transform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, degrees));
    auto& image = picture.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return root;
}

// What comes and goes over the game keeps clear of the top rows: the notices and the tutorial's
// message under the mission panel on an upright screen, beside it on a wide one, where the bottom
// row leaves no room beneath. The message also keeps clear of what the tutorial's arrow points at
// (the axe, the tree): it moves under the place, or over the arrow, while it would hide them.
class PassingPlacement : public engine::Component {
public:
    static constexpr float kClearance = 40.0f;  ///< canvas units between the message and the place

    engine::Handle<engine::RectTransform> message;
    engine::Handle<engine::RectTransform> notice;
    engine::Handle<engine::RectTransform> hud;
    engine::Handle<engine::RectTransform> deck;  ///< the message stays above the cards

    void LateTick() override {
        const engine::RectTransform* screen = hud.get();
        if (!screen)
            return;
        const Vec2 size = screen->rect().size;
        const bool wide = size.x > size.y;
        const float top = wide ? kMissionTop : kMessageTopUpright;
        Place(message.get(), size, wide, kMessageWidth, ClearOfTheArrow(top, size.y));
        Place(notice.get(), size, wide, kNoticeWidth, wide ? kMissionTop : kNoticeTop);
    }

private:
    static void Place(engine::RectTransform* rect, Vec2 size, bool wide, float widest, float top) {
        if (!rect)
            return;
        const float width = std::min(widest, size.x - 2.0f * kMargin);
        Vec2 position(0.0f, top);
        if (wide)
            position.x = kMargin + kMissionWidth + kRowGap + width * 0.5f - size.x * 0.5f;
        if (rect->anchoredPosition != position)
            rect->anchoredPosition = position;
        if (rect->sizeDelta.x != width)
            rect->sizeDelta.x = width;
    }

    // The message's top edge: `top`, unless the message would lie over the arrow or its place.
    float ClearOfTheArrow(float top, float canvasHeight) const {
        const std::optional<std::pair<float, float>> pointed = PointedSpan();
        if (!pointed)
            return top;
        // Named copies rather than a structured binding: clang 14, the browser build's compiler,
        // cannot capture a binding in a lambda.
        const float arrowTop = pointed->first;
        const float place = pointed->second;
        const auto clear = [&](float at) {
            return at + kMessageHeight + kClearance <= arrowTop || at - kClearance >= place;
        };
        if (clear(top))
            return top;
        const float lowest = LowestTop(canvasHeight);
        const float below = place + kClearance;
        if (below <= lowest)
            return below;
        const float above = arrowTop - kClearance - kMessageHeight;
        return above >= kNoticeTop ? above : top;
    }

    // From the arrow's top down to the place it points at, canvas units; none while it is hidden.
    std::optional<std::pair<float, float>> PointedSpan() const {
        const game::ArrowTutorial* arrow = game::ArrowTutorial::Instance;
        const engine::Camera* camera = scene().mainCamera();
        const engine::RectTransform* screen = hud.get();
        const engine::Canvas* canvas = screen ? screen->canvas() : nullptr;
        if (!arrow || !arrow->IsShown() || !camera || !canvas)
            return std::nullopt;
        const engine::Vec3 over = arrow->transform().position();
        const engine::Vec3 ground(over.x, 0.0f, over.z);
        const engine::Vec3 tip(over.x, kArrowReach, over.z);
        const engine::Vec3 seenPlace = camera->WorldToScreenPoint(ground);
        const engine::Vec3 seenTip = camera->WorldToScreenPoint(tip);
        if (seenPlace.z <= 0.0f || seenTip.z <= 0.0f)
            return std::nullopt;
        const std::optional<Vec2> place = canvas->ScreenToCanvas(Vec2(seenPlace.x, seenPlace.y));
        const std::optional<Vec2> arrowTop = canvas->ScreenToCanvas(Vec2(seenTip.x, seenTip.y));
        if (!place || !arrowTop)
            return std::nullopt;
        return std::pair{std::min(arrowTop->y, place->y), std::max(arrowTop->y, place->y)};
    }

    // The lowest the message's top may go: above the cards, or a row's height over the bottom.
    float LowestTop(float canvasHeight) const {
        float floor = canvasHeight - kMessageHeight - 2.0f * kMargin;
        if (const engine::RectTransform* cards = deck.get()) {
            float highest = canvasHeight;
            for (const Vec2& corner : cards->CanvasCorners())
                highest = std::min(highest, corner.y);
            floor = std::min(floor, highest - kRowGap - kMessageHeight);
        }
        return floor;
    }
};

}  // namespace

void BuildOnboarding(engine::Scene& scene, GameObject& hud, GameContent& content) {
    // The level-up popup covers the message, as it covers the rest of the HUD.
    game::MessageHub& message = BuildMessageHub(hud);
    PlaceBelow(message.gameObject(), "LevelUpPopup");
    auto& placement = message.gameObject().AddComponent<PassingPlacement>();
    placement.message = engine::Handle<engine::RectTransform>(*message.GetComponent<engine::RectTransform>());
    if (GameObject* notices = hud.scene().FindByName("Notices")) {
        if (engine::Transform* banner = notices->transform().Find("Banner"))
            placement.notice = engine::Handle<engine::RectTransform>(
                *banner->gameObject().GetComponent<engine::RectTransform>());
    }
    placement.hud = engine::Handle<engine::RectTransform>(*hud.GetComponent<engine::RectTransform>());
    if (GameObject* cards = hud.scene().FindByName("Deck"))
        placement.deck = engine::Handle<engine::RectTransform>(*cards->GetComponent<engine::RectTransform>());
    game::UIOnBoardingScreen& screen = BuildFocusMask(hud);
    engine::RectTransform& axeMarker =
        Element(hud, "AxeMarker", {Vec2(0.0f), Vec2(0.0f), Vec2(0.5f), Vec2(0.0f), Vec2(10.0f)});

    // The tutorial's own hand, which shows a card's drag, stays up while the focus mask comes and
    // goes with its hand.
    GameObject& cardHandLayer = Element(hud, "CardHand", Stretch()).gameObject();
    cardHandLayer.AddComponent<engine::Canvas>().sortOrder = kMessageOrder + 1;
    game::UIOnboardingHand& cardHand = BuildHand(cardHandLayer);
    PlaceBelow(cardHandLayer, "LevelUpPopup");
    // The mask goes over the panels it points into and the card's hand, under the level-up popup: a
    // new level can arrive while the mask locks input on a button the popup covers, and then only
    // the popup's claim can answer.
    PlaceBelow(screen.gameObject(), "LevelUpPopup");

    if (game::UIManager* registry = game::UIManager::Instance) {
        registry->uiOnBoardingScreen = engine::Handle<game::UIOnBoardingScreen>(screen);
        registry->uiOnboardingHand = engine::Handle<game::UIOnboardingHand>(cardHand);
    }

    // The hand in the world points at the first request's site while it can be paid.
    GameObject& worldHand = WorldPicture(scene, "OnboardingHandWorld", "Hand", 130.0f, 180.0f);
    auto& pointer = worldHand.AddComponent<game::UIOnboardingHandWorldSpace>();
    pointer.hand = engine::Handle<GameObject>(worldHand.transform().Find("Board")->gameObject());
    pointer.hand->SetActive(false);
    pointer.staticOffset = engine::Vec3(0.0f, 0.0f, 2.0f);
    if (game::BigButtonSystem* button = game::BigButtonSystem::Instance)
        button->onboardingHand = &pointer;

    GameObject& arrow = WorldPicture(scene, "TutorialArrow", "Arrow", kArrowSize, -90.0f);
    arrow.transform().SetPosition(engine::Vec3(0.0f, kArrowHeight, 0.0f));
    auto& pointing = arrow.AddComponent<game::ArrowTutorial>();
    // The arrow bounces in by its scale: the picture, at scale 1 on its board, not the board, which
    // carries the canvas-to-world scale.
    pointing.pivotGO = engine::Handle<GameObject>(arrow.transform().Find("Board/Picture")->gameObject());
    pointing.Hide(false);

    auto& tutorial = scene.CreateGameObject("OnboardingManager").AddComponent<game::OnboardingManager>();
    tutorial.skipOnboarding_ = content.skipOnboarding;
    tutorial.myUIOnBoardingScreen = engine::Handle<game::UIOnBoardingScreen>(screen);
    if (engine::RectTransform* button = HudElement(hud, "UpgradeCraftButton")) {
        tutorial.UpgradeCraftButtonUI = engine::Handle<GameObject>(button->gameObject());
        tutorial.UpgradeCraftButtonUIReference = engine::Handle<engine::RectTransform>(*button);
    }
    if (engine::RectTransform* pages = HudElement(hud, "Pages"))
        tutorial.CraftCanvasTransform = engine::Handle<engine::RectTransform>(*pages);
    tutorial.AxeToolUIReference = axeMarker;
    tutorial.CraftPanelTab = engine::Handle<game::PanelTab>(HudTab(hud, "CraftTab"));
    tutorial.UpgradePanelTab = engine::Handle<game::PanelTab>(HudTab(hud, "UpgradesTab"));

    auto& upgrades = scene.CreateGameObject("UpgradeOnboarding").AddComponent<game::UpgradeOnboarding>();
    upgrades.skipOnboarding = content.skipOnboarding;
    if (!content.worlds.empty())
        upgrades.world1UpgradeDatas = content.worlds.front().upgrades;
    upgrades.myUIOnBoardingScreen = engine::Handle<game::UIOnBoardingScreen>(screen);
    upgrades.UpgradeCraftButtonUIReference = tutorial.UpgradeCraftButtonUIReference;
    upgrades.UpgradeCanvasTransform = tutorial.CraftCanvasTransform;
    upgrades.mainTutorial = &tutorial;
}

}  // namespace content
