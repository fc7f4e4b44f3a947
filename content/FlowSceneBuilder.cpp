/*
 * Builds the objects around play: the splash with its loading iris, and the windows, tap router
 * and options button of a game scene. Small helpers make a canvas, a label or a sprite; the window
 * builders combine them and store handles to the parts in the window component, which works on
 * them later. BuildFlow creates the window manager and the directory first, then registers the
 * windows under the directory's names. Callbacks hold handles or look up singletons at the time
 * they run, and test them before use.
 */
#include "content/FlowSceneBuilder.h"

#include <string>

#include "content/ObjectBuilders.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/LoadingManager.h"
#include "engine/platform/WindowManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DefaultFrameRate.h"
#include "game/core/DefaultLoadingScreen.h"
#include "game/core/EndGameWindow.h"
#include "game/core/EventMessenger.h"
#include "game/core/GameCompletion.h"
#include "game/core/GameWindowDirectory.h"
#include "game/core/OptionsWindow.h"
#include "game/core/PauseGameHelper.h"
#include "game/core/SkeletonGameUI.h"
#include "game/core/SplashScreenController.h"
#include "game/core/UiScale.h"
#include "game/core/WelcomeBackWindow.h"
#include "game/persistence/PlayerSettings.h"
#include "game/services/StudioAnalytics.h"
#include "game/ui/DeveloperMenu.h"
#include "game/ui/LongPress.h"
#include "game/villagers/AwayProgress.h"

namespace content {
namespace {

const engine::Vec2 kReferenceScreen{1080.0f, 1920.0f};  ///< the HUD's design size
constexpr float kMatchWidthOrHeight = 0.5f;
constexpr int kIrisSortOrder = 1000;      ///< above every window
// At scale 5 the hole is 2500 units across, against about 2203 for the diagonal of the 1080 by
// 1920 reference screen.
constexpr float kIrisHoleSize = 500.0f;   ///< five times this covers a tall phone's diagonal
// The gear's centre lies half of this, 80 units, in from both edges, which leaves 16 units free
// around its 128.
constexpr float kOptionsSquare = 160.0f;  ///< the HUD's top-right corner kept for the options button
constexpr float kGearSize = 128.0f;

const engine::Color kInk{0.22f, 0.16f, 0.11f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The layers built here share one reference resolution and differ in sort order: 1 for the options
// button, the window manager's base for the windows and 1000 for the iris.
engine::Canvas& ScreenCanvas(engine::GameObject& object, int sortOrder) {
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.referenceResolution = kReferenceScreen;
    canvas.matchWidthOrHeight = kMatchWidthOrHeight;
    canvas.sortOrder = sortOrder;
    return canvas;
}

// Positions count from the parent's centre unless the anchors are changed, and y grows downward: a
// title at -270 stands above a row at 30.
engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, engine::Vec2 position,
                    engine::Vec2 size, float fontSize, engine::Color color = kInk) {
    auto& label = UiChild(parent, std::move(name), position, size).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

// Returns the object and not its image, because callers go on to hang labels, marks and buttons on
// it.
engine::GameObject& Sprite(engine::GameObject& parent, std::string name, const char* sprite,
                           engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& object = UiChild(parent, std::move(name), position, size);
    object.AddComponent<engine::Image>().sprite = sprite;
    return object;
}

// An on/off switch row: a label on the left, a thick button reading On or Off on the right.
game::Toggle& SwitchRow(engine::GameObject& panel, const char* name, const char* title, float y,
                        engine::Handle<engine::GameObject>& onImage,
                        engine::Handle<engine::GameObject>& offImage) {
    // Label and button share the row without touching: 420 units centred at -150 span -360 to 60,
    // and the button's 240 centred at 210 span 90 to 330, which leaves a gap of 30.
    Label(panel, std::string(name) + "Label", title, engine::Vec2(-150.0f, y), engine::Vec2(420.0f, 110.0f),
          64.0f);
    engine::GameObject& button = UiChild(panel, name, engine::Vec2(210.0f, y), engine::Vec2(240.0f, 120.0f));
    auto& toggle = button.AddComponent<game::Toggle>();
    // The two faces cover the same area and neither is hidden here. The caller gets a handle to
    // each, so that the window can show the one that matches the setting.
    engine::GameObject& on =
        Sprite(button, "On", "ButtonGreen", engine::Vec2(0.0f), engine::Vec2(240.0f, 120.0f));
    Label(on, "Text", "On", engine::Vec2(0.0f, -6.0f), engine::Vec2(220.0f, 100.0f), 56.0f);
    engine::GameObject& off =
        Sprite(button, "Off", "ButtonGrey", engine::Vec2(0.0f), engine::Vec2(240.0f, 120.0f));
    Label(off, "Text", "Off", engine::Vec2(0.0f, -6.0f), engine::Vec2(220.0f, 100.0f), 56.0f);
    onImage = engine::Handle<engine::GameObject>(on);
    offImage = engine::Handle<engine::GameObject>(off);
    return toggle;
}

// The window component is added before its children, so that SwitchRow can write the picture
// handles straight into its fields.
game::OptionsWindow& BuildOptionsWindow(engine::GameObject& windows) {
    engine::GameObject& object = Child(windows, "OptionsWindow");
    ScreenCanvas(object, engine::WindowManager::kSortOrderBase);
    auto& window = object.AddComponent<game::OptionsWindow>();

    // The dimmed backdrop takes every press, so nothing behind the window is touched.
    auto& backdrop =
        UiChild(object, "Backdrop", engine::Vec2(0.0f), engine::Vec2(0.0f)).AddComponent<engine::Image>();
    // Anchors from corner to corner with a size of 0 stretch the backdrop over the whole canvas,
    // whatever the shape of the screen.
    backdrop.GetComponent<engine::RectTransform>()->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f));
    backdrop.color = engine::Color{0.05f, 0.04f, 0.03f, 0.55f};

