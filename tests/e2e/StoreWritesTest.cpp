// What steady play costs a phone's flash: the bytes the game hands to write(2) per second of play,
// read from /proc/self/io around five minutes of autoplay on the real file store and log.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/AutoplayPlayer.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/platform/ProcessIo.h"
#include "engine/prefs/Prefs.h"
#include "game/services/FileAnalyticsService.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace {

TEST(StoreWrites, SteadyPlayWritesAtMostTwentyKilobytesASecond) {
    engine::ScratchDirectory directory;
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    engine::PrefsOpened store = engine::Prefs::OpenFile(directory / engine::kPrefsFileName);
    {
        engine::Engine engine;
        engine.scene().SetPrefs(store.prefs.get());
        content::BuildGameScene(
            engine.scene(), content,
            {"test", std::make_unique<game::FileAnalyticsService>(directory.path(), engine.clock())});
        engine.scene().CreateGameObject("Autoplay").AddComponent<app::AutoplayPlayer>();
        engine::HeadlessRunner runner(engine);
        runner.RunFor(60.0);  // past the start, into the village's daily round
        const std::uint64_t before = engine::BytesWrittenSoFar();
        constexpr double kPlayed = 300.0;
        runner.RunFor(kPlayed);
        const double perSecond = static_cast<double>(engine::BytesWrittenSoFar() - before) / kPlayed;
        RecordProperty("written_bytes_per_played_second", static_cast<int>(perSecond));
        EXPECT_LE(perSecond, 20.0 * 1024.0);
        EXPECT_GT(store.prefs->commitCount(), 250u) << "the store did commit, about once a second";
    }
    store.prefs.reset();
}

}  // namespace
