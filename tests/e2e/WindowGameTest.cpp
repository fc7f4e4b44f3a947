// The game window as a player meets it: a real X server (Xvfb), the real binary, real pointer
// events from xdotool and screenshots taken from X. Skips only where those tools are not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/WindowFrontEnd.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderError.h"
#include "engine/ui/Image.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/map/ToolCollectible.h"
#include "game/progression/UIMission.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "tests/e2e/GameProcess.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenLayout.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::Picture;
using engine::Vec2;
using testing_support::ScreenRect;

constexpr const char* kRequestKey = "WORLD_0_BUILDING_CURRENTREQUEST";

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((fs::path(folder) / tool).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// A command's standard output; the command inherits DISPLAY.
std::string Output(const std::string& command) {
    return e2e::RunCommand(command).output;
}

bool WaitUntil(double seconds, const std::function<bool()>& done, double every = 0.2) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::duration<double>(every));
    }
    return done();
}

// A process this test started and ends: killed if the test leaves it running.
class Child {
public:
    // `keepFd` stays open in the child; `outputFile` receives its stdout and stderr.
    Child(const std::vector<std::string>& arguments, int keepFd = -1, const fs::path& outputFile = {}) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!outputFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        }
        (void)keepFd;  // pipes are made without close-on-exec, so the child has it as it is
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (running()) {
            kill(pid_, SIGKILL);
            Wait(5.0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    bool running() {
        if (pid_ <= 0 || status_)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = status;
        return !status_;
    }
    void Signal(int signal) const {
        if (pid_ > 0)
            kill(pid_, signal);
    }
    // The exit code, or nothing if it has not ended within `seconds` or died of a signal.
    std::optional<int> Wait(double seconds) {
        WaitUntil(
            seconds, [this] { return !running(); }, 0.01);
        if (!status_ || !WIFEXITED(*status_))
            return std::nullopt;
        return WEXITSTATUS(*status_);
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// An X server of our own on the first free display, with DISPLAY pointing at it.
class VirtualScreen {
public:
    VirtualScreen() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1400x1400x24", "-nolisten", "tcp"},
            fds[1]);
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return;
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
    }
    bool ready() const { return !display_.empty(); }
    pid_t pid() const { return server_ ? server_->pid() : -1; }

private:
    std::unique_ptr<Child> server_;
    std::string display_;
};

// CPU seconds the machine's cores have spent busy, all together, since it started.
double MachineBusySeconds() {
    std::ifstream stat("/proc/stat");
    std::string cpu;
    stat >> cpu;
    double busy = 0.0;
    for (int field = 0; field < 8; ++field) {
        double ticks = 0.0;
        stat >> ticks;
        if (field != 3 && field != 4)  // idle and waiting for the disk
            busy += ticks;
    }
    return busy / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// CPU seconds a process has used, all its threads and the children it has waited for (the
// xdotool calls of this test) together; 0 for one that is gone.
double ProcessSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');  // the name may hold spaces
    if (end == std::string::npos)
        return 0.0;
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    double ticks = 0.0;
    for (int i = 3; i <= 17 && fields >> field; ++i) {
        if (i >= 14)  // user, system, waited children's user and system
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// How many cores' worth of CPU went to work other than the listed processes' over a stretch of
// time: what software GL had to share the machine with.
class OtherWork {
public:
    explicit OtherWork(std::vector<pid_t> ours) : ours_(std::move(ours)) { start_ = Sample(); }
    double cores() const {
        const Sampled now = Sample();
        const double wall = std::chrono::duration<double>(now.at - start_.at).count();
        return wall > 0.0 ? std::max(0.0, (now.busy - start_.busy) - (now.ours - start_.ours)) / wall : 0.0;
    }

private:
    struct Sampled {
        Clock::time_point at;
        double busy = 0.0;
        double ours = 0.0;
    };
    Sampled Sample() const {
        Sampled sample{Clock::now(), MachineBusySeconds(), 0.0};
        for (const pid_t pid : ours_)
            sample.ours += pid > 0 ? ProcessSeconds(pid) : 0.0;
        return sample;
    }

    std::vector<pid_t> ours_;
    Sampled start_;
};

std::optional<int> StoredInt(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &query, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW)
                value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

// Mean difference per channel (0..255) of two pictures over a rectangle, `shift` pixels apart.
double MeanDifference(const Picture& a, const Picture& b, const ScreenRect& area, glm::ivec2 shift = {0, 0}) {
    double sum = 0.0;
    std::size_t count = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
            const int bx = x + shift.x;
            const int by = y + shift.y;
            if (x < 0 || y < 0 || x >= a.width || y >= a.height || bx < 0 || by < 0 || bx >= b.width ||
                by >= b.height)
                continue;
            const Picture::Pixel p = a.At(x, y);
            const Picture::Pixel q = b.At(bx, by);
            for (int c = 0; c < 3; ++c)
                sum += std::abs(p[static_cast<std::size_t>(c)] - q[static_cast<std::size_t>(c)]);
            count += 3;
        }
    }
    return count ? sum / static_cast<double>(count) : 255.0;
}

// The share of a rectangle's pixels that are clearly green: the build button's face when the
// price is in hand (grey otherwise).
double GreenShare(const Picture& picture, const ScreenRect& area) {
    std::size_t green = 0;
    std::size_t all = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
                continue;
            const Picture::Pixel p = picture.At(x, y);
            ++all;
            if (p[1] > p[0] + 30 && p[1] > p[2] + 30)
                ++green;
        }
    }
    return all ? static_cast<double>(green) / static_cast<double>(all) : 0.0;
}

