#include "content/HudSceneBuilder.h"

#include "content/GameContent.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buildings/BigButtonHolding.h"
#include "game/buildings/BigButtonSystem.h"
#include "engine/ui/Button.h"
#include "game/progression/BuyButton.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeCraftCanvas.h"

namespace content {
namespace {

const engine::Vec2 kReferenceScreen{1080.0f, 1920.0f};  ///< portrait phone
const engine::Vec2 kButtonSize{520.0f, 200.0f};
constexpr float kButtonBottomMargin = 90.0f;

engine::RectTransform& Element(engine::Scene& scene, const char* name, engine::Transform& parent,
                               engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 size,
                               engine::Vec2 position = engine::Vec2(0.0f)) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

engine::RectTransform& Fill(engine::Scene& scene, const char* name, engine::Transform& parent) {
    return Element(scene, name, parent, engine::Vec2(0.0f), engine::Vec2(1.0f), engine::Vec2(0.0f));
}

engine::Text& Label(engine::RectTransform& rect, float size) {
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = size;
    return text;
}

// One row of the upgrade tab: icon, title, level bar, value preview and the buy control.
engine::Template UpgradeButtonTemplate(game::ItemData& money) {
    return engine::Template("UpgradeButton", [&money](engine::GameObject& row) {
        engine::Scene& scene = row.scene();
        auto& rect = row.AddComponent<engine::RectTransform>();
        rect.sizeDelta = engine::Vec2(900.0f, 200.0f);
        row.AddComponent<engine::Image>();
        auto& button = row.AddComponent<game::UpgradeButton>();
        button.upgrade_ImageIcon = Element(scene, "Icon", row.transform(), engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f),
                                           engine::Vec2(140.0f), engine::Vec2(100.0f, 0.0f))
                                       .gameObject()
                                       .AddComponent<engine::Image>();
        button.upgrade_textTitleRef = Label(Element(scene, "Title", row.transform(), engine::Vec2(0.2f, 0.0f),
                                                    engine::Vec2(0.7f, 0.5f), engine::Vec2(0.0f)),
                                            44.0f);
        button.upgrade_valuesPreviewsText = Label(Element(scene, "Preview", row.transform(), engine::Vec2(0.2f, 0.5f),
                                                          engine::Vec2(0.7f, 0.8f), engine::Vec2(0.0f)),
                                                  36.0f);
        auto& bar = Element(scene, "LevelBar", row.transform(), engine::Vec2(0.2f, 0.85f), engine::Vec2(0.7f, 0.95f),
                            engine::Vec2(0.0f))
                        .gameObject()
                        .AddComponent<engine::Image>();
        bar.fillMethod = engine::Image::FillMethod::Horizontal;
        button.fillingBar = bar;

        engine::RectTransform& buyRect = Element(scene, "Buy", row.transform(), engine::Vec2(0.75f, 0.2f),
                                                 engine::Vec2(0.98f, 0.8f), engine::Vec2(0.0f));
        auto& buy = buyRect.gameObject().AddComponent<game::BuyButton>();
        auto& buyImage = buyRect.gameObject().AddComponent<engine::Image>();
        buy.itemData = &money;
        buy.buttonImage = buyImage;
        buy.triggerImage = buyImage;
        buy.priceText = Label(Fill(scene, "Price", buyRect.transform()), 44.0f);
        auto& control = buyRect.gameObject().AddComponent<engine::Button>();
        const engine::Handle<game::UpgradeButton> owner(button);
        control.onClick.Subscribe([owner] {
            if (owner) owner->ToggleBuy();
        });
        button.myBuyButton = buy;
    });
}

// The upgrade panel, closed until its button opens it, and that button with its badge.
void BuildUpgradePanel(engine::Scene& scene, engine::Transform& hud, GameContent& content) {
    engine::GameObject& panel = scene.CreateGameObject("UpgradeCraftPanel", &hud);
    panel.AddComponent<engine::RectTransform>().SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f));
    auto& canvas = panel.AddComponent<engine::Canvas>();
    canvas.sortOrder = 10;
    auto& state = panel.AddComponent<game::UpgradeCraftCanvas>();
    state.panelCanvas = canvas;
    canvas.SetEnabled(false);

    engine::RectTransform& list = Element(scene, "UpgradeList", panel.transform(), engine::Vec2(0.5f, 0.2f),
                                          engine::Vec2(0.5f, 0.2f), engine::Vec2(900.0f, 1000.0f));
    auto& layout = list.gameObject().AddComponent<game::UpgradeCanvas>(UpgradeButtonTemplate(*content.money));
    layout.ViewParentTransform = list.gameObject();

    engine::RectTransform& open = Element(scene, "UpgradeButton", hud, engine::Vec2(1.0f, 1.0f), engine::Vec2(1.0f, 1.0f),
                                          engine::Vec2(180.0f), engine::Vec2(-140.0f, -180.0f));
    open.gameObject().AddComponent<engine::Image>().sprite = "UpgradeTab";
    auto& toggle = open.gameObject().AddComponent<engine::Button>();
    const engine::Handle<game::UpgradeCraftCanvas> target(state);
    toggle.onClick.Subscribe([target] {
        if (!target) return;
        if (target->PanelState()) {
            target->HideUpgradeCraftPanelCanvas();
        } else {
            target->DisplayUpgradeCraftPanelCanvas();
        }
    });
    auto& badge = open.gameObject().AddComponent<game::UIUpgradeCraftTab>();
    engine::RectTransform& dot = Element(scene, "RedDot", open.transform(), engine::Vec2(1.0f, 0.0f),
                                         engine::Vec2(1.0f, 0.0f), engine::Vec2(60.0f));
    dot.gameObject().AddComponent<engine::Image>().sprite = "RedDot";
    badge.redDot = dot.gameObject();
    badge.redDotCount = Label(Fill(scene, "Count", dot.transform()), 36.0f);
}

}  // namespace