    engine::GameObject& panel =
        Sprite(object, "Panel", "PanelRound", engine::Vec2(0.0f), engine::Vec2(820.0f, 760.0f));
    Label(panel, "Title", "Options", engine::Vec2(0.0f, -270.0f), engine::Vec2(600.0f, 120.0f), 84.0f);
    // One call sets three fields: the toggle is the return value, and the On and Off pictures come
    // back through the reference arguments.
    window.m_soundToggle =
        SwitchRow(panel, "SoundToggle", "Sound", -120.0f, window.m_soundOnImage, window.m_soundOffImage);
    window.vibrationToggle = SwitchRow(panel, "VibrationToggle", "Vibration", 30.0f, window.vibrationOnImage,
                                       window.vibrationOffImage);

    Label(panel, "UiScaleLabel", "Interface size", engine::Vec2(0.0f, 160.0f), engine::Vec2(700.0f, 100.0f),
          56.0f);
    constexpr float kChoiceWidth = 210.0f;
    // Adds one button per step, in the order of kSteps. Each choice carries its percentage as a
    // number, so the window need not read it back from the label.
    for (std::size_t i = 0; i < game::UiScale::kSteps.size(); ++i) {
        const int percent = game::UiScale::kSteps[i];
        // The pitch is 210 + 24 = 234, so choices 0, 1 and 2 stand at -234, 0 and 234. Subtracting
        // 1 centres a row of three; with another number of steps this offset has to change too.
        const float x = (static_cast<float>(i) - 1.0f) * (kChoiceWidth + 24.0f);
        engine::GameObject& choice = Sprite(panel, "UiScale" + std::to_string(percent), "ButtonWhite",
                                            engine::Vec2(x, 270.0f), engine::Vec2(kChoiceWidth, 110.0f));
        // An orange face as large as the choice itself. The window gets its handle beside the
        // button's, to mark the scale in use.
        engine::GameObject& mark = Sprite(choice, "Selected", "ButtonOrange", engine::Vec2(0.0f),
                                          engine::Vec2(kChoiceWidth, 110.0f));
        Label(choice, "Text", std::to_string(percent) + " %", engine::Vec2(0.0f, -6.0f),
              engine::Vec2(kChoiceWidth, 100.0f), 50.0f);
        window.uiScaleChoices.push_back(
            {percent, engine::Handle<engine::Button>(choice.AddComponent<engine::Button>()),
             engine::Handle<engine::GameObject>(mark)});
    }