// The same game built in this process on the same screen, played with the same taps and drawn
// off-screen: what the window must look like, and where its controls are.
class ReferenceGame {
public:
    explicit ReferenceGame(glm::ivec2 size)
        : size_(size),
          script_(&game_.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(Vec2(size)))) {
        game_.RunFor(0.5);
    }

    ScreenRect Where(const char* path) {
        const std::optional<ScreenRect> rect = testing_support::OnScreen(game_.scene(), path);
        EXPECT_TRUE(rect) << path;
        return rect.value_or(ScreenRect{});
    }
    bool RunUntilTheBuildButtonCanPay(double seconds) {
        for (double t = 0.0; t < seconds; t += 0.1) {
            const game::BigButtonSystem* button = game::BigButtonSystem::Instance;
            if (button && button->HasEnoughResource())
                return true;
            game_.RunFor(0.1);
        }
        return false;
    }
    void Tap(Vec2 at, double settle) {
        script_->Press(at);
        script_->NextFrame();
        script_->Release();
        game_.RunFor(settle);
    }
    Picture Draw(const fs::path& file) {
        app::SaveScreenshot(game_.scene(), size_, file);
        return Picture::ReadPng(file);
    }
    int request() { return game_.prefs().GetInt(kRequestKey); }

private:
    glm::ivec2 size_;
    testing_support::GameHarness game_;
    engine::ScriptedInput* script_;
};

