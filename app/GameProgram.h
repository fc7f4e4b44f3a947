#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/AutoplayPlayer.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/prefs/Prefs.h"

namespace app {

class BalanceReport;
class GameProgram;

// What starting the game came to: a program ready for its frames, or the exit code to end with
// (help and version printed, or a message on stderr saying what cannot be used).
struct GameStart {
    std::unique_ptr<GameProgram> program;
    int exitCode = 0;  ///< when there is no program
};

// The one start-up every front end shares: the command line, the content, the data directory and
// its store, the game's scene behind the splash, and the front end the options ask for. Whoever
// owns the loop (the desktop's own, or the browser's once a display frame) calls Step until it
// returns false, then Finish once.
class GameProgram {
public:
    static constexpr int kExitUnsaved = 1;  ///< the game ended, but its last progress could not be stored
    static constexpr int kExitUnusable =
        2;  ///< the command line, the content or the data directory cannot be used

    static GameStart Start(std::span<const std::string_view> arguments);

    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;
    ~GameProgram();

    // One frame; false once the game is to end.
    bool Step();
    // The quit save, the screenshot and the report the options ask for, the store's last try;
    // returns the process's exit code.
    int Finish();

    engine::Engine& engine() { return engine_; }
    const Options& options() const { return options_; }

private:
    explicit GameProgram(Options options);

    // Content, data directory, lock and store; false (with the message printed) when one cannot be used.
    bool Open();
    void BuildScenes();
    bool MakeFrontEnd();
    engine::Vec2 ScreenshotSize() const;
    void BuildGame(engine::Scene& scene);
    // Writes the balance report and removes the scratch game it played; the exit code.
    int FinishBalanceReport();

    Options options_;
    content::GameContent content_;
    std::filesystem::path dataDirectory_;
    std::optional<engine::DataDirectoryLock> lock_;
    engine::PrefsOpened store_;
    engine::Engine engine_;
    engine::Handle<AutoplayPlayer> autoplay_;
    engine::Handle<BalanceReport> balance_;
    std::unique_ptr<FrontEnd> frontEnd_;
    std::optional<std::string> drawFailure_;  ///< why drawing stopped the game
};

}  // namespace app
