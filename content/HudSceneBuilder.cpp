/*
 * Builds the in-game HUD as a tree of UI objects in code and wires the game components to the
 * pictures, labels and buttons they drive. BuildHud creates the canvas root and runs the builders
 * in drawing order, because later siblings lie over earlier ones. A builder makes elements with
 * the helpers of the hud namespace, adds a game component and stores handles to the parts in its
 * fields. Rows of the lists and the world cover come from templates that are run when an instance
 * is made. Click handlers mostly hold handles and test them first, so a press after the target is
 * gone does nothing. Two round buttons are built before the screens they open, so their handlers
 * share a handle that BuildHud fills in afterwards.
 */
#include "content/HudSceneBuilder.h"

#include <algorithm>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/HudKit.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/buildings/BigButtonHolding.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/buildings/BuildingCraftSlotCanvas.h"
#include "game/buildings/CraftButton.h"
#include "game/buildings/CraftCanvas.h"
#include "game/buildings/FireLevelBar.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScreen.h"
#include "game/core/WorldCompleteBanner.h"
#include "game/core/WorldNavigationCanvas.h"
#include "game/core/WorldNavigationTab.h"
#include "game/core/WorldNextButton.h"
#include "game/economy/Bills.h"
#include "game/economy/ItemUISetter.h"
#include "game/economy/UIIconAnimator.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/progression/BuyButton.h"
#include "game/progression/PanelSelectionButton.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeCanvasPanel.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "game/ui/BasePanel.h"
#include "game/ui/FillingSquareProgressBar.h"
#include "game/ui/NoticeBanner.h"
#include "game/ui/PanelTab.h"
#include "game/ui/UIBehaviourBase.h"

namespace content {
namespace {

using namespace hud;
using engine::Alignment;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A phone held upright. Matching width and height halfway keeps the short side of the screen near
// 1080 units in both orientations, so one layout anchored to the edges fits portrait and landscape.
const Vec2 kReferenceScreen{1080.0f, 1920.0f};
// Shared by the HUD canvas and the cover's own canvas; if the two differed, the cover would scale
// differently from what it hides.
constexpr float kMatchWidthOrHeight = 0.5f;
constexpr int kCoverSortOrder = 900;  ///< over the windows and the tutorial, under the loading iris

// A round close control with a cross, at the top-right corner of a window.
template <class Fn>
void CloseControl(GameObject& window, Fn&& onClick) {
    // Offsets grow to the right and downward, so -24 and 24 move the circle inward from the
    // window's right and top edges.
    engine::Image& circle =
        Picture(window, "Close", Pinned(Vec2(1.0f, 0.0f), Vec2(110.0f), Vec2(-24.0f, 24.0f)), "Circle",
                Color{0.88f, 0.36f, 0.24f, 1.0f});
    Label(circle.gameObject(), "Cross", Stretch(), "X", kTextTitle, kWhite);
    // Both windows pass one named `close` lambda here and to their dim picture. Forwarding a named
    // lambda passes it as an lvalue, so it is still whole for its next use.
    Clickable(circle.gameObject(), std::forward<Fn>(onClick));
}

// A vertical scroll list filling `parent`: the returned content grows downward from the top.
GameObject& ScrollList(GameObject& parent, const std::string& name, const Place& place) {
    // The viewport does the clipping and the scrolling, while rows belong under the returned
    // content. The scroll component is therefore found on the parent of what this returns, which
    // is how BuildWorldNavigation gets at it.
    engine::RectTransform& viewport = Element(parent, name, place);
    viewport.gameObject().AddComponent<engine::RectMask>();
    // The content is tied to the viewport's top edge over its full width and starts with zero
    // height. Whoever adds rows has to set the height, as StackWorldTabs does for the worlds, or
    // there is nothing to scroll through.
    engine::RectTransform& content =
        Element(viewport.gameObject(), "Content",
                {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(0.0f)});
    auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.content = engine::Handle<engine::RectTransform>(content);
    scroll.viewport = engine::Handle<engine::RectTransform>(viewport);
    return content.gameObject();
}

// --- the money counter -----------------------------------------------------------------------------

engine::RectTransform& BuildMoneyCounter(GameObject& hud, GameContent& content) {
    // Set inside the first lambda and dereferenced by the second, so the counter has to be built
    // before the burst that flies to its coin.
    engine::RectTransform* icon = nullptr;
    GameObject& counter = Built(
        hud, "MoneyCounter", Pinned(Vec2(0.0f), Vec2(380.0f, 124.0f), Vec2(kMargin)), [&](GameObject& o) {
            Picture(o, "Pill", kBark);
            icon = Picture(o, "Icon", Pinned(Vec2(0.0f, 0.5f), Vec2(104.0f), Vec2(14.0f, 0.0f)), "Coin")
                       .gameObject()
                       .GetComponent<engine::RectTransform>();
            // The left inset of 132 clears the coin, which spans 14 to 118, and leaves a gap of 14
            // before the digits.
            engine::Text& value = Label(o, "Value", Inset(132.0f, 0.0f, 28.0f, 0.0f), "0", kTextBig, kCream,
                                        Alignment::MiddleLeft);
            // Banknotes flying home punch the coin as they arrive.
            icon->gameObject().AddComponent<game::UIIconAnimator>().icon =
                engine::Handle<engine::Image>(*icon->GetComponent<engine::Image>());
            // The money item is dereferenced here, so the content must already hold it when the
            // HUD is built.
            auto& setter = o.AddComponent<game::ItemUISetter>(*content.money, true);
            setter.iconRect = engine::Handle<engine::RectTransform>(*icon);
            setter.valueText = engine::Handle<engine::Text>(value);
        });
    // Notes of a money burst fly to the counter's coin and bounce the counter as they land.
    Built(hud, "MoneyBurst", Stretch(), [&](GameObject& o) {
        // The recipe for one flying note. The picture takes no touches, so a burst crossing the
        // screen does not get in the way of the buttons beneath it.
        const engine::Template note("Note", [](GameObject& n) {
            auto& rect = n.AddComponent<engine::RectTransform>();
            rect.sizeDelta = Vec2(56.0f);
            Picture(n, "Coin").raycastTarget = false;
        });
        auto& bills = o.AddComponent<game::Bills>(note, 0x4E07E5u);
        bills.startMarker =
            engine::Handle<engine::RectTransform>(Element(o, "Start", Pinned(Vec2(0.0f), Vec2(10.0f))));
        // The coin is where the notes are headed, while the bounce is applied to the whole
        // counter. That is why two different rects are handed over.
        bills.targetPosition = engine::Handle<engine::RectTransform>(*icon);
        bills.bounceRectTransform =
            engine::Handle<engine::RectTransform>(*counter.GetComponent<engine::RectTransform>());
    });
    return *counter.GetComponent<engine::RectTransform>();
}

// --- the fire's rings -------------------------------------------------------------------------------

// Under the options gear: a flame and a square per ring the fire can light, lit up to its ring.
void BuildFireLevelBar(GameObject& hud, const GameContent& content) {
    // The row is sized once for the whole game, so it takes the largest fire of any world. A fire
    // with 3 levels asks for 4 squares; a world without a fireplace is passed over, and at least
    // one square is made even if no world has one.
    int rings = 1;
    for (const WorldContent& world : content.worlds) {
        if (const BuildingSiteContent* fire =
                world.buildings.FirstOfType(game::BuildingElementTypeEnum::Fireplace))
            rings = std::max(rings, fire->LevelCount() + 1);
    }
    constexpr float kSquare = 40.0f;
    constexpr float kGap = 10.0f;
    // 64 units hold the flame, a square with its gap takes 50, and 16 close the right end. Four
    // rings give 64 + 200 + 16 = 280.
    const float width = 64.0f + static_cast<float>(rings) * (kSquare + kGap) + 16.0f;
    GameObject& row =
        Built(hud, "FireLevels",
              Pinned(Vec2(1.0f, 0.0f), Vec2(width, kFireLevelsHeight), Vec2(-kMargin, kFireLevelsTop)),
              [](GameObject& o) { Picture(o, "PillFlat", kBark).raycastTarget = false; });
    Picture(row, "Flame", Pinned(Vec2(0.0f, 0.5f), Vec2(52.0f), Vec2(10.0f, 0.0f)), "Fireplace")
        .raycastTarget = false;
    // The follower is given both the bar and, in the loop below, the separate squares, so it can
    // reach the row as a whole or ring by ring.
    auto& bar = row.AddComponent<game::FillingSquareProgressBar>();
    auto& follower = row.AddComponent<game::FireLevelBar>();
    follower.bar = bar;
    for (int i = 0; i < rings; ++i) {
        // Squares start at 68, just past the flame that ends at 62, and step by 50. With four
        // rings the last one spans 218 to 258 of a row 280 wide.
        engine::RectTransform& square =
            Element(row, "Ring" + std::to_string(i),
                    Pinned(Vec2(0.0f, 0.5f), Vec2(kSquare),
                           Vec2(68.0f + static_cast<float>(i) * (kSquare + kGap), 0.0f)));
        // A square holds a lit and an unlit picture on the same spot, and the segment is given
        // both so that one can stand in for the other.
        auto& segment = square.gameObject().AddComponent<game::FillingSquareProgressBarSegment>();
        engine::Image& lit = Picture(square.gameObject(), "Lit", Stretch(), "PanelRoundFlat", kFire);
        engine::Image& unlit = Picture(square.gameObject(), "Unlit", Stretch(), "PanelRoundFlat", kTrack);
        lit.raycastTarget = false;
        unlit.raycastTarget = false;
        segment.activeImage = lit.gameObject();
        segment.inactiveImage = unlit.gameObject();
        // Puts the square in its unlit state, once both pictures have been assigned to the
        // segment.
        segment.SetInactiveSegment();
        // Added from left to right, so an index in this list is the ring's number counted from the
        // flame.
        follower.squares.emplace_back(segment);
    }
}

// --- the build button ----------------------------------------------------------------------------

// The build button moves the reward holder 70 units below its top edge; the tag hangs this much
// above the holder so that it covers less of the face and none of the count.
constexpr float kRewardTagLift = 26.0f;
// Sets both the size of the round buttons and how far the build button keeps from the WORLDS
// button on a wide screen, so a change here moves both together.
constexpr float kRoundButton = 170.0f;
// With the two round buttons beside it, the row fits a phone at the largest interface size.
const Vec2 kBigButtonSize{520.0f, 230.0f};
constexpr float kBigButtonRaise = kMargin + 40.0f;  ///< from the bottom edge

// The build button stands in the middle of the bottom row on an upright screen. On a wide one it
// moves beside WORLDS, under the right thumb, and leaves the villager cards the long stretch from
// UPGRADE to it, where a whole village's names can be read. Placed only when the screen turns, so
// that the button's shake keeps its own rest position.
class BigButtonPlacement : public engine::Component {
public:
    // The root of the HUD, whose size tells how the screen is held. While this handle is empty the
    // button stays where it was built.
    engine::Handle<engine::RectTransform> hud;