class WindowGame : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (!OnPath(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
        }
        std::string pattern =
            (fs::path(::testing::TempDir()) / ("hearthold-window-" + std::to_string(getpid()) + "-XXXXXX"))
                .string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        KeepWindowLibrariesOutOfTheLeakCheck();
        screen = std::make_unique<VirtualScreen>();
        ASSERT_TRUE(screen->ready()) << "Xvfb did not start";
    }
    void TearDown() override {
        game.reset();
        screen.reset();
        // A failed run keeps its screenshots and the game's log for a look.
        if (!dir.empty() && !HasFailure())
            fs::remove_all(dir);
        else if (!dir.empty())
            std::fprintf(stderr, "screenshots and log kept in %s\n", dir.c_str());
    }

    // Under the sanitizers, the window's X, D-Bus and GL driver libraries keep a few allocations to
    // the end of the process, and the leak check would fail the game's exit for them. The game's
    // own code is checked for leaks by the headless end-to-end tests, which run the same code, so
    // the window the tests start leaves the leak check out. Only processes started from here on
    // read it.
    static void KeepWindowLibrariesOutOfTheLeakCheck() {
        const char* options = std::getenv("ASAN_OPTIONS");
        std::string value = options ? options : "";
        if (value.find("detect_leaks=0") == std::string::npos)
            setenv("ASAN_OPTIONS", (value + (value.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    }
    // Starts the game window and waits for it to show; its size must be the one asked for. The
    // tutorial is switched off unless `tutorial` says it is played, as it ships.
    void OpenWindow(glm::ivec2 size, const std::vector<std::string>& extra = {}, bool tutorial = false) {
        std::vector<std::string> arguments{
            HEARTHOLD_BINARY,
            "--data-dir",
            (dir / "data").string(),
            "--content",
            tutorial ? std::string(HEARTHOLD_CONTENT_DIR) : ContentWithoutTutorial().string(),
            "--window-size",
            std::to_string(size.x) + "x" + std::to_string(size.y)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        game = std::make_unique<Child>(arguments, -1, dir / "game.log");
        ASSERT_GT(game->pid(), 0);
        std::istringstream found(
            Output("timeout 30 xdotool search --sync --onlyvisible --pid " + std::to_string(game->pid())));
        found >> window;
        ASSERT_FALSE(window.empty()) << "no window appeared: " << Log();
        ASSERT_EQ(Geometry(), size) << "the window opened at another size than asked";
    }
    // The shipped content with the tutorials switched off, as the reference game has it: both
    // meet the game as a player does once the tutorial is over.
    fs::path ContentWithoutTutorial() const {
        const fs::path copy = dir / "content";
        if (!fs::exists(copy)) {
            fs::copy(HEARTHOLD_CONTENT_DIR, copy, fs::copy_options::recursive);
            nlohmann::json game = nlohmann::json::parse(std::ifstream(copy / "game.json"));
            game["onboarding"]["skipOnboarding"] = true;
            std::ofstream(copy / "game.json") << game.dump(2);
        }
        return copy;
    }
    glm::ivec2 Geometry() const {
        std::istringstream lines(Output("xdotool getwindowgeometry --shell " + window));
        glm::ivec2 size(0);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("WIDTH=", 0) == 0)
                size.x = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0)
                size.y = std::stoi(line.substr(7));
        }
        return size;
    }
    // A real drag with the left button held, in steps a hand takes, held still before the release.
    void Drag(Vec2 from, Vec2 to) const {
        const auto point = [](Vec2 at) {
            return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
        };
        Output("xdotool mousemove --window " + window + " " + point(from) + " mousedown 1");
        constexpr int kSteps = 15;
        for (int i = 1; i <= kSteps; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            Output("xdotool mousemove --window " + window + " " +
                   point(from + (to - from) * (static_cast<float>(i) / kSteps)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Output("xdotool mouseup 1");
    }
    // The tutorial's steps the game has reported so far, in order.
    std::vector<std::string> TutorialSteps() const {
        std::vector<std::string> steps;
        std::ifstream file(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            const auto event = nlohmann::json::parse(line, nullptr, false);
            const std::string name = event.is_object() ? event.value("name", "") : "";
            const std::string prefix = "Onboarding:0.3:";
            if (name.rfind(prefix, 0) == 0)
                steps.push_back(name.substr(prefix.size()));
        }
        return steps;
    }
    bool Reported(const std::string& step) const {
        const std::vector<std::string> steps = TutorialSteps();
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    // A real button press and release at a point of the window, in window pixels.
    void Click(Vec2 at) const {
        Output("xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(at.x)) + " " +
               std::to_string(static_cast<int>(at.y)) + " click 1");
    }
    Picture Shot(const std::string& name) const {
        const fs::path file = dir / (name + ".png");
        Output("import -window " + window + " " + file.string());
        return Picture::ReadPng(file);
    }
    std::optional<int> Stored(const char* key) const {
        return StoredInt(dir / "data" / "prefs.sqlite3", key);
    }
    std::string Log() const {
        std::ifstream in(dir / "game.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // SIGTERM: the game quits within a second, with its quit save, and exits cleanly.
    void ExpectQuitOnSigterm() {
        const auto asked = Clock::now();
        game->Signal(SIGTERM);
        const std::optional<int> code = game->Wait(1.0);
        const double took = std::chrono::duration<double>(Clock::now() - asked).count();
        ASSERT_EQ(code, 0) << "no clean exit within a second of SIGTERM (" << took << " s): " << Log();
    }

    fs::path dir;
    std::unique_ptr<VirtualScreen> screen;
    std::unique_ptr<Child> game;
    std::string window;
};

TEST_P(WindowGame, RealClicksBuildOpenThePanelsAndDrawThemAsTheOffscreenFrame) {
    const glm::ivec2 size = GetParam();
    ReferenceGame reference(size);
    const ScreenRect build = reference.Where("BigButton");
    const ScreenRect upgrade = reference.Where("UpgradeCraftButton");
    const ScreenRect gear = reference.Where("OptionsButton");
    ASSERT_NO_FATAL_FAILURE(OpenWindow(size));

    // As a player: wait for the button to turn green, then press it once. Only the face's middle
    // counts, clear of its rounded edge where the grass behind could show.
    const ScreenRect face{build.min + build.size() * 0.15f, build.max - build.size() * 0.15f};
    ASSERT_TRUE(WaitUntil(
        60.0, [&] { return GreenShare(Shot("waiting"), face) > 0.5; }, 0.5))
        << "the build button never showed its price as paid: " << Log();
    ASSERT_EQ(Stored(kRequestKey).value_or(0), 0);
    Click(build.centre());
    EXPECT_TRUE(WaitUntil(10.0, [&] { return Stored(kRequestKey).value_or(0) >= 1; }))
        << "the click on the build button did not start the construction: " << Log();

    ASSERT_TRUE(reference.RunUntilTheBuildButtonCanPay(60.0));
    reference.Tap(build.centre(), 2.5);
    ASSERT_EQ(reference.request(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    // UPGRADE opens the panel; the window draws it as the off-screen frame does.
    Click(upgrade.centre());
    reference.Tap(upgrade.centre(), 1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const ScreenRect panel = reference.Where("UpgradeCraftPanel/Window");
    const Picture shown = Shot("upgrade");
    const Picture expected = reference.Draw(dir / "upgrade-offscreen.png");
    ASSERT_EQ(glm::ivec2(shown.width, shown.height), size);
    const double same = MeanDifference(shown, expected, panel);
    const double shifted =
        MeanDifference(shown, expected, panel, {0, static_cast<int>(panel.size().y * 0.05f)});
    EXPECT_LT(same, 12.0) << "the panel is not drawn as the off-screen frame: " << dir;
    EXPECT_LT(same * 3.0, shifted) << "a panel a little off its place would look the same";

    // A tap beside the window closes the panel; the gear opens the options the same way.
    const Vec2 beside(static_cast<float>(size.x) * 0.5f, panel.min.y * 0.5f);
    Click(beside);
    reference.Tap(beside, 1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    Click(gear.centre());
    reference.Tap(gear.centre(), 1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const ScreenRect options = reference.Where("OptionsWindow/Panel");
    const double optionsSame =
        MeanDifference(Shot("options"), reference.Draw(dir / "options-offscreen.png"), options);
    EXPECT_LT(optionsSame, 12.0) << "the options window is not drawn as the off-screen frame: " << dir;

    ExpectQuitOnSigterm();
    EXPECT_GE(Stored(kRequestKey).value_or(0), 1);
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, WindowGame,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720)),
                         [](const auto& info) {
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

// Where a fresh player's first moves go on a screen of `size`: the first villager's card, the axe
// it is dropped on and the mission panel, from the same fresh game with its tutorial, built in
// this process.
struct FirstMoves {
    Vec2 card{0.0f};
    Vec2 axe{0.0f};
    Vec2 mission{0.0f};

    static std::optional<FirstMoves> On(glm::ivec2 size) {
        testing_support::GameHarness game(engine::Prefs::InMemory(), HEARTHOLD_CONTENT_DIR,
                                          testing_support::Tutorial::Played);
        game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(Vec2(size)));
        game.RunFor(kSettle);
        const game::DeckManager* deck = game::DeckManager::Instance;
        engine::Camera* camera = game.scene().mainCamera();
        if (!deck || deck->Cards().empty() || !camera)
            return std::nullopt;
        camera->viewport = Vec2(size);  // as the window fits its camera to its drawable
        const game::OptionCard& first = *deck->Cards().front();
        const auto face = testing_support::OnScreen(first.backgroundImage->gameObject());
        const game::ToolCollectible* axe = nullptr;
        for (const game::ToolCollectible* tool : game.scene().FindAll<game::ToolCollectible>()) {
            if (!axe && tool->toolType == game::ToolType::Axe && tool->InReach() && !tool->HasBeenCollected())
                axe = tool;
        }
        const std::vector<game::UIMission*> missions = game.scene().FindAll<game::UIMission>();
        const auto panel = missions.empty() || !missions.front()->Layout()
                               ? std::nullopt
                               : testing_support::OnScreen(missions.front()->Layout()->gameObject());
        if (!face || !axe || !panel)
            return std::nullopt;
        const engine::Vec3 seen = camera->WorldToScreenPoint(axe->transform().position());
        return FirstMoves{face->centre(), Vec2(seen.x, seen.y), panel->centre()};
    }

    static constexpr double kSettle = 6.0;  ///< seconds: the opening camera move is over by then
};

// A fresh player in the real window, with the tutorial as it ships: it asks for the axe, the
// first villager's card dragged with the mouse onto the axe sends the villager for it, and a click
// on the mission panel claims the mission's reward. Each step reaches the analytics file.
class WindowTutorial : public WindowGame {};

TEST_F(WindowTutorial, AFreshPlayerDragsTheCardToTheAxeAndClaimsTheFirstMission) {
    const glm::ivec2 size(720, 1280);
    const std::optional<FirstMoves> moves = FirstMoves::On(size);
    ASSERT_TRUE(moves) << "no card, axe or mission panel in a fresh game";
    ASSERT_NO_FATAL_FAILURE(OpenWindow(size, {}, true));
    ASSERT_TRUE(WaitUntil(30.0, [&] { return Reported("0_OnboardingStarted"); })) << Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(FirstMoves::kSettle * 1000)));
    Shot("tutorial-start");

    Drag(moves->card, moves->axe);
    EXPECT_TRUE(WaitUntil(40.0, [&] { return Reported("1_AxeCollected"); }))
        << "the villager sent with the card never took the axe: " << dir;
    // The panel says the mission is done; a click claims it (clicks before that do nothing).
    EXPECT_TRUE(WaitUntil(
        20.0,
        [&] {
            Click(moves->mission);
            return Reported("2_CollectedMissionReward");
        },
        1.0))
        << "a click on the mission panel did not claim the reward: " << dir;
    Shot("tutorial-claimed");
    ExpectQuitOnSigterm();
}

class WindowResize : public WindowGame {};

// Turned between portrait and landscape twenty times, under a window manager where there is one:
// the frames stay short on software GL and the game still quits at once.
TEST_F(WindowResize, TwentyTurnsKeepEveryFrameShortAndSigtermStillQuits) {
    std::unique_ptr<Child> manager;
    if (OnPath("openbox"))
        manager = std::make_unique<Child>(std::vector<std::string>{"openbox"}, -1, dir / "openbox.log");
    const glm::ivec2 portrait(720, 1280);
    ASSERT_NO_FATAL_FAILURE(OpenWindow(portrait, {"--report"}));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const OtherWork others({game->pid(), screen->pid(), manager ? manager->pid() : -1, getpid()});
    for (int turn = 0; turn < 20; ++turn) {
        const glm::ivec2 size = turn % 2 == 0 ? glm::ivec2(1280, 720) : portrait;
        Output("xdotool windowsize " + window + " " + std::to_string(size.x) + " " + std::to_string(size.y));
        EXPECT_TRUE(WaitUntil(5.0, [&] { return Geometry() == size; })) << "turn " << turn;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(game->running()) << Log();
    }
    const double otherCores = others.cores();
    ExpectQuitOnSigterm();
    const std::string report = Log();
    const std::size_t at = report.find("slowest frame");
    ASSERT_NE(at, std::string::npos) << report;
    const double slowest = std::stod(report.substr(report.find_first_of("0123456789", at)));
    // Software GL draws with every core: what other work took of the machine while the window
    // turned is measured, and a frame time is asserted only where the game had the cores it
    // draws with, less at most half a core (the CI host running this suite alone).
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    std::printf("slowest frame %.1f ms; other work took %.2f of %ld cores\n", slowest, otherCores, cores);
    if (otherCores > 0.5) {
        std::printf("not timed: the game shared the machine with other work\n");
        return;
    }
    EXPECT_LT(slowest, 100.0) << report;
}

}  // namespace
