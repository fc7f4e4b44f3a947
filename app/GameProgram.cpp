/*
 * Takes a run from its command line to its exit code. Start parses the arguments, opens the
 * content, data directory, lock and store, builds the scenes and makes the front end last, giving
 * up at the first step that fails. The caller then repeats Step until it returns false and calls
 * Finish once, which runs the quit path, takes the picture, prints the reports and picks the exit
 * code. A drawing error in Step is kept in drawFailure_ until Finish, so that the quit path still
 * runs before the message is printed.
 */
#include "app/GameProgram.h"

#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "app/BalanceReport.h"
#include "app/GameReport.h"
#include "app/GameVersion.h"
#include "app/HeadlessFrontEnd.h"
#include "app/QuitWhenCameraSettles.h"
#include "app/WindowFrontEnd.h"
#include "content/FlowSceneBuilder.h"
#include "content/GameSceneBuilder.h"
#include "content/WorldLook.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SdlRumble.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/ContentError.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/PrefsError.h"
#include "engine/render/RenderError.h"
#include "game/core/GameLevelInfo.h"
#include "game/services/FileAnalyticsService.h"

namespace app {
namespace {

void Say(const std::string& message) {
    std::fprintf(stderr, "hearthold: %s\n", message.c_str());
}

// Prints the reason and gives a start with no program and exit code 2, ready to be returned as it
// is.
GameStart Refuse(const std::string& message) {
    Say(message);
    return {nullptr, GameProgram::kExitUnusable};
}

}  // namespace

GameStart GameProgram::Start(std::span<const std::string_view> arguments) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    // A parse error wins over help and version: with an error set, neither text is printed and the
    // exit code is 2.
    if (!parsed.error.empty())
        return Refuse(parsed.error + " (try --help)");
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        // An empty GameStart has no program and exit code 0, so the process ends as a success
        // without playing.
        return {};
    }
    if (parsed.options.version) {
        std::printf("Hearthold %s\n", GameVersion());
        return {};
    }
    // The constructor is private, so std::make_unique could not reach it; a member function can
    // call new directly.
    std::unique_ptr<GameProgram> program(new GameProgram(parsed.options));
    // Open comes first because BuildGame reads content_ and dataDirectory_. It prints its own
    // message, as MakeFrontEnd does, so Refuse is not used for either.
    if (!program->Open())
        return {nullptr, kExitUnusable};
    program->BuildScenes();
    if (!program->MakeFrontEnd())
        return {nullptr, kExitUnusable};
    return {std::move(program), 0};
}

GameProgram::GameProgram(Options options) : options_(std::move(options)) {}

engine::Vec2 GameProgram::ScreenshotSize() const {
    return engine::Vec2(static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight));
}

// Members go in reverse order of declaration, and that order matters: the front end goes before
// engine_, which it points to, and engine_ goes before store_, whose prefs the scene holds by
// plain pointer. Keep it when adding members.
GameProgram::~GameProgram() = default;

bool GameProgram::Open() {
    try {
        content_ = content::LoadGameContent(options_.contentDir.value_or(InstalledContentDirectory()));
        // A balance report plays a fresh game in a directory of its own, the player's save untouched.
        dataDirectory_ =
            options_.balanceReport ? FreshDataDirectory() : engine::ResolveDataDirectory(options_.dataDir);
        engine::PrepareDataDirectory(dataDirectory_);
        // The lock is taken before the store is opened and stays in lock_, so that the save is
        // read under the lock.
        lock_.emplace(engine::DataDirectoryLock::Acquire(dataDirectory_));
        store_ = engine::Prefs::OpenFile(dataDirectory_ / engine::kPrefsFileName);
    } catch (const engine::ContentError& error) {
        Say(std::string("the content cannot be used: ") + error.what());
        return false;
    } catch (const engine::DataDirectoryError& error) {
        Say(error.what());
        return false;
    } catch (const engine::PrefsError& error) {
        Say(error.what());
        return false;
    }
    // Notices are not failures: they are printed and the start goes on, unlike the errors caught
    // above.
    for (const std::string& notice : content_.notices)
        Say(notice);
    if (!store_.notice.empty())
        Say(store_.notice);
    engine_.scene().SetPrefs(store_.prefs.get());
    return true;
}

void GameProgram::BuildScenes() {
    // A run that ends in a picture plays on the picture's screen from the start, so that all that
    // is laid out for the screen's shape (the deck, the build button, the tutorial's message) is
    // laid out for it when the picture is taken.
    if (options_.headless && options_.screenshot)
        engine_.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(ScreenshotSize()));
    // The game itself is the first level: the splash has it built behind the closed iris.
    auto gameLevel =
        std::make_shared<game::GameLevelInfo>("Game", [this](engine::Scene& scene) { BuildGame(scene); });
    // The level's builder captures `this` and runs when the level is loaded, not here. The program
    // must therefore stay at its address, which the unique_ptr and the deleted copies ensure.
    content::BuildSplashScene(engine_.scene(), std::move(gameLevel));
}