    // Compares the current shape of the screen with the one last placed for, and moves the button
    // only when they differ. Placing it on every tick would undo the shake, which moves this same
    // rect.
    void LateTick() override {
        const engine::RectTransform* screen = hud.get();
        auto* button = GetComponent<engine::RectTransform>();
        if (!screen || !button)
            return;
        const Vec2 size = screen->rect().size;
        // An exactly square screen counts as upright.
        const bool wide = size.x > size.y;
        // An empty optional equals neither true nor false, so the first tick gets past this test
        // and places the button whatever the orientation.
        if (wide_ == wide)
            return;
        wide_ = wide;
        // On a wide screen the button hangs from the bottom-right corner, shifted left by the
        // margin, the 170 units of the WORLDS button and one row gap, so it ends just short of
        // that button. The upright place is the same one BuildBigButton starts with.
        Apply(*button, wide ? Pinned(Vec2(1.0f), kBigButtonSize,
                                     Vec2(-kMargin - kRoundButton - kRowGap, -kBigButtonRaise))
                            : Pinned(Vec2(0.5f, 1.0f), kBigButtonSize, Vec2(0.0f, -kBigButtonRaise)));
    }

private:
    // The orientation of the last placement; empty until the first one.
    std::optional<bool> wide_;
};

// Splits the button in two: a holding component on the button takes the press and owns its look,
// and a system on an object of its own receives the click and the handles to the faces, tags and
// effects. Children are added from back to front: the preparing face, the building face, the
// reward tag, the missing tag and the flash.
game::BigButtonSystem& BuildBigButton(GameObject& hud) {
    engine::Scene& scene = hud.scene();
    // Starts in the upright place; BigButtonPlacement corrects it on its first tick if the screen
    // is wide.
    engine::RectTransform& button =
        Element(hud, "BigButton", Pinned(Vec2(0.5f, 1.0f), kBigButtonSize, Vec2(0.0f, -kBigButtonRaise)));
    // Needs the root's RectTransform, which BuildHud adds before it calls any builder.
    button.gameObject().AddComponent<BigButtonPlacement>().hud =
        engine::Handle<engine::RectTransform>(*hud.GetComponent<engine::RectTransform>());
    // Grey until the first request is shown: green would promise a price paid before there is one.
    auto& buttonImage = Picture(button.gameObject(), "ButtonGrey");
    auto& holding = button.gameObject().AddComponent<game::BigButtonHolding>();
    // One picture serves as the visible face and as the press area. The decorations over it switch
    // off their raycast target so that touches land on it.
    holding.buttonImage = buttonImage;
    holding.imageTrigger = buttonImage;

    auto& system =
        scene.CreateGameObject("BigButtonSystem", &hud.transform()).AddComponent<game::BigButtonSystem>();
    system.bigButtonHolding = holding;
    // This handler holds a plain reference rather than a handle, so the system must live as long
    // as the button's event can fire. Both objects hang under the HUD root.
    holding.onClickEvent.Subscribe([&system] { system.ClickButton(); });

    // The preparing face moves down onto the button's lip while pressed.
    engine::RectTransform& preparing =
        Element(button.gameObject(), "Preparation", Inset(0.0f, 0.0f, 0.0f, 24.0f));
    holding.preparationStateRectTransform = preparing;
    holding.anchoredPositionUp = Vec2(0.0f, 24.0f);  // (top, bottom) insets, as made above
    // Top and bottom insets add up to 24 in both states (0 + 24 and 16 + 8), so the face keeps its
    // height and slides down by 16 instead of being squeezed.
    holding.anchoredPositionDown = Vec2(16.0f, 8.0f);
    system.preparationStateGameobject = preparing.gameObject();
    engine::Image& iconBack =
        Picture(preparing.gameObject(), "IconBack", Pinned(Vec2(0.0f, 0.5f), Vec2(150.0f), Vec2(30.0f, 0.0f)),
                "CircleFlat", Color{1.0f, 1.0f, 1.0f, 0.35f});
    // The circle and the icon on it are decoration; as touch targets they would cover part of the
    // press area.
    iconBack.raycastTarget = false;
    engine::Image& icon =
        Picture(iconBack.gameObject(), "Icon", Inset(14.0f, 14.0f, 14.0f, 14.0f), "Fireplace");
    icon.raycastTarget = false;
    system.buildingIconImages.emplace_back(icon);
    // Dark ink: both the grey and the green face are too light for white. The count sits low
    // enough to stay clear of the reward tag over the top edge, pressed or not.
    system.resourceNeedText = Label(preparing.gameObject(), "ResourceNeed", Inset(240.0f, 40.0f, 20.0f, 0.0f),
                                    "0/0", kTextBig + 8.0f, kInk);
    // What the count is of, between the building's icon and the count.
    engine::Image& resourceIcon = Picture(preparing.gameObject(), "ResourceIcon",
                                          Pinned(Vec2(0.0f, 0.5f), Vec2(66.0f), Vec2(172.0f, 20.0f)), "Wood");
    // The icon spans 172 to 238 and so ends just before the count, whose left inset is 240. The
    // vertical offset of 20 goes with the count's top inset of 40, which also lowers its middle by
    // 20.
    resourceIcon.raycastTarget = false;
    system.resourceIconImages.emplace_back(resourceIcon);
    // The whole button shakes, so its faces and tags move with it as children.
    system.shakeTarget = button;

    // Shown in place of the preparing face while a building goes up. On a button of 520 by 230 the
    // insets leave a bar 448 wide and 86 tall.
    engine::RectTransform& building =
        Element(button.gameObject(), "BuildingFace", Inset(36.0f, 60.0f, 36.0f, 84.0f));
    system.buildingStateGameobject = building.gameObject();
    Picture(building.gameObject(), "Track", Stretch(), "PillFlat", kTrack).raycastTarget = false;
    // Drawn over the track and under the label. It is filled from one side, and zero keeps it
    // invisible until progress is written to it.
    auto& fill = Picture(building.gameObject(), "Fill", Stretch(), "PillFlat", kCream);
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    system.fillImage = fill;
    Label(building.gameObject(), "BuildingLabel", Stretch(), "BUILDING", kTextBody, kInk);
    // The button starts on its preparing face, so this one is hidden once its parts have been made
    // and handed over.
    building.gameObject().SetActive(false);

    // A tag straddling the top edge: what the request gives.
    engine::RectTransform& reward = Element(
        button.gameObject(), "Reward",
        {Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, 70.0f), Vec2(400.0f, 92.0f)});
    // The holder hangs by its bottom edge, 70 units below the button's top edge. With a height of
    // 92 it reaches from 22 above that edge to 70 below it.
    system.rewardParentTransform = reward;
    // The tag is a separate child stretched over the holder and lifted by 26, so it keeps that
    // lift wherever the holder is moved. It covers the stretch from 48 above the button's top edge
    // to 44 below it.
    engine::RectTransform& tag =
        Element(reward.gameObject(), "Tag",
                {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f, -kRewardTagLift), Vec2(0.0f)});
    Picture(tag.gameObject(), "Pill", kPaper).raycastTarget = false;
    system.rewardText =
        Label(tag.gameObject(), "RewardText", Inset(16.0f, 0.0f, 16.0f, 0.0f), "", kTextBody, kInk);