    // The button straddles the panel's top-right corner, which lies at 410, -380: centred at 370,
    // -340 and 120 units across, it reaches 20 units past both edges.
    engine::GameObject& close =
        Sprite(panel, "CloseButton", "ButtonRed", engine::Vec2(370.0f, -340.0f), engine::Vec2(120.0f));
    Label(close, "Text", "X", engine::Vec2(0.0f, -6.0f), engine::Vec2(100.0f), 64.0f, kWhite);
    window.closeButton = engine::Handle<engine::Button>(close.AddComponent<engine::Button>());
    return window;
}

// The win screen at the end of the last world: a bright panel with the time the whole game took.
game::EndGameWindow& BuildGameCompletedWindow(engine::GameObject& windows) {
    // The object bears the same name that BuildFlow registers the window under.
    engine::GameObject& object = Child(windows, game::GameWindowDirectory::kWinScreen);
    ScreenCanvas(object, engine::WindowManager::kSortOrderBase);
    auto& window = object.AddComponent<game::EndGameWindow>();
    auto& backdrop =
        UiChild(object, "Backdrop", engine::Vec2(0.0f), engine::Vec2(0.0f)).AddComponent<engine::Image>();
    backdrop.GetComponent<engine::RectTransform>()->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f));
    backdrop.color = engine::Color{0.05f, 0.04f, 0.03f, 0.6f};

    engine::GameObject& panel =
        Sprite(object, "Panel", "PanelRound", engine::Vec2(0.0f), engine::Vec2(900.0f, 820.0f));
    Sprite(panel, "Fire", "Fire", engine::Vec2(0.0f, -250.0f), engine::Vec2(200.0f));
    Label(panel, "Title", "Every fire is lit!", engine::Vec2(0.0f, -70.0f), engine::Vec2(820.0f, 120.0f),
          84.0f);
    Label(panel, "Body", "All three worlds are complete.", engine::Vec2(0.0f, 40.0f),
          engine::Vec2(820.0f, 90.0f), 54.0f);
    // Left empty because the time is not known while the scene is built; the window fills it in
    // through this handle.
    window.playTimeLabel_ = engine::Handle<engine::Text>(
        Label(panel, "PlayTime", "", engine::Vec2(0.0f, 140.0f), engine::Vec2(820.0f, 90.0f), 60.0f));
    engine::GameObject& button =
        Sprite(panel, "KeepPlaying", "ButtonGreen", engine::Vec2(0.0f, 290.0f), engine::Vec2(560.0f, 150.0f));
    Label(button, "Text", "KEEP PLAYING", engine::Vec2(0.0f, -6.0f), engine::Vec2(520.0f, 120.0f), 60.0f,
          kWhite);
    window.m_endGameButton = engine::Handle<engine::Button>(button.AddComponent<engine::Button>());
    return window;
}