void GameProgram::BuildGame(engine::Scene& scene) {
    content::GameServices services{
        GameVersion(), std::make_unique<game::FileAnalyticsService>(dataDirectory_, engine_.clock())};
    // A headless run leaves audio and rumble unset. In a window, a missing sound device costs a
    // message but not the game.
    if (!options_.headless) {
        std::string noSound;
        services.audio = engine::SdlAudioDevice::Open(noSound);
        if (!services.audio)
            Say("no sound output (" + noSound + "): playing silent");
        services.rumble = engine::SdlRumble::Open();
    }
    content::BuildGameScene(scene, content_, std::move(services));
    if (options_.autoplay) {
        // Held as a handle and tested before use in Finish: a run that ends during the splash
        // never gets here and leaves it empty.
        autoplay_ =
            engine::Handle<AutoplayPlayer>(scene.CreateGameObject("Autoplay").AddComponent<AutoplayPlayer>());
        // Completion ends headless runs only: with a picture to take, once the camera has settled;
        // without one, by an immediate quit request. In a window no callback is set and the game
        // stays open.
        if (options_.headless && options_.screenshot) {
            // The last picture waits for the camera to come back from the last construction.
            autoplay_->onGameComplete = [this] {
                engine_.scene()
                    .CreateGameObject("QuitWhenSettled")
                    .AddComponent<QuitWhenCameraSettles>()
                    .quit = [this] { engine_.RequestQuit(); };
            };
        } else if (options_.headless) {
            autoplay_->onGameComplete = [this] { engine_.RequestQuit(); };
        }
    }
    if (options_.balanceReport)
        balance_ = engine::Handle<BalanceReport>(
            scene.CreateGameObject("BalanceReport").AddComponent<BalanceReport>());
    // The world's look is left out only when nothing will be drawn, that is headless without a
    // screenshot.
    if (!options_.headless || options_.screenshot)
        scene.CreateGameObject("WorldLook").AddComponent<content::WorldLook>();
}

bool GameProgram::MakeFrontEnd() {
    try {
        if (options_.headless) {
            // A length given by the user wins. Without one, a balance report is held to
            // kLongestBalanceRun, and other headless runs get no time limit.
            const std::optional<double> seconds =
                options_.seconds
                    ? options_.seconds
                    : (options_.balanceReport ? std::optional<double>(kLongestBalanceRun) : std::nullopt);
            std::optional<engine::Vec2> screen;
            if (options_.screenshot)
                screen = ScreenshotSize();
            frontEnd_ = std::make_unique<HeadlessFrontEnd>(engine_, options_.deltaTime, seconds, screen);
        } else {
            frontEnd_ = std::make_unique<WindowFrontEnd>(
                engine_, glm::ivec2(options_.windowWidth, options_.windowHeight), dataDirectory_ / "cache");
        }
    } catch (const engine::RenderError& error) {
        Say(std::string("cannot draw the game: ") + error.what());
        return false;
    }
    return true;
}

bool GameProgram::Step() {
    // After a drawing failure the front end is not stepped again, however often Step is called.
    if (drawFailure_)
        return false;
    try {
        return frontEnd_->Step();
    } catch (const engine::RenderError& error) {
        drawFailure_ = error.what();
        return false;
    }
}

// Exit codes are settled in order: a drawing failure gives 2 before any report is printed, then a
// balance run returns its own code, and last a store that still cannot be written gives 1.
int GameProgram::Finish() {
    // A game that can no longer be drawn still leaves with its quit save.
    const RunStats run = frontEnd_->Finish();
    // Its frame counts are already in `run`. Destroying it before the picture also gives SIGINT
    // and SIGTERM back their earlier handlers while the picture is drawn.
    frontEnd_.reset();
    if (!drawFailure_ && options_.headless && options_.screenshot) {
        try {
            SaveScreenshot(engine_.scene(), glm::ivec2(options_.windowWidth, options_.windowHeight),
                           *options_.screenshot);
        } catch (const engine::RenderError& error) {
            drawFailure_ = error.what();
        }
    }
    if (drawFailure_) {
        Say("cannot draw the game: " + *drawFailure_);
        return kExitUnusable;
    }
    if (options_.report) {
        std::fputs(GameReport(engine_, run).c_str(), stdout);
        if (autoplay_)
            std::fputs(autoplay_->Timeline().c_str(), stdout);
    }
    if (options_.balanceReport)
        return FinishBalanceReport();
    // The quit has committed; a store that failed it gets one last try.
    engine::Prefs& prefs = *store_.prefs;
    // With no problem noted, Commit is not called again. With one, a Commit that succeeds now
    // still ends the run with 0, and only a second failure gives kExitUnsaved.
    if (!prefs.saveProblem().empty() && !prefs.Commit()) {
        Say("progress since the last save is lost: " + prefs.saveProblem() + " (" +
            prefs.saveProblemDetail() + ")");
        return kExitUnsaved;
    }
    return 0;
}

// Call this only when options_.balanceReport is set: it dereferences that option and deletes
// dataDirectory_, which in any other run is the directory with the player's save.
int GameProgram::FinishBalanceReport() {
    std::string error;
    const bool written = balance_ && balance_->Write(*options_.balanceReport, error);
    // The scratch game is thrown away with its directory.
    lock_.reset();
    // This form of remove_all puts file-system errors in `ignored` instead of throwing, so a
    // directory that cannot be removed does not change the exit code.
    std::error_code ignored;
    std::filesystem::remove_all(dataDirectory_, ignored);
    if (!written) {
        Say("the balance report cannot be written: " + error);
        return kExitUnusable;
    }
    std::printf("hearthold: balance report written to %s\n", options_.balanceReport->c_str());
    return 0;
}

}  // namespace app