    // Over the button, for a moment after a press without the price: what is still missing.
    engine::RectTransform& missing = Element(
        button.gameObject(), "Missing",
        {Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -64.0f), Vec2(440.0f, 96.0f)});
    // This tag hangs by its bottom edge 64 units above the button and is 96 tall, so it spans 64
    // to 160 above the top edge. The reward tag ends at 48, which leaves 16 between them and lets
    // both show at once.
    Picture(missing.gameObject(), "PillFlat", Color{0.72f, 0.16f, 0.12f, 1.0f}).raycastTarget = false;
    system.missingResourceText =
        Label(missing.gameObject(), "MissingText", Inset(16.0f, 0.0f, 16.0f, 0.0f), "", kTextBody, kCream);
    system.missingResourceParent = engine::Handle<GameObject>(missing.gameObject());
    missing.gameObject().SetActive(false);

    // Reaches 20 units past the button on every side and starts fully transparent. Being added
    // after the faces and tags, it lies over them when it lights up.
    auto& flash = Picture(button.gameObject(), "ClickFlash", Inset(-20.0f, -20.0f, -20.0f, -20.0f),
                          "PillFlat", Color{1.0f, 0.95f, 0.7f, 0.0f});
    // Matters more here than elsewhere: an unseen picture over the whole button would otherwise
    // sit between the finger and the press area.
    flash.raycastTarget = false;
    system.onClickBackgroundEffectImage = flash;
    // The two sparkle objects start inactive, so neither shows before the system has a use for it.
    GameObject& idle = scene.CreateGameObject("IdleSparkles", &button.transform());
    idle.SetActive(false);
    system.buttonAvailableIdleParticle = idle;
    GameObject& clicked = scene.CreateGameObject("ClickSparkles", &button.transform());
    clicked.SetActive(false);
    system.buttonAvailableClickedParticle = clicked;
    return system;
}

// --- round HUD buttons ---------------------------------------------------------------------------

template <class Fn>
GameObject& RoundButton(GameObject& hud, const std::string& name, Vec2 corner, float towardCentre,
                        const std::string& face, const std::string& icon, const std::string& caption,
                        const Color& captionColor, Fn&& onClick) {
    // `towardCentre` carries the sign as well as the distance: the left corner passes the margin
    // and the right corner its negative. The extra 60 units lift the button further off the bottom
    // edge.
    engine::RectTransform& rect =
        Element(hud, name, Pinned(corner, Vec2(kRoundButton), Vec2(towardCentre, -kMargin - 60.0f)));
    Picture(rect.gameObject(), face);
    // The uneven insets leave a square of 90 by 90 and keep 54 units free below it for the
    // caption.
    Picture(rect.gameObject(), "Icon", Inset(40.0f, 26.0f, 40.0f, 54.0f), icon).raycastTarget = false;
    // Sits inside the button's lower edge, from 10 to 60 units above it. It is 40 wider than the
    // button, so a word has 210 units to fit in.
    Label(rect.gameObject(), "Caption",
          {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -10.0f), Vec2(40.0f, 50.0f)},
          caption, kTextSmall, captionColor);
    Clickable(rect.gameObject(), std::forward<Fn>(onClick));
    return rect.gameObject();
}

// Pokes 10 units out of the button's top-right corner. The dot is returned visible, and callers
// hide it after adding what belongs on it.
GameObject& RedDot(GameObject& button) {
    engine::Image& dot =
        Picture(button, "RedDot", Pinned(Vec2(1.0f, 0.0f), Vec2(76.0f), Vec2(10.0f, -10.0f)), "RedDot");
    dot.raycastTarget = false;
    return dot.gameObject();
}

// --- the upgrade/craft panel ---------------------------------------------------------------------