// The greeting after an absence: time away, what the villagers gathered, and the cap when it bit.
game::WelcomeBackWindow& BuildWelcomeBackWindow(engine::GameObject& windows) {
    engine::GameObject& object = Child(windows, game::GameWindowDirectory::kWelcomeBackWindow);
    ScreenCanvas(object, engine::WindowManager::kSortOrderBase);
    auto& window = object.AddComponent<game::WelcomeBackWindow>();
    auto& backdrop =
        UiChild(object, "Backdrop", engine::Vec2(0.0f), engine::Vec2(0.0f)).AddComponent<engine::Image>();
    backdrop.GetComponent<engine::RectTransform>()->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f));
    backdrop.color = engine::Color{0.05f, 0.04f, 0.03f, 0.55f};

    engine::GameObject& panel =
        Sprite(object, "Panel", "PanelRound", engine::Vec2(0.0f), engine::Vec2(900.0f, 780.0f));
    Sprite(panel, "Villager", "Backpack", engine::Vec2(0.0f, -250.0f), engine::Vec2(170.0f));
    Label(panel, "Title", game::WelcomeBackWindow::kTitle, engine::Vec2(0.0f, -100.0f),
          engine::Vec2(820.0f, 120.0f), 84.0f);
    // The away and gathered texts depend on the absence, so they start empty and are written
    // through their handles. The capped line below has fixed words, and its handle serves to show
    // it or leave it out.
    window.awayText = engine::Handle<engine::Text>(
        Label(panel, "Away", "", engine::Vec2(0.0f, 0.0f), engine::Vec2(820.0f, 80.0f), 54.0f));
    window.gatheredText = engine::Handle<engine::Text>(
        Label(panel, "Gathered", "", engine::Vec2(0.0f, 90.0f), engine::Vec2(840.0f, 80.0f), 46.0f));
    window.cappedText = engine::Handle<engine::Text>(
        Label(panel, "Capped", game::WelcomeBackWindow::kCappedText, engine::Vec2(0.0f, 165.0f),
              engine::Vec2(820.0f, 60.0f), 42.0f, engine::Color{0.72f, 0.3f, 0.12f, 1.0f}));
    engine::GameObject& button =
        Sprite(panel, "Ok", "ButtonGreen", engine::Vec2(0.0f, 285.0f), engine::Vec2(420.0f, 140.0f));
    Label(button, "Text", "OK", engine::Vec2(0.0f, -6.0f), engine::Vec2(380.0f, 110.0f), 64.0f, kWhite);
    window.okButton = engine::Handle<engine::Button>(button.AddComponent<engine::Button>());
    return window;
}

// The gear in the HUD's top-right corner opens the options on the player's current choices.
void BuildOptionsButton(engine::Scene& scene, game::GameWindowDirectory& directory) {
    // The button has a canvas of its own and no place under the windows' object. Its sort order of
    // 1 keeps it below the loading iris at 1000.
    engine::GameObject& canvas = scene.CreateGameObject("OptionsButtonCanvas");
    ScreenCanvas(canvas, 1);
    engine::GameObject& button =
        UiChild(canvas, "OptionsButton", engine::Vec2(-kOptionsSquare / 2, kOptionsSquare / 2),
                engine::Vec2(kGearSize));
    // Both anchors sit on the top-right corner, where x is 1 and y is 0, so the offset of -80, 80
    // leads inward and the gear keeps to its corner on screens of other widths.
    button.GetComponent<engine::RectTransform>()->SetAnchors(engine::Vec2(1.0f, 0.0f),
                                                             engine::Vec2(1.0f, 0.0f));
    button.AddComponent<engine::Image>().sprite = "Gear";
    // The click callback may run after the directory is gone, so it keeps a handle it can test
    // instead of a reference.
    const engine::Handle<game::GameWindowDirectory> target(directory);
    // Held, the gear opens the developer's menu instead: a gesture no player stumbles on.
    auto& hold = button.AddComponent<game::LongPress>();
    // The menu is looked up when the hold happens, so it may be created after this button. Without
    // one, the hold opens nothing.
    hold.OnLongPress.Subscribe([] {
        if (game::DeveloperMenu* menu = game::DeveloperMenu::Instance)
            menu->Open();
    });
    const engine::Handle<game::LongPress> held(hold);
    button.AddComponent<engine::Button>().onClick.Subscribe([target, held] {
        // Letting go after a hold can arrive as a click as well. Using up the long press here
        // keeps the options from opening on top of the developer's menu.
        if (!target || (held && held->ConsumeLongPress()))
            return;
        // The settings are read at the click, so the switches start from the current values and
        // not from those at build time. The two callbacks pass later changes on to PlayerSettings,
        // and drop them if there is no instance by then.
        target->OpenOptionsWindow(
            game::PlayerSettings::SoundsOn(), game::PlayerSettings::VibrationsOn(),
            [](bool on) {
                if (game::PlayerSettings::Instance)
                    game::PlayerSettings::Instance->SetSoundsOn(on);
            },
            [](bool on) {
                if (game::PlayerSettings::Instance)
                    game::PlayerSettings::Instance->SetVibrationsOn(on);
            });
    });
}

}  // namespace

