/*
 * Assembles the widgets of progression under the HUD and the components that run it, and wires
 * them together. Each Build function creates its elements and stores them in the fields of one
 * game component; BuildProgression then hands those components to the UIManager registry and to
 * the managers on the "Progression" object. Clicks return to the components through handles that
 * are tested first. The mission manager gets plain pointers into the content, which must therefore
 * outlive it and keep its missions in place.
 */
#include "content/ProgressionSceneBuilder.h"

#include "content/GameContent.h"
#include "content/HudKit.h"
#include "engine/ui/RectMask.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/ExperienceProgress.h"
#include "game/progression/MissionManager.h"
#include "game/progression/UILevelUpPopup.h"
#include "game/progression/UIMission.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UiTransitions.h"

namespace content {
namespace {

using namespace hud;

const Color kMissionGreen{0.36f, 0.72f, 0.27f, 1.0f};
constexpr float kTopRow = 36.0f;
constexpr float kMoneyWidth = 380.0f;  ///< the money counter's, beside which the bar sits

// --- the level bar ------------------------------------------------------------------------------

game::UIProgressBar& BuildLevelBar(GameObject& hud) {
    // Narrow enough to leave the gear its corner at the largest interface size.
    const Vec2 size{330.0f, 110.0f};
    // Starts 24 units to the right of the money counter and at 36 + 7 = 43 from the top.
    // kMoneyWidth has to agree with the counter's real width, or the two overlap or drift apart.
    engine::RectTransform& holder = Element(
        hud, "LevelBar", Pinned(Vec2(0.0f), size, Vec2(kMargin + kMoneyWidth + 24.0f, kTopRow + 7.0f)));
    // The component sits on the holder and is given this child, so the visible part can be moved
    // or hidden apart from the object that runs it.
    engine::RectTransform& layout = Element(holder.gameObject(), "Layout", Stretch());
    auto& bar = holder.gameObject().AddComponent<game::UIProgressBar>();
    bar.layout = layout;

    // Insets go left, top, right, bottom. The track starts at 70 while the star covers 0 to 110,
    // so 40 units of it lie beneath the star; the count's left inset of 40 keeps the text clear of
    // that part.
    engine::RectTransform& track = Element(layout.gameObject(), "Track", Inset(70.0f, 22.0f, 0.0f, 22.0f));
    // None of the bar's pictures takes touches, so they do not block what lies behind.
    Picture(track.gameObject(), "PillFlat", kBark).raycastTarget = false;
    auto& fill = Picture(track.gameObject(), "Fill", Inset(8.0f, 8.0f, 8.0f, 8.0f), "PillFlat", kBarGreen);
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    // Empty until the first value arrives.
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    bar.fillImage = fill;
    bar.progressText =
        Label(track.gameObject(), "Count", Inset(40.0f, 0.0f, 8.0f, 0.0f), "0 / 0", kTextSmall, kCream);

    // Created after the track so that it is drawn over the track's left end. Its side equals the
    // bar's height, 110.
    engine::Image& star =
        Picture(layout.gameObject(), "Star", Pinned(Vec2(0.0f, 0.5f), Vec2(size.y)), "Star");
    star.raycastTarget = false;
    bar.star = engine::Handle<engine::Image>(star);
    bar.levelText = Label(star.gameObject(), "Level", Inset(0.0f, 8.0f, 0.0f, 0.0f), "1", kTextBody, kInk);
    return bar;
}

// --- the mission panel ----------------------------------------------------------------------------

void BuildMissionView(game::UIMission& panel, GameObject& layout) {
    GameObject& view = Element(layout, "Mission", Stretch()).gameObject();
    panel.missionParent = engine::Handle<GameObject>(view);

    // Spans 18 to 142 across and the icon below spans 28 to 132, so both centre on 80 and a rim of
    // 10 shows round the icon. It is made first in order to lie behind.
    engine::Image& circle = Picture(view, "Done", Pinned(Vec2(0.0f, 0.5f), Vec2(124.0f), Vec2(18.0f, 0.0f)),
                                    "CircleFlat", kMissionGreen);
    circle.raycastTarget = false;
    circle.gameObject().SetActive(false);
    panel.completionGreenCircle = engine::Handle<GameObject>(circle.gameObject());
    engine::Image& icon =
        Picture(view, "Icon", Pinned(Vec2(0.0f, 0.5f), Vec2(104.0f), Vec2(28.0f, 0.0f)), "");
    icon.raycastTarget = false;
    panel.missionImage = icon;

    // The left inset of 156, shared with the progress bar, clears the circle that ends at 142.
    panel.descriptionText = Label(view, "Description", Inset(156.0f, 14.0f, 24.0f, 78.0f), "", kTextSmall,
                                  kCream, Alignment::MiddleLeft);
    engine::RectTransform& bar = Element(view, "Progress", Inset(156.0f, 92.0f, 28.0f, 20.0f));
    // Clips the children to the bar, which hides the sweep while it is outside.
    bar.gameObject().AddComponent<engine::RectMask>();
    Picture(bar.gameObject(), "PillFlat", kTrack).raycastTarget = false;
    auto& fill = Picture(bar.gameObject(), "Fill", Stretch(), "PillFlat", kBarGreen);
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    panel.fillImage = fill;
    // Anchored to the bar's left edge with its pivot on its own right edge, so at position 0 it
    // lies wholly outside: it covers -90 to 0. Moving it to the right draws it across the bar.
    engine::RectTransform& sweep =
        Element(bar.gameObject(), "Sweep",
                {Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(1.0f, 0.5f), Vec2(0.0f), Vec2(90.0f, 0.0f)});
    Picture(sweep.gameObject(), "PillFlat", Color{1.0f, 1.0f, 1.0f, 0.55f}).raycastTarget = false;
    panel.filledVFXParent = sweep;
    // Cream like the level bar's count: it reads on the empty track and on the fill alike.
    panel.progressionValueText = Label(bar.gameObject(), "Value", Stretch(), "0/1", kTextSmall, kCream);
}

void BuildRewardView(game::UIMission& panel, GameObject& layout) {
    // Covers the same area as the mission view, which is why it starts hidden: the two are meant
    // to take turns.
    GameObject& view = Element(layout, "MissionReward", Stretch()).gameObject();
    panel.rewardParent = engine::Handle<GameObject>(view);
    // Unlike the coin, the glow is left to take touches; it covers nearly the whole view that is
    // made clickable below.
    Picture(view, "Glow", Inset(8.0f, 8.0f, 8.0f, 8.0f), "PillFlat", kMissionGreen);
    engine::Image& coin =
        Picture(view, "Coin", Pinned(Vec2(0.0f, 0.5f), Vec2(110.0f), Vec2(30.0f, 0.0f)), "Coin");
    coin.raycastTarget = false;
    panel.rewardImage = coin;
    // The columns meet without overlapping: coin 30 to 140, count 150 to 320, and the "CLAIM"
    // label from 320 on.
    panel.rewardCountText =
        Label(view, "Count", Pinned(Vec2(0.0f, 0.5f), Vec2(170.0f, 90.0f), Vec2(150.0f, 0.0f)), "",
              kTextTitle, kWhite, Alignment::MiddleLeft);
    Label(view, "Claim", Inset(320.0f, 0.0f, 24.0f, 0.0f), "CLAIM", kTextTitle, kWhite);
    GameObject& sparkles = panel.scene().CreateGameObject("RewardSparkles", &view.transform());
    sparkles.SetActive(false);
    panel.getRewardParticle = engine::Handle<GameObject>(sparkles);
    // The click handler holds a handle, not a reference, so a tap after the panel is destroyed
    // does nothing.
    const engine::Handle<game::UIMission> target(panel);
    Clickable(view, [target] {
        if (target)
            target->OnClick_GetReward();
    });
    view.SetActive(false);
}

game::UIMission& BuildMissionPanel(GameObject& hud) {
    const Vec2 size{kMissionWidth, kMissionHeight};
    GameObject& holder = Element(hud, "MissionPanel", Stretch()).gameObject();
    engine::RectTransform& layout =
        Element(holder, "Layout", Pinned(Vec2(0.0f), size, Vec2(kMargin, kMissionTop)));
    Picture(layout.gameObject(), "PanelRound", kBark).raycastTarget = false;
    GameObject* built = &holder;
    auto& panel = built->AddComponent<game::UIMission>();
    panel.mainPanelLayout = layout;
    BuildMissionView(panel, layout.gameObject());
    BuildRewardView(panel, layout.gameObject());
    // Only the layout is hidden. The holder with UIMission on it stays active, so the component
    // can bring the layout back.
    layout.gameObject().SetActive(false);
    return panel;
}

// --- the level-up popup ---------------------------------------------------------------------------

constexpr int kUnlockRows = 3;

game::UILevelUpPopup& BuildLevelUpPopup(GameObject& hud) {
    // The modal setup runs inside Built, before the popup component is added and its behaviour is
    // fetched.
    GameObject& root = Built(hud, "LevelUpPopup", Stretch(), [](GameObject& o) { ModalPanel(o, 30); });
    auto& popup = root.AddComponent<game::UILevelUpPopup>();
    // The behaviour must already be on the root here, because the result is dereferenced without a
    // test.
    popup.myUIBehaviourBase =
        engine::Handle<game::UIBehaviourBase>(*root.GetComponent<game::UIBehaviourBase>());
    // The first child, so it is drawn behind the window. It is left to take touches, which keeps
    // them from the HUD underneath.
    Picture(root, "Dim", Stretch(), "", kDim);

    // With 3 rows the height is 450 + 450 = 900. The last row ends at 290 + 300 + 130 = 720 and
    // the claim button begins at 900 - 30 - 130 = 740. Each further row adds its own 150 to the
    // window, so this gap of 20 remains.
    GameObject& window =
        Element(root, "Window", Pinned(Vec2(0.5f), Vec2(860.0f, 450.0f + 150.0f * kUnlockRows))).gameObject();
    Picture(window, "PanelRound", kPaper);
    // Half of its 220 rises above the window's top edge; the other half ends at 110, just before
    // the title at 120.
    Picture(window, "Star", Pinned(Vec2(0.5f, 0.0f), Vec2(220.0f), Vec2(0.0f, -110.0f)), "Star")
        .raycastTarget = false;
    Label(window, "Title",
          {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 120.0f), Vec2(0.0f, 90.0f)},
          "LEVEL UP!", kTextBig, kFire);
    popup.levelText =
        Label(window, "Level",
              {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 200.0f), Vec2(0.0f, 70.0f)},
              "LEVEL 2", kTextTitle, kInk);
    for (int i = 0; i < kUnlockRows; ++i) {
        // The row stretches with the window and is 120 narrower: 740 wide, with 60 free on either
        // side. A pitch of 150 and a height of 130 leave 20 between rows.
        engine::RectTransform& row = Element(window, "Unlock" + std::to_string(i),
                                             {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f),
                                              Vec2(0.0f, 290.0f + 150.0f * i), Vec2(-120.0f, 130.0f)});
        Picture(row.gameObject(), "PanelRoundFlat", kCream).raycastTarget = false;
        auto& item = row.gameObject().AddComponent<game::UILevelUpItem>();
        item.icon =
            Picture(row.gameObject(), "Icon", Pinned(Vec2(0.0f, 0.5f), Vec2(100.0f), Vec2(20.0f, 0.0f)), "");
        item.icon->raycastTarget = false;
        item.nameText = Label(row.gameObject(), "Name", Inset(140.0f, 0.0f, 20.0f, 0.0f), "", kTextBody, kInk,
                              Alignment::MiddleLeft);
        // Kept in order from top to bottom, so item 0 is the highest row.
        popup.items.emplace_back(item);
    }
    engine::Image& claim =
        Picture(window, "LevelUpClaim", Pinned(Vec2(0.5f, 1.0f), Vec2(420.0f, 130.0f), Vec2(0.0f, -30.0f)),
                "ButtonGreen");
    Label(claim.gameObject(), "Label", Inset(0.0f, 0.0f, 0.0f, 16.0f), "CLAIM", kTextTitle, kWhite);
    popup.claimButton =
        engine::Handle<engine::RectTransform>(*claim.gameObject().GetComponent<engine::RectTransform>());
    // A handle again, for the same reason as in the reward view.
    const engine::Handle<game::UILevelUpPopup> target(popup);
    Clickable(claim.gameObject(), [target] {
        if (target)
            target->OnClick_Claim();
    });
    return popup;
}