// One row of the upgrade tab: icon, title, level bar, value preview and the buy control.
engine::Template UpgradeRowTemplate(game::ItemData& money) {
    // The lambda runs when a row is made, long after this function has returned, and it holds the
    // money item by reference. That item therefore has to outlive the template.
    return engine::Template("UpgradeRow", [&money](GameObject& row) {
        // The height of 200 has to agree with the rowHeight given to the upgrade list, or rows
        // would overlap or drift apart. The card inside leaves 16 units at the bottom as the gap
        // to the next row.
        row.AddComponent<engine::RectTransform>().sizeDelta = Vec2(0.0f, 200.0f);
        GameObject& card = Element(row, "Card", Inset(0.0f, 0.0f, 0.0f, 16.0f)).gameObject();
        Picture(card, "PanelRound", kCream);
        auto& button = row.AddComponent<game::UpgradeButton>();
        engine::Image& iconBack =
            Picture(card, "IconBack", Pinned(Vec2(0.0f, 0.5f), Vec2(140.0f), Vec2(22.0f, 0.0f)), "CircleFlat",
                    kTabIdle);
        button.upgrade_ImageIcon =
            Picture(iconBack.gameObject(), "Icon", Inset(18.0f, 18.0f, 18.0f, 18.0f), "Boots");
        // Text starts at 180, right of the icon that ends at 162, and is 440 narrower than the
        // card, which leaves 260 on the right. The buy button takes 252 of those, so a long title
        // cannot run under it.
        button.upgrade_textTitleRef =
            Label(card, "Title",
                  {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f), Vec2(180.0f, 14.0f), Vec2(-440.0f, 60.0f)}, "",
                  kTextBody, kInk, Alignment::MiddleLeft);
        button.upgrade_valuesPreviewsText =
            Label(card, "Preview",
                  {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f), Vec2(180.0f, 74.0f), Vec2(-440.0f, 50.0f)}, "",
                  kTextSmall, Color{0.45f, 0.32f, 0.2f, 1.0f}, Alignment::MiddleLeft);
        // The three lines stack inside the card's 184 units: title from 14 to 74, preview from 74
        // to 124 and this bar from 136 to 160.
        engine::RectTransform& barRect =
            Element(card, "LevelBar",
                    {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f), Vec2(180.0f, 136.0f), Vec2(-440.0f, 24.0f)});
        Picture(barRect.gameObject(), "PillFlat", kTrack);
        auto& bar = Picture(barRect.gameObject(), "Fill", Stretch(), "PillFlat", kGrowth);
        bar.fillMethod = engine::Image::FillMethod::Horizontal;
        bar.fillAmount = 0.0f;
        button.fillingBar = bar;

        // A warm glow behind the buy button while the purchase is possible; the button itself stays.
        auto& glow =
            Picture(card, "BuyGlow", Pinned(Vec2(1.0f, 0.5f), Vec2(262.0f, 162.0f), Vec2(-6.0f, 0.0f)),
                    "PillFlat", Color{1.0f, 0.82f, 0.3f, 0.6f});
        // The glow shows 16 units past the buy button on every side: 262 by 162 around 230 by 130,
        // with its right edge at 6 instead of 22. It is made first, so the button covers its
        // middle.
        glow.raycastTarget = false;
        engine::RectTransform& buyRect =
            Element(card, "Buy", Pinned(Vec2(1.0f, 0.5f), Vec2(230.0f, 130.0f), Vec2(-22.0f, 0.0f)));
        auto& buy = buyRect.gameObject().AddComponent<game::BuyButton>();
        // The first sprite is read from the component, so the component has to be added before its
        // picture is made.
        auto& buyImage = Picture(buyRect.gameObject(), buy.buyableSprite);
        buy.itemData = &money;
        buy.buttonImage = buyImage;
        buy.triggerImage = glow;
        // Dark ink reads on the green face and on the grey one alike (white on grey did not).
        buy.priceText =
            Label(buyRect.gameObject(), "Price", Inset(8.0f, 0.0f, 8.0f, 16.0f), "", kTextBody, kInk);
        // The press goes to the row's component and not to the buy button itself. The handle is
        // captured by value, so a press that arrives after the row is gone is ignored.
        const engine::Handle<game::UpgradeButton> owner(button);
        Clickable(buyRect.gameObject(), [owner] {
            if (owner)
                owner->ToggleBuy();
        });
        button.myBuyButton = buy;
    });
}

// One step of the build chain in the craft tab: icon, name, description, price against the
// reserves and its state; only the step to build now has a live button.
engine::Template CraftSlotTemplate() {
    // Captures nothing, so unlike the upgrade row this template does not depend on the life of any
    // outside object. The slot component sits on the row and gets handles to the parts made on the
    // card.
    return engine::Template("CraftSlot", [](GameObject& row) {
        // Has to agree with the rowHeight given to the craft list. Less the 16 units of gap, the
        // card is 204 tall.
        row.AddComponent<engine::RectTransform>().sizeDelta = Vec2(0.0f, 220.0f);
        auto& slot = row.AddComponent<game::BuildingCraftSlotCanvas>();
        GameObject& card = Element(row, "Card", Inset(0.0f, 0.0f, 0.0f, 16.0f)).gameObject();
        Picture(card, "PanelRound", kCream);
        engine::Image& iconBack =
            Picture(card, "IconBack", Pinned(Vec2(0.0f, 0.5f), Vec2(140.0f), Vec2(22.0f, 0.0f)), "CircleFlat",
                    kTabIdle);
        slot.elementIcon = Picture(iconBack.gameObject(), "Icon", Inset(18.0f, 18.0f, 18.0f, 18.0f), "House");
        slot.elementNameText =
            Label(card, "Name",
                  {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f), Vec2(180.0f, 14.0f), Vec2(-440.0f, 60.0f)}, "",
                  kTextBody, kInk, Alignment::MiddleLeft);
        slot.elementDescriptionText =
            Label(card, "Description",
                  {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f), Vec2(180.0f, 74.0f), Vec2(-440.0f, 60.0f)}, "",
                  kTextSmall, Color{0.45f, 0.32f, 0.2f, 1.0f}, Alignment::UpperLeft);
        // The first letter picks the slot's field at the end of the loop: 'W' goes to the wood
        // unit and anything else to the stone unit. A third resource in this list would replace
        // the stone unit, so the choice has to grow along with the list.
        for (const char* resource : {"Wood", "Stone"}) {
            // Both units are placed on the same spot near the card's bottom left, so they can be
            // read only one at a time.
            engine::RectTransform& need = Element(card, std::string(resource) + "Need",
                                                  {Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f),
                                                   Vec2(180.0f, -26.0f), Vec2(300.0f, 52.0f)});
            auto& unit = need.gameObject().AddComponent<game::BuildingCraftSlotCanvasNeedUnit>();
            Picture(need.gameObject(), "Icon", Pinned(Vec2(0.0f, 0.5f), Vec2(52.0f)), resource)
                .raycastTarget = false;
            unit.countText = Label(need.gameObject(), "Count", Inset(64.0f, 0.0f, 0.0f, 0.0f), "", kTextBody,
                                   kInk, Alignment::MiddleLeft);
            unit.enoughColor = Color{0.24f, 0.5f, 0.16f, 1.0f};
            unit.shortColor = Color{0.78f, 0.26f, 0.16f, 1.0f};
            (resource[0] == 'W' ? slot.woodBuildingCraftSlotCanvasNeedUnit
                                : slot.stoneBuildingCraftSlotCanvasNeedUnit) =
                engine::Handle<game::BuildingCraftSlotCanvasNeedUnit>(unit);
        }
        engine::RectTransform& buttonRect =
            Element(card, "Craft", Pinned(Vec2(1.0f, 0.5f), Vec2(230.0f, 130.0f), Vec2(-22.0f, 0.0f)));
        // The three sprite names are set first because the picture below takes its starting face
        // from lockedSprite; a new slot is grey until it is told otherwise.
        auto& craft = buttonRect.gameObject().AddComponent<game::CraftButton>();
        craft.craftSprite = "ButtonGreen";
        craft.lockedSprite = "ButtonGrey";
        craft.underCraftingSprite = "ButtonOrange";
        craft.buttonImage = Picture(buttonRect.gameObject(), craft.lockedSprite);
        craft.buttonText = Label(buttonRect.gameObject(), "Label", Inset(8.0f, 0.0f, 8.0f, 16.0f), "CRAFT",
                                 kTextSmall, kWhite);
        slot.myCraftButton = engine::Handle<game::CraftButton>(craft);
        // Captured by value and tested on the press, so a button whose slot has been removed does
        // nothing.
        const engine::Handle<game::BuildingCraftSlotCanvas> owner(slot);
        Clickable(buttonRect.gameObject(), [owner] {
            if (owner)
                owner->OnButtonClick();
        });
        engine::Image& done =
            Picture(card, "Done", Pinned(Vec2(1.0f, 0.0f), Vec2(64.0f), Vec2(-28.0f, 10.0f)), "Check");
        done.raycastTarget = false;
        // The slot gets the object rather than the picture, so the whole mark can be switched on
        // and off.
        slot.doneMark = engine::Handle<GameObject>(done.gameObject());

        // Steps still ahead are veiled, with their place in the chain.
        engine::Image& veil = Picture(row, "Locked", Inset(0.0f, 0.0f, 0.0f, 16.0f), "PanelRoundFlat",
                                      Color{0.55f, 0.45f, 0.36f, 0.55f});
        // The veil is a sibling made after the card with the same insets, so it covers the card
        // exactly. It takes no touches, so a finger on it lands on whatever lies beneath.
        veil.raycastTarget = false;
        // Centred over the craft button: the lock's middle is 136 from the right edge and the
        // button's is 137. It sits 16 above the row's centre line to make room for the step text
        // below it.
        Picture(veil.gameObject(), "Lock", Pinned(Vec2(1.0f, 0.5f), Vec2(80.0f), Vec2(-96.0f, -16.0f)),
                "Lock")
            .raycastTarget = false;
        slot.unlockAtLevelText =
            Label(veil.gameObject(), "Step",
                  Pinned(Vec2(1.0f, 0.5f), Vec2(230.0f, 50.0f), Vec2(-22.0f, 44.0f)), "", kTextSmall, kInk);
        // Lock and text are children of the veil, so hiding this one object clears all three.
        slot.lockPanel = engine::Handle<GameObject>(veil.gameObject());
    });
}