game::BigButtonSystem& BuildHud(engine::Scene& scene, GameContent& content) {
    engine::GameObject& hud = scene.CreateGameObject("Hud");
    auto& canvas = hud.AddComponent<engine::Canvas>();
    canvas.referenceResolution = kReferenceScreen;
    canvas.matchWidthOrHeight = 0.5f;
    hud.AddComponent<engine::RectTransform>();

    engine::Transform& root = hud.transform();
    engine::RectTransform& button = Element(scene, "BigButton", root, engine::Vec2(0.5f, 1.0f), engine::Vec2(0.5f, 1.0f),
                                            kButtonSize, engine::Vec2(0.0f, -kButtonBottomMargin - kButtonSize.y / 2));
    auto& buttonImage = button.gameObject().AddComponent<engine::Image>();
    auto& holding = button.gameObject().AddComponent<game::BigButtonHolding>();
    holding.buttonImage = buttonImage;
    holding.imageTrigger = buttonImage;

    auto& system = scene.CreateGameObject("BigButtonSystem", &root).AddComponent<game::BigButtonSystem>();
    system.bigButtonHolding = holding;
    holding.onClickEvent.Subscribe([&system] { system.ClickButton(); });

    engine::RectTransform& preparing = Fill(scene, "Preparation", button.transform());
    holding.preparationStateRectTransform = preparing;
    holding.anchoredPositionUp = engine::Vec2(0.0f, 0.0f);
    holding.anchoredPositionDown = engine::Vec2(12.0f, -12.0f);
    system.preparationStateGameobject = preparing.gameObject();
    engine::RectTransform& icon = Element(scene, "Icon", preparing.transform(), engine::Vec2(0.0f, 0.5f),
                                          engine::Vec2(0.0f, 0.5f), engine::Vec2(140.0f), engine::Vec2(100.0f, 0.0f));
    system.buildingIconImages.emplace_back(icon.gameObject().AddComponent<engine::Image>());
    engine::Text& need = Label(Element(scene, "ResourceNeed", preparing.transform(), engine::Vec2(0.3f, 0.0f),
                                       engine::Vec2(1.0f, 1.0f), engine::Vec2(0.0f)),
                               72.0f);
    system.resourceNeedText = need;

    engine::RectTransform& building = Fill(scene, "Building", button.transform());
    system.buildingStateGameobject = building.gameObject();
    auto& fill = Fill(scene, "Fill", building.transform()).gameObject().AddComponent<engine::Image>();
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    system.fillImage = fill;

    engine::RectTransform& reward = Element(scene, "Reward", button.transform(), engine::Vec2(0.5f, 0.0f),
                                            engine::Vec2(0.5f, 0.0f), engine::Vec2(360.0f, 70.0f));
    system.rewardParentTransform = reward;
    system.rewardText = Label(Fill(scene, "RewardText", reward.transform()), 48.0f);

    auto& flash = Fill(scene, "ClickFlash", button.transform()).gameObject().AddComponent<engine::Image>();
    flash.color.a = 0.0f;
    flash.raycastTarget = false;
    system.onClickBackgroundEffectImage = flash;
    engine::GameObject& idle = scene.CreateGameObject("IdleSparkles", &button.transform());
    idle.SetActive(false);
    system.buttonAvailableIdleParticle = idle;
    engine::GameObject& clicked = scene.CreateGameObject("ClickSparkles", &button.transform());
    clicked.SetActive(false);
    system.buttonAvailableClickedParticle = clicked;

    BuildUpgradePanel(scene, root, content);
    return system;
}

}  // namespace content
