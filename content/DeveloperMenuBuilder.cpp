/*
 * Builds a canvas with a hidden menu panel and a separate frame-time readout. Actions are
 * registered first, under string names, and the panel then gets one button for each name found;
 * pressing it sends the name back to the menu, which runs the action. Callbacks hold handles and
 * test them before use, so a press after an object has gone does nothing.
 */
#include "content/DeveloperMenuBuilder.h"

#include <string>
#include <utility>

#include "content/ObjectBuilders.h"
#include "engine/core/Scene.h"
#include "engine/platform/WindowManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Cheats.h"
#include "game/ui/DeveloperMenu.h"
#include "game/ui/FrameTimeOverlay.h"
#include "game/villagers/VillagersManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;

const Vec2 kReferenceScreen{1080.0f, 1920.0f};
constexpr float kMatchWidthOrHeight = 0.5f;
constexpr int kSortOrder =
    engine::WindowManager::kSortOrderBase + 800;  ///< over every window, under the iris
const engine::Color kInk{0.22f, 0.16f, 0.11f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kReadout{0.1f, 1.0f, 0.4f, 1.0f};

constexpr const char* kAddVillagerAction = "AddNextVillager";
constexpr const char* kFrameTimesAction = "FrameTimes";

// What each action's button reads.
const char* Caption(const std::string& action) {
    if (action == game::Cheats::kGiveMoneyAction)
        return "Give 10K money";
    if (action == kAddVillagerAction)
        return "Add next villager";
    if (action == kFrameTimesAction)
        return "Frame times on/off";
    // An action without a caption shows its own name. The pointer belongs to the caller's string,
    // so it has to be copied before that string goes; Label does so by taking a std::string.
    return action.c_str();
}

engine::Canvas& ScreenCanvas(GameObject& object, int sortOrder) {
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.referenceResolution = kReferenceScreen;
    canvas.matchWidthOrHeight = kMatchWidthOrHeight;
    canvas.sortOrder = sortOrder;
    return canvas;
}

engine::Text& Label(GameObject& parent, std::string name, std::string text, Vec2 position, Vec2 size,
                    float fontSize, engine::Color color) {
    auto& label = UiChild(parent, std::move(name), position, size).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    // Lets a press on the words reach the button behind them.
    label.raycastTarget = false;
    return label;
}

// Down the left edge, clear of the money counter and the mission panel: mean, rate and longest frame.
GameObject& BuildFrameTimes(GameObject& canvas) {
    GameObject& back = UiChild(canvas, "FrameTimeReadout", Vec2(310.0f, 560.0f), Vec2(560.0f, 70.0f));
    // Measured from the canvas corner, the plate covers 30 to 590 across and 525 to 595 down.
    back.GetComponent<engine::RectTransform>()->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    auto& plate = back.AddComponent<engine::Image>();
    plate.sprite = "PillFlat";
    plate.color = engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
    plate.raycastTarget = false;
    auto& overlay = back.AddComponent<game::FrameTimeOverlay>();
    overlay.text = engine::Handle<engine::Text>(
        Label(back, "Text", "", Vec2(0.0f, -4.0f), Vec2(540.0f, 60.0f), 36.0f, kReadout));
    // Starts hidden until its action toggles it. It hangs on the canvas and not on the panel, so
    // it stays in view after the menu is closed.
    back.SetActive(false);
    return back;
}

}  // namespace

void BuildDeveloperMenu(engine::Scene& scene) {
    GameObject& canvas = scene.CreateGameObject("DeveloperMenu");
    ScreenCanvas(canvas, kSortOrder);
    auto& menu = canvas.AddComponent<game::DeveloperMenu>();
    const engine::Handle<GameObject> frameTimes(BuildFrameTimes(canvas));

    engine::DebugActions& actions = menu.actions();
    game::Cheats::Register(actions);
    // Looks the manager up at the time of the press, so the action reaches whichever one is
    // current then, and does nothing if there is none.
    actions.Register(kAddVillagerAction, [] {
        if (game::VillagersManager* population = game::VillagersManager::Current())
            population->SpawnVillager();
    });
    actions.Register(kFrameTimesAction, [frameTimes] {
        if (GameObject* readout = frameTimes.get())
            readout->SetActive(!readout->activeSelf());
    });

    // A dimmed backdrop takes every press while the menu is open; a tap on it closes the menu.
    GameObject& panel = UiChild(canvas, "Panel", Vec2(0.0f), Vec2(0.0f));
    // Anchors at opposite corners with a size of zero stretch the panel over the whole canvas.
    panel.GetComponent<engine::RectTransform>()->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    auto& backdrop = panel.AddComponent<engine::Image>();
    backdrop.color = engine::Color{0.05f, 0.04f, 0.03f, 0.55f};
    const engine::Handle<game::DeveloperMenu> owner(menu);
    panel.AddComponent<engine::Button>().onClick.Subscribe([owner] {
        if (owner)
            owner->Close();
    });
    // Read after the registrations above: an action registered later would get no button.
    const std::vector<std::string> names = actions.All();
    const float rowHeight = 150.0f;
    // The 220 covers the title and the margins. With three actions the card is 670 high, the title
    // sits at -245 and the buttons at -115, 35 and 185; the last ends at 245, 90 short of the
    // card's edge at 335.
    const float height = 220.0f + rowHeight * static_cast<float>(names.size());
    GameObject& card = UiChild(panel, "Card", Vec2(0.0f), Vec2(760.0f, height));
    card.AddComponent<engine::Image>().sprite = "PanelRound";
    card.AddComponent<engine::Button>();  // presses on the card do not fall through to the backdrop
    // Interface y grows downward: the title on top, the actions below it.
    Label(card, "Title", "Developer", Vec2(0.0f, 90.0f - height / 2), Vec2(600.0f, 100.0f), 72.0f, kInk);
    float y = 220.0f - height / 2;
    for (const std::string& name : names) {
        GameObject& button = UiChild(card, name, Vec2(0.0f, y), Vec2(600.0f, 120.0f));
        button.AddComponent<engine::Image>().sprite = "ButtonBlue";
        Label(button, "Text", Caption(name), Vec2(0.0f, -6.0f), Vec2(560.0f, 100.0f), 52.0f, kWhite);
        // The name is captured by value because the list it comes from ends with this function.
        button.AddComponent<engine::Button>().onClick.Subscribe([owner, name] {
            if (owner)
                owner->Run(name);
        });
        y += rowHeight;
    }
    // Set before Close, so that closing has a panel to hide.
    menu.panel = engine::Handle<GameObject>(panel);
    menu.Close();
}

}  // namespace content