// What BuildPage hands back for wiring: the page component and the scrolling content that its rows
// go into. Both pointers refer to objects in the scene and own nothing.
struct Page {
    game::UpgradeCanvasPanel* page = nullptr;
    GameObject* list = nullptr;
};

// Makes one page of the panel. The selection button belongs to the tab, so tabs have to be built
// before their pages.
Page BuildPage(GameObject& pages, const std::string& name, int index, game::PanelSelectionButton& selection) {
    GameObject& object = Element(pages, name, Stretch()).gameObject();
    object.AddComponent<engine::CanvasGroup>();
    auto& page = object.AddComponent<game::UpgradeCanvasPanel>();
    page.selectionButton = engine::Handle<game::PanelSelectionButton>(selection);
    GameObject& list = ScrollList(object, "List", Stretch());
    page.elementToAnim.emplace_back(list);
    // Called last, once the page has its selection button and the list it animates. The index is
    // the page's place among the tabs: 0 for upgrades and 1 for crafting.
    page.AwakeByUpgradeCanvas(index);
    return {&page, &list};
}

struct TabParts {
    game::PanelTab* tab = nullptr;
    game::PanelSelectionButton* selection = nullptr;  ///< on its icon, which grows while its page shows
};

TabParts Tab(GameObject& window, const std::string& name, const std::string& caption, const std::string& icon,
             float fromLeft, bool selected) {
    // Tabs are 380 wide and start at 40 and 450, so they end at 420 and 830. The close control of
    // the 1010-wide window begins at 876, clear of both.
    engine::RectTransform& rect =
        Element(window, name, Pinned(Vec2(0.0f), Vec2(380.0f, 120.0f), Vec2(fromLeft, 40.0f)));
    auto& tab = rect.gameObject().AddComponent<game::PanelTab>();
    tab.buttonImage = Picture(rect.gameObject(), "Pill", kTabIdle);
    tab.selectedColor = kFire;
    tab.unselectedColor = kTabIdle;
    // BuildUpgradeCraftPanel passes true for the upgrades tab alone; with two tabs set, both would
    // claim to be the starting one.
    tab.selectedInAwake = selected;
    // Icon and caption live on this child, so animating it leaves the pill and its touch area in
    // place.
    tab._gameObjectToAnimate =
        engine::Handle<GameObject>(Element(rect.gameObject(), "Face", Stretch()).gameObject());
    engine::Image& iconImage = Picture(*tab._gameObjectToAnimate, "Icon",
                                       Pinned(Vec2(0.0f, 0.5f), Vec2(76.0f), Vec2(26.0f, 0.0f)), icon);
    iconImage.raycastTarget = false;
    Label(*tab._gameObjectToAnimate, "Caption", Inset(100.0f, 0.0f, 16.0f, 0.0f), caption, kTextBody, kInk);
    const engine::Handle<game::PanelTab> target(tab);
    Clickable(rect.gameObject(), [target] {
        if (target)
            target->OnTabClickInput();
    });
    // Added to the icon's object and not to the tab's, so that the icon is what grows.
    return {&tab, &iconImage.gameObject().AddComponent<game::PanelSelectionButton>()};
}

// Ties a page to its tab through events, so neither type has to know the other. It has to run
// before the tab is first selected, because a selection made earlier would not bring up the page.
void ShowPageWithTab(game::PanelTab& tab, game::UpgradeCanvasPanel& page) {
    const engine::Handle<game::UpgradeCanvasPanel> shown(page);
    tab.OnSelected.Subscribe([shown] {
        if (!shown)
            return;
        // The page is brought up first and marked as selected after that.
        shown->Display();
        shown->ForceSelection();
    });
    tab.OnUnselected.Subscribe([shown] {
        if (shown)
            shown->Hide();
    });
}