// Joins three parts through one mask: DefaultLoadingScreen and IrisCover both point at it, and the
// splash controller is given that loading screen. The cover copies its open scale from the
// screen's maxScale, so maxScale has to hold its final value before that line.
void BuildSplashScene(engine::Scene& scene, std::shared_ptr<engine::Level> firstLevel) {
    engine::GameObject& loadingObject = scene.CreateGameObject("LoadingManager");
    loadingObject.AddComponent<engine::LoadingManager>();

    // Being a child of the loading manager's object, the iris lasts as long as the manager does
    // and does not go away with the splash.
    engine::GameObject& iris = Child(loadingObject, "LoadingScreen");
    ScreenCanvas(iris, kIrisSortOrder);
    engine::GameObject& mask = UiChild(iris, "Mask", engine::Vec2(0.0f), engine::Vec2(kIrisHoleSize));
    mask.transform().SetLocalScale(engine::Vec3(0.0f));  // closed: the first frames show the cover
    auto& screen = iris.AddComponent<game::DefaultLoadingScreen>();
    screen.mask = engine::Handle<engine::GameObject>(mask);
    auto& cover = iris.AddComponent<game::IrisCover>();
    cover.mask = engine::Handle<engine::RectTransform>(mask.GetComponent<engine::RectTransform>());
    cover.openScale = screen.maxScale;
    cover.title = engine::Handle<engine::Graphic>(Label(iris, "Title", "Hearthold", engine::Vec2(0.0f),
                                                        engine::Vec2(900.0f, 200.0f), 120.0f,
                                                        engine::Color{1.0f, 0.72f, 0.35f, 1.0f}));

    engine::GameObject& splash = scene.CreateGameObject("Splash");
    auto& controller = splash.AddComponent<game::SplashScreenController>();
    // The collection is created here and must exist before Add. The level is moved in, so
    // firstLevel is empty from then on.
    controller.m_levelCollection = std::make_shared<engine::LevelCollection>();
    controller.m_levelCollection->Add(std::move(firstLevel));
    controller.m_splashLoadingScreen = engine::Handle<engine::LoadingScreen>(screen);
    splash.AddComponent<game::DefaultFrameRate>();
}

void BuildFlow(engine::Scene& scene) {
    // Comes first so that a pause left over from an earlier scene does not hold this one up.
    game::PauseGameHelper::ForceUnpauseGame(scene);

    auto& taps = scene.CreateGameObject("EventMessenger").AddComponent<game::EventMessenger>();
    // These masks must use the layer constants from the header, which other builders can give to
    // their objects: with a different layer a tap's ray would miss them.
    taps.clickableLayer = engine::LayerBit(kClickableLayer);
    taps.collectibleLayer = engine::LayerBit(kCollectibleLayer);

    engine::GameObject& ui = scene.CreateGameObject("SkeletonGameUI");
    ui.AddComponent<game::SkeletonGameUI>();
    ui.AddComponent<game::UiScale>();

    // The manager and the directory live on the object that is also the parent of the windows, so
    // the three go together when the scene ends.
    engine::GameObject& windows = scene.CreateGameObject("Windows");
    auto& manager = windows.AddComponent<engine::WindowManager>();
    auto& directory = windows.AddComponent<game::GameWindowDirectory>();
    // The link is made before the windows are registered and before the options button gets the
    // directory, so the directory can reach the manager by the time anyone uses it.
    directory.windowManager = engine::Handle<engine::WindowManager>(manager);
    // The keys are the directory's own constants. A window registered under any other name could
    // not be found by them.
    manager.Register(game::GameWindowDirectory::kOptionsWindow, BuildOptionsWindow(windows));
    manager.Register(game::GameWindowDirectory::kWinScreen, BuildGameCompletedWindow(windows));
    manager.Register(game::GameWindowDirectory::kWelcomeBackWindow, BuildWelcomeBackWindow(windows));
    windows.AddComponent<game::AwayProgress>();
    // Evaluated when the time is asked for, not now, so it gives the total at that moment. Without
    // an analytics instance it gives 0.
    windows.AddComponent<game::GameCompletion>().secondsPlayed = [] {
        const game::StudioAnalytics* analytics = game::StudioAnalytics::Instance;
        return analytics ? analytics->trackedDatas().timePlayed : 0.0;
    };

    // Needs the finished directory, because its click handler opens the options through it.
    BuildOptionsButton(scene, directory);
}

}  // namespace content