// One chain per world, in the order of content.worlds, and an empty one for a world without
// missions, so that the index of a chain is the index of its world. The pointers lead into the
// worlds' own missions: adding or moving worlds afterwards could leave them dangling.
std::vector<std::vector<const game::MissionData*>> MissionChains(const GameContent& content) {
    std::vector<std::vector<const game::MissionData*>> chains;
    for (const WorldContent& world : content.worlds) {
        auto& chain = chains.emplace_back();
        for (const game::MissionData& mission : world.missions)
            chain.push_back(&mission);
    }
    return chains;
}

}  // namespace

// The widgets come first because the managers below are given handles to them. The HUD's other
// panels should exist by now, as this code places its widgets relative to them.
void BuildProgression(engine::Scene& scene, GameObject& hud, GameContent& content) {
    GameObject& registryObject = scene.CreateGameObject("UIManager");
    registryObject.AddComponent<game::UiTransitions>();
    auto& registry = registryObject.AddComponent<game::UIManager>();
    registry.progressBar = BuildLevelBar(hud);
    registry.uiMission = BuildMissionPanel(hud);
    // The order is set by element name, so renaming "UpgradeCraftPanel" or "Transition" where they
    // are built has to be matched here. The bar and the mission panel go below the craft panel,
    // and the popup below the transition.
    PlaceBelow(registry.progressBar->gameObject(), "UpgradeCraftPanel");
    PlaceBelow(registry.uiMission->gameObject(), "UpgradeCraftPanel");
    // Instance is null when no such tab has been made; the registry's handle then stays as it was.
    if (game::UIUpgradeCraftTab* badge = game::UIUpgradeCraftTab::Instance)
        registry.uiUpgradeCraftTab = engine::Handle<game::UIUpgradeCraftTab>(*badge);
    game::UILevelUpPopup& popup = BuildLevelUpPopup(hud);
    PlaceBelow(popup.gameObject(), "Transition");

    GameObject& goals = scene.CreateGameObject("Progression");
    auto& experience = goals.AddComponent<game::ExperienceManager>();
    experience.levelBar = registry.progressBar;
    auto& progress = goals.AddComponent<game::ExperienceProgress>();
    progress.experienceManager = engine::Handle<game::ExperienceManager>(experience);
    progress.levelUpPopup = engine::Handle<game::UILevelUpPopup>(popup);
    // Pushed in world order, the same order as the mission chains, so one world index serves both
    // lists.
    for (const WorldContent& world : content.worlds)
        progress.worlds.push_back(world.experience);

    auto& missions = goals.AddComponent<game::MissionManager>();
    missions.worldMissions = MissionChains(content);
    missions.experienceManager = engine::Handle<game::ExperienceManager>(experience);
}

}  // namespace content