// The panel, closed until its button opens it: an upgrade tab and a craft tab over one window.
// Returns the upgrade tab.
game::PanelTab& BuildUpgradeCraftPanel(GameObject& hud, GameContent& content) {
    GameObject& panel = Built(hud, "UpgradeCraftPanel", Stretch(), [](GameObject& o) { ModalPanel(o, 10); });
    // The panel's open state lives here. The handlers below reach it through a handle, and
    // BuildHud's button reaches it through the class's Instance.
    auto& state = panel.AddComponent<game::UpgradeCraftCanvas>();
    // Dereferenced without a test, so this relies on ModalPanel having put a UIBehaviourBase on
    // the panel just above.
    state.myUIBehaviourBase =
        engine::Handle<game::UIBehaviourBase>(*panel.GetComponent<game::UIBehaviourBase>());
    const engine::Handle<game::UpgradeCraftCanvas> target(state);
    // One closing action for three uses: a tap on the dim picture, the cross, and the start of a
    // construction. It can be copied freely, as it holds just a handle.
    auto close = [target] {
        if (target)
            target->HideUpgradeCraftPanelCanvas();
    };
    // Made before the window and therefore beneath it, so it is a tap beside the window that
    // closes the panel.
    Clickable(Picture(panel, "Dim", Stretch(), "", kDim).gameObject(), close);

    // Below the options corner, above the bottom row of buttons.
    GameObject& window = Element(panel, "Window",
                                 {Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(0.5f),
                                  Vec2(0.0f, (190.0f - 120.0f) * 0.5f), Vec2(1010.0f, -(190.0f + 120.0f))})
                             .gameObject();
    // The window keeps 190 units free above and 120 below. Its height is the screen's less 310,
    // and moving the centre down by (190 - 120) / 2 = 35 makes the margins uneven: on 1920 units
    // it runs from 190 to 1800.
    Picture(window, "PanelRound", kPaper);
    CloseControl(window, close);

    // The top inset of 190 leaves 30 units below the tabs, which end at 160.
    GameObject& pages = Element(window, "Pages", Inset(30.0f, 190.0f, 30.0f, 30.0f)).gameObject();
    const TabParts upgradeTab = Tab(window, "UpgradesTab", "UPGRADES", "UpgradeTab", 40.0f, true);
    const TabParts craftTab = Tab(window, "CraftTab", "BUILD", "House", 450.0f, false);
    const Page upgrades = BuildPage(pages, "UpgradePage", 0, *upgradeTab.selection);
    const Page crafts = BuildPage(pages, "CraftPage", 1, *craftTab.selection);
    // Both pages are subscribed to their tabs before the group below is given those tabs.
    ShowPageWithTab(*upgradeTab.tab, *upgrades.page);
    ShowPageWithTab(*craftTab.tab, *crafts.page);
    auto& group = window.AddComponent<game::BasePanel>();
    group.myPanelTabs = {engine::Handle<game::PanelTab>(*upgradeTab.tab),
                         engine::Handle<game::PanelTab>(*craftTab.tab)};

    // The list component sits on the scrolling content and names that same object as the parent of
    // its rows, so the rows move with the scroll.
    auto& upgradeList = upgrades.list->AddComponent<game::UpgradeCanvas>(UpgradeRowTemplate(*content.money));
    upgradeList.ViewParentTransform = engine::Handle<GameObject>(*upgrades.list);
    upgradeList.rowHeight = 200.0f;

    auto& craftList = crafts.list->AddComponent<game::CraftCanvas>();
    craftList.slotTemplate = CraftSlotTemplate();
    // The same 220 that CraftSlotTemplate gives a row; change both together.
    craftList.rowHeight = 220.0f;
    // Once a construction starts the player wants to see it go up.
    craftList.OnCraftStart.Subscribe(close);
    // Subscribed with a handle, so a state change after the list is gone is ignored. The slots are
    // refreshed on opening, because reserves may have changed while the panel was shut; closing
    // needs no refresh.
    const engine::Handle<game::CraftCanvas> crafted(craftList);
    state.OnPanelStateChange.Subscribe([crafted](bool open) {
        if (open && crafted)
            crafted->UpdateData();
    });
    // BuildHud needs this tab so that the UPGRADE button can lead to it.
    return *upgradeTab.tab;
}

// --- the world list --------------------------------------------------------------------------------

engine::Template WorldTabTemplate() {
    return engine::Template("WorldTab", [](GameObject& o) {
        // StackWorldTabs steps by the same 170, so the two numbers have to stay equal. The card
        // leaves 18 of them as the gap between tabs.
        o.AddComponent<engine::RectTransform>().sizeDelta = Vec2(0.0f, 170.0f);
        auto& tab = o.AddComponent<game::WorldNavigationTab>();
        GameObject& card = Element(o, "Card", Inset(0.0f, 0.0f, 0.0f, 18.0f)).gameObject();
        tab.backgroundImage = Picture(card, "PanelRound", kCream);
        tab.fadeColor = Color{0.78f, 0.72f, 0.66f, 1.0f};
        // Globe and mark are each 90 wide and 24 from their edge, so they end at 114. Insets of
        // 130 keep the name 16 units clear of both.
        tab.worldNameText = Label(card, "Title", Inset(130.0f, 0.0f, 130.0f, 0.0f), "", kTextTitle, kInk,
                                  Alignment::MiddleLeft);
        Picture(card, "Globe", Pinned(Vec2(0.0f, 0.5f), Vec2(90.0f), Vec2(24.0f, 0.0f)), "Globe")
            .raycastTarget = false;
        GameObject& markObject =
            Element(card, "Mark", Pinned(Vec2(1.0f, 0.5f), Vec2(90.0f), Vec2(-24.0f, 0.0f))).gameObject();
        auto& mark = markObject.AddComponent<game::WorldCompletionMark>();
        mark.tick = engine::Handle<GameObject>(Picture(markObject, "Tick", Stretch(), "Check").gameObject());
        mark.currentMarker =
            engine::Handle<GameObject>(Picture(markObject, "Here", Stretch(), "Fire").gameObject());
        // Tick and marker share one spot and both start hidden, so a tab shows no mark until its
        // state is known.
        mark.tick->SetActive(false);
        mark.currentMarker->SetActive(false);
        tab.myWorldCompletionMark = engine::Handle<game::WorldCompletionMark>(mark);
    });
}

