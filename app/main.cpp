// Hearthold: initialise (command line, data directory, content, store), run a front end, shut down.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoplayPlayer.h"
#include "app/CommandLine.h"
#include "app/GameReport.h"
#include "app/GameVersion.h"
#include "app/HeadlessFrontEnd.h"
#include "app/QuitWhenCameraSettles.h"
#include "app/WindowFrontEnd.h"
#include "content/FlowSceneBuilder.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "content/WorldLook.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SdlRumble.h"
#include "engine/core/Engine.h"
#include "engine/json/ContentError.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/render/RenderError.h"
#include "game/core/GameLevelInfo.h"
#include "game/services/FileAnalyticsService.h"

namespace {

constexpr int kExitUnsaved = 1;   ///< the game ended, but its last progress could not be stored
constexpr int kExitUnusable = 2;  ///< the command line, the content or the data directory cannot be used

int Fail(const std::string& message) {
    std::fprintf(stderr, "hearthold: %s\n", message.c_str());
    return kExitUnusable;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const app::ParsedCommandLine parsed = app::ParseCommandLine(arguments);
    if (!parsed.error.empty())
        return Fail(parsed.error + " (try --help)");
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Hearthold %s\n", app::GameVersion());
        return 0;
    }

    content::GameContent content;
    std::filesystem::path dataDirectory;
    engine::PrefsOpened store;
    std::optional<engine::DataDirectoryLock> lock;
    try {
        content = content::LoadGameContent(options.contentDir.value_or(app::InstalledContentDirectory()));
        dataDirectory = engine::ResolveDataDirectory(options.dataDir);
        engine::PrepareDataDirectory(dataDirectory);
        lock.emplace(engine::DataDirectoryLock::Acquire(dataDirectory));
        store = engine::Prefs::OpenFile(dataDirectory / engine::kPrefsFileName);
    } catch (const engine::ContentError& error) {
        return Fail(std::string("the content cannot be used: ") + error.what());
    } catch (const engine::DataDirectoryError& error) {
        return Fail(error.what());
    } catch (const engine::PrefsError& error) {
        return Fail(error.what());
    }
    for (const std::string& notice : content.notices)
        std::fprintf(stderr, "hearthold: %s\n", notice.c_str());
    if (!store.notice.empty())
        std::fprintf(stderr, "hearthold: %s\n", store.notice.c_str());

    engine::Engine engine;
    engine.scene().SetPrefs(store.prefs.get());
    const bool drawn = !options.headless || options.screenshot;
    // The game itself is the first level: the splash has it built behind the closed iris.
    engine::Handle<app::AutoplayPlayer> autoplay;
    auto gameLevel = std::make_shared<game::GameLevelInfo>("Game", [&](engine::Scene& scene) {
        content::GameServices services{
            app::GameVersion(), std::make_unique<game::FileAnalyticsService>(dataDirectory, engine.clock())};
        if (!options.headless) {
            std::string noSound;
            services.audio = engine::SdlAudioDevice::Open(noSound);
            if (!services.audio)
                std::fprintf(stderr, "hearthold: no sound output (%s): playing silent\n", noSound.c_str());
            services.rumble = engine::SdlRumble::Open();
        }
        content::BuildGameScene(scene, content, std::move(services));
        if (options.autoplay) {
            autoplay = engine::Handle<app::AutoplayPlayer>(
                scene.CreateGameObject("Autoplay").AddComponent<app::AutoplayPlayer>());
            if (options.headless && options.screenshot) {
                // The last picture waits for the camera to come back from the last construction.
                autoplay->onGameComplete = [&engine] {
                    engine.scene()
                        .CreateGameObject("QuitWhenSettled")
                        .AddComponent<app::QuitWhenCameraSettles>()
                        .quit = [&engine] { engine.RequestQuit(); };
                };
            } else if (options.headless) {
                autoplay->onGameComplete = [&engine] { engine.RequestQuit(); };
            }
        }
        if (drawn)
            scene.CreateGameObject("WorldLook").AddComponent<content::WorldLook>();
    });
    content::BuildSplashScene(engine.scene(), std::move(gameLevel));

    const glm::ivec2 windowSize(options.windowWidth, options.windowHeight);

    app::RunStats run;
    try {
        if (options.headless) {
            run.frames = app::HeadlessFrontEnd(engine, options.deltaTime).Run(options.seconds);
            if (options.screenshot)
                app::SaveScreenshot(engine.scene(), windowSize, *options.screenshot);
        } else {
            run = app::WindowFrontEnd(engine, windowSize).Run();
        }
    } catch (const engine::RenderError& error) {
        return Fail(std::string("cannot draw the game: ") + error.what());
    }

    if (options.report) {
        std::fputs(app::GameReport(engine, run).c_str(), stdout);
        if (autoplay)
            std::fputs(autoplay->Timeline().c_str(), stdout);
    }
    // The quit has committed; a store that failed it gets one last try.
    if (!store.prefs->saveProblem().empty() && !store.prefs->Commit()) {
        std::fprintf(stderr, "hearthold: progress since the last save is lost: %s (%s)\n",
                     store.prefs->saveProblem().c_str(), store.prefs->saveProblemDetail().c_str());
        return kExitUnsaved;
    }
    return 0;
}