game::WorldNavigationCanvas& BuildWorldNavigation(GameObject& hud, GameContent& content) {
    std::vector<game::WorldInformationDataSO> worlds;
    for (const WorldContent& world : content.worlds)
        worlds.push_back({world.name, ""});

    // Set inside the lambda and dereferenced in the return, so this relies on Built having run the
    // lambda before it comes back.
    game::WorldNavigationCanvas* screen = nullptr;
    Built(hud, "WorldNavigation", Stretch(), [&](GameObject& o) {
        ModalPanel(o, 20);
        auto& list = o.AddComponent<game::WorldNavigationCanvas>(worlds, WorldTabTemplate());
        screen = &list;
        list.myUIBehaviourBase =
            engine::Handle<game::UIBehaviourBase>(*o.GetComponent<game::UIBehaviourBase>());
        // Holds the object rather than the component, so the component is looked up at the press.
        // A removed object or a missing component ends in a null pointer, and nothing is closed.
        const engine::Handle<GameObject> self(o);
        auto close = [self] {
            if (auto* canvas = self ? self->GetComponent<game::WorldNavigationCanvas>() : nullptr)
                canvas->CloseCanvas();
        };
        Clickable(Picture(o, "Dim", Stretch(), "", kDim).gameObject(), close);
        GameObject& window = Element(o, "Window",
                                     {Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(0.5f),
                                      Vec2(0.0f, (190.0f - 120.0f) * 0.5f), Vec2(940.0f, -(190.0f + 120.0f))})
                                 .gameObject();
        // Same margins as the upgrade window, 190 above and 120 below, but 940 wide.
        Picture(window, "PanelRound", kPaper);
        CloseControl(window, close);
        // Narrower than the window by 280, which leaves 140 at either side. The close control
        // reaches 134 units in from the right edge, so a long name does not touch it.
        list.worldNameText =
            Label(window, "WorldName",
                  {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 40.0f), Vec2(-280.0f, 80.0f)},
                  "", kTextBig, kInk);
        engine::RectTransform& bar = Element(
            window, "Completion",
            {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 140.0f), Vec2(-140.0f, 70.0f)});
        Picture(bar.gameObject(), "PillFlat", kTrack);
        // Made between the track and the percentage, so the bar grows under the text and not over
        // it.
        auto& fill = Picture(bar.gameObject(), "Fill", Stretch(), "PillFlat", kGrowth);
        fill.fillMethod = engine::Image::FillMethod::Horizontal;
        fill.fillAmount = 0.0f;
        list.progressionBarImage = fill;
        list.progressionText = Label(bar.gameObject(), "Percent", Stretch(), "0%", kTextBody, kInk);

        // The list starts 30 units below the completion bar, which ends at 210, and stops 24 above
        // the next-world button, whose top is 196 from the window's bottom.
        GameObject& tabs = ScrollList(window, "Worlds", Inset(40.0f, 240.0f, 40.0f, 220.0f));
        list.viewContentTransform = engine::Handle<GameObject>(tabs);
        // `tabs` is the scrolling content; ScrollList put the scroll component on its parent, the
        // viewport.
        list.myScrollRect = engine::Handle<engine::ScrollRect>(
            *tabs.transform().parent()->gameObject().GetComponent<engine::ScrollRect>());

        engine::RectTransform& nextRect =
            Element(window, "NextWorld", Pinned(Vec2(0.5f, 1.0f), Vec2(640.0f, 160.0f), Vec2(0.0f, -36.0f)));
        auto& next = nextRect.gameObject().AddComponent<game::WorldNextButton>();
        // Starts with the locked look, read from the component's own field, so the component has
        // to exist before the picture.
        next.buttonImage = Picture(nextRect.gameObject(), next.lockButtonSprite);
        next.buttonText =
            Label(nextRect.gameObject(), "Label", Inset(12.0f, 0.0f, 12.0f, 20.0f), "", kTextTitle, kInk);
        const engine::Handle<game::WorldNextButton> pressed(next);
        Clickable(nextRect.gameObject(), [pressed] {
            if (pressed)
                pressed->OnButtonClick();
        });
        // The handle made for the click handler serves the list too.
        list.worldNextButton = pressed;
    });
    return *screen;
}

// Lays the world tabs one under the other, the last world at the top: the list starts at its
// bottom, where the first world is.
void StackWorldTabs(game::WorldNavigationCanvas& screen) {
    // Walks the tabs in list order and gives the first one the top place. Three tabs land at 0,
    // 170 and 340 and make the content 510 tall.
    constexpr float kRow = 170.0f;
    float y = 0.0f;
    for (const auto& tab : screen._worldNavigationTabs) {
        // An empty handle is skipped without advancing `y`, so it leaves no hole in the list.
        if (!tab)
            continue;
        auto* rect = tab->GetComponent<engine::RectTransform>();
        // Tied to the top edge over the full width with the pivot at the top, so `y` is simply the
        // distance from the content's top to the tab's.
        rect->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
        rect->pivot = Vec2(0.5f, 0.0f);
        rect->anchoredPosition = Vec2(0.0f, y);
        y += kRow;
    }
    // The height has to be set before the list is scrolled: the content starts at zero height, and
    // a position given as a share of the range means nothing without one.
    if (engine::GameObject* content = screen.viewContentTransform.get())
        content->GetComponent<engine::RectTransform>()->sizeDelta.y = y;
    // Zero is the bottom end of the range, so the list opens on its last tabs.
    if (engine::ScrollRect* scroll = screen.myScrollRect.get())
        scroll->SetNormalizedPosition(Vec2(0.0f));
}

// --- the cover of world switches -----------------------------------------------------------------

// A canvas of its own, not a part of the HUD: the cover hides every other canvas while a world is
// swapped (the options gear's, the windows', the tutorial's), all but the loading iris.
void BuildTransition(engine::Scene& scene) {
    // The root carries the canvas and the manager, while the cover below it carries the picture,
    // the fading group, the clips and the screen component.
    const engine::Template recipe("Transition", [](GameObject& o) {
        auto& canvas = o.AddComponent<engine::Canvas>();
        canvas.referenceResolution = kReferenceScreen;
        canvas.matchWidthOrHeight = kMatchWidthOrHeight;
        canvas.sortOrder = kCoverSortOrder;
        o.AddComponent<engine::RectTransform>();
        GameObject& cover = Element(o, "Cover", Stretch()).gameObject();
        Picture(cover, "", kCover);
        cover.AddComponent<engine::CanvasGroup>();
        // The clip names have to match the two names given to the screen component below, which
        // refers to its clips by text. Either clip lasts 0.4.
        cover.AddComponent<engine::ClipPlayer>(
            std::vector<engine::Clip>{{"CoverIn", 0.4f}, {"CoverOut", 0.4f}});
        auto& screen = cover.AddComponent<game::TransitionScreen>();
        screen.inAnimClip = "CoverIn";
        screen.outAnimClip = "CoverOut";
        engine::Image& fire =
            Picture(cover, "Fire", Pinned(Vec2(0.5f), Vec2(220.0f), Vec2(0.0f, -60.0f)), "Fire");
        // The fire spans 170 above the centre to 50 below it, and the text runs from 65 to 155
        // below, so they stay 15 units apart.
        fire.raycastTarget = false;
        engine::Text& loading =
            Label(cover, "Loading", Pinned(Vec2(0.5f), Vec2(600.0f, 90.0f), Vec2(0.0f, 110.0f)), "LOADING",
                  kTextTitle, kCream);
        screen.loadingTextObject = engine::Handle<GameObject>(loading.gameObject());
        o.AddComponent<game::TransitionScreenManager>();
    });
    GameObject& root = scene.Instantiate(recipe);
    auto* manager = root.GetComponent<game::TransitionScreenManager>();
    // The manager is made known to the game if there is one at this moment. The game manager
    // therefore has to exist before the HUD is built for world switches to find the cover.
    if (game::GameManager* game = game::GameManager::Instance)
        game->transition = manager;
}

}  // namespace

// --- notices -----------------------------------------------------------------------------------------

// Below the mission panel on an upright screen, beside it on a wide one (the tutorial's placement
// keeps it there), over the game but under the windows' covers; it never takes a touch, so
// nothing beneath it stops working while it shows.
void BuildNoticeBanner(GameObject& hud) {
    // The component sits on the holder, which stays active, and what gets hidden is the picture
    // beneath it. Deactivating the holder instead would take the component out with it.
    GameObject& holder = Element(hud, "Notices", Stretch()).gameObject();
    auto& banner = holder.AddComponent<game::NoticeBanner>();
    engine::Image& back = Picture(
        holder, "Banner", Pinned(Vec2(0.5f, 0.0f), Vec2(kNoticeWidth, kNoticeHeight), Vec2(0.0f, kNoticeTop)),
        "Pill", kBark);
    back.raycastTarget = false;
    engine::Text& text =
        Label(back.gameObject(), "Text", Inset(36.0f, 10.0f, 36.0f, 10.0f), "", kTextSmall, kCream);
    text.raycastTarget = false;
    // Back picture and text are handed over as two handles: one to show or hide, the other to
    // write into. The text is a child, so it disappears along with the picture.
    banner.panel = engine::Handle<GameObject>(back.gameObject());
    banner.text = engine::Handle<engine::Text>(text);
    back.gameObject().SetActive(false);
}

// --- a world's completion ----------------------------------------------------------------------------

// In the middle of the screen, over the village and under the windows: the world's name, the time
// it took and what comes next. A tap puts it away; otherwise it goes by itself.
void BuildWorldCompleteBanner(GameObject& hud, const GameContent& content) {
    GameObject& holder = Element(hud, "WorldComplete", Stretch()).gameObject();
    // As with the notices, the component lives on the active holder and its panel is a child that
    // can be switched off.
    auto& banner = holder.AddComponent<game::WorldCompleteBanner>();
    // Names are added in the order of the content's worlds, so a world's index there also finds
    // its name here.
    for (const WorldContent& world : content.worlds)
        banner.worldNames.push_back(world.name);
    engine::Image& back =
        Picture(holder, "Banner", Pinned(Vec2(0.5f), Vec2(920.0f, 400.0f), Vec2(0.0f, -120.0f)), "PanelRound",
                kPaper);
    // Starts transparent as well as inactive, so activating the panel is not enough to show it;
    // its alpha has to be raised too.
    back.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    Picture(back.gameObject(), "Fire", Pinned(Vec2(0.5f, 0.0f), Vec2(120.0f), Vec2(0.0f, -50.0f)), "Fire")
        .raycastTarget = false;
    // The three lines sit one under the other in the panel's 400 units: title from 80 to 170, time
    // from 190 to 260 and next from 280 to 350. The fire above them hangs over the top edge and
    // ends at 70.
    banner.titleText =
        Label(back.gameObject(), "Title",
              {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 80.0f), Vec2(-60.0f, 90.0f)}, "",
              kTextBig, kInk);
    banner.timeText =
        Label(back.gameObject(), "Time",
              {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 190.0f), Vec2(-60.0f, 70.0f)}, "",
              kTextBody, kInk);
    banner.nextText =
        Label(back.gameObject(), "Next",
              {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 280.0f), Vec2(-60.0f, 70.0f)}, "",
              kTextBody, Color{0.55f, 0.27f, 0.08f, 1.0f});
    banner.panel = engine::Handle<GameObject>(back.gameObject());
    // The tap handler keeps a handle to the banner, so it stays harmless if the banner is removed
    // first.
    const engine::Handle<game::WorldCompleteBanner> target(banner);
    Clickable(back.gameObject(), [target] {
        if (target)
            target->Hide();
    });
    back.gameObject().SetActive(false);
}

// Entry point: builds the HUD and the separate cover into the scene, and returns the build
// button's system so the caller can connect it to the game. `content` must outlive the HUD's rows,
// because the upgrade template keeps a reference to its money item.
game::BigButtonSystem& BuildHud(engine::Scene& scene, GameContent& content) {
    GameObject& hud = scene.CreateGameObject("Hud");
    auto& canvas = hud.AddComponent<engine::Canvas>();
    canvas.referenceResolution = kReferenceScreen;
    canvas.matchWidthOrHeight = kMatchWidthOrHeight;
    // Added before any builder runs, because BuildBigButton takes a handle to it.
    hud.AddComponent<engine::RectTransform>();

    // Later siblings lie on top: the HUD first, then the screens it opens, the cover last of all.
    BuildMoneyCounter(hud, content);
    BuildFireLevelBar(hud, content);
    game::BigButtonSystem& system = BuildBigButton(hud);

    // White would vanish on the yellow face: its caption takes the dark ink.
    auto upgradesTab = std::make_shared<engine::Handle<game::PanelTab>>();
    // This button has to come before the panel to lie beneath it, yet its handler needs a tab of
    // that panel. The handler therefore captures a shared handle that is still empty here and is
    // filled once the panel exists.
    GameObject& upgradeButton =
        RoundButton(hud, "UpgradeCraftButton", Vec2(0.0f, 1.0f), kMargin, "ButtonYellow", "UpgradeTab",
                    "UPGRADE", kInk, [upgradesTab] {
                        // Looked up at the press, so the handler does not depend on the build
                        // order and quietly does nothing without a panel.
                        game::UpgradeCraftCanvas* panel = game::UpgradeCraftCanvas::Instance;
                        if (!panel)
                            return;
                        // Read before the toggle, because afterwards the state has already changed
                        // and opening would look like closing.
                        const bool opening = !panel->PanelState();
                        panel->TogglePanel();
                        // The badge counts upgrades that can be bought now: the panel opens where they
                        // are, unless the tutorial has chosen the tab it leads to.
                        const game::UIUpgradeCraftTab* badge = game::UIUpgradeCraftTab::Instance;
                        const game::OnboardingManager* tutorial = game::OnboardingManager::Instance;
                        // A missing tutorial counts as one that no longer leads, so the jump to
                        // the upgrades still works without it.
                        const bool tutorialLeads = tutorial && !tutorial->IsCompleted();
                        // With 2 upgrades to buy and the tutorial finished, opening jumps to the
                        // upgrades tab. With 0 to buy, or while closing, the tab is left as it
                        // was.
                        if (opening && badge && badge->shownCount() > 0 && !tutorialLeads) {
                            if (game::PanelTab* tab = upgradesTab->get())
                                tab->OnTabClickInput();
                        }
                    });
    auto& badge = upgradeButton.AddComponent<game::UIUpgradeCraftTab>();
    GameObject& dot = RedDot(upgradeButton);
    badge.redDot = dot;
    // The count is a child of the dot, so hiding the dot hides the number too.
    badge.redDotCount = Label(dot, "Count", Stretch(), "", kTextSmall, kWhite);
    dot.SetActive(false);

    // The same late filling as for the upgrades tab: the list is built further down and stored
    // here then.
    auto worldList = std::make_shared<engine::Handle<game::WorldNavigationCanvas>>();
    GameObject& worldButton = RoundButton(hud, "WorldMenuButton", Vec2(1.0f, 1.0f), -kMargin, "ButtonBlue",
                                          "Globe", "WORLDS", kWhite, [worldList] {
                                              if (game::WorldNavigationCanvas* list = worldList->get())
                                                  list->OpenCanvas();
                                          });
    auto& worldMenu = worldButton.AddComponent<game::WorldMenuButton>();
    worldMenu.redDot = RedDot(worldButton);
    // Hidden until there is something to point at, like the dot on the upgrade button, but without
    // a number.
    worldMenu.redDot->SetActive(false);

    *upgradesTab = engine::Handle<game::PanelTab>(BuildUpgradeCraftPanel(hud, content));
    game::WorldNavigationCanvas& worlds = BuildWorldNavigation(hud, content);
    // Runs after the list and its tabs have been made, since it moves existing tabs and then
    // scrolls to the first world.
    StackWorldTabs(worlds);
    *worldList = engine::Handle<game::WorldNavigationCanvas>(worlds);

    BuildWorldCompleteBanner(hud, content);
    BuildNoticeBanner(hud);
    // Takes the scene and not the HUD root, so the cover's canvas is sorted on its own against the
    // other canvases.
    BuildTransition(scene);
    return system;
}

}  // namespace content
