#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/audio/SoundId.h"
#include "game/audio/SoundTuning.h"
#include "game/core/WorldBehaviour.h"

namespace game {

class BuildingManager;
class MapManager;
class MoneyManager;
class ResourceCollector;
class SkeletonGameUI;

// The game heard: makes its sounds at start-up and plays them as things happen — strokes landing
// in trees and stones, loads set down at reserves, money coming in, constructions starting and
// completing, interface presses. Game-wide; it follows each world's managers as that world wakes.
// Silent while the player's sound setting is off, playing sounds included.
class SoundEffects : public WorldBehaviour, public engine::InstanceSlot<SoundEffects> {
public:
    static constexpr float kPanWidth = 0.6f;  ///< how far left and right the screen's edges pan

    // Without a device, sounds go to a NullAudioDevice, where tests can read them.
    SoundEffects(const SoundsTuning& tuning, std::unique_ptr<engine::AudioDevice> device);

    void OnCreate() override;
    void OnDestroy() override;
    void Tick() override;
    void WorldAwake(World& world) override;
    void WorldBegin(World&) override {}
    void WorldEnd(World& world) override;

    // Centred, at its tuned volume.
    void Play(SoundId id);
    // A sound of something in the world: panned by where it shows on screen, and quieter when it
    // is off screen.
    void PlayAt(SoundId id, const engine::Vec3& position);

    engine::AudioDevice& device() { return *device_; }
    const engine::SoundClip& clip(SoundId id) const { return clips_[static_cast<std::size_t>(id)]; }

private:
    void Play(SoundId id, float volume, float pan);
    // The device follows the sound setting; true while sound is on.
    bool Audible();
    // A click and the sound its element asks for come in the same frame: one pop answers both.
    void Pop();
    void ListenToWorld();
    void LeaveWorld();

    SoundsTuning tuning_;
    std::array<engine::SoundClip, kSoundCount> clips_;
    std::unique_ptr<engine::AudioDevice> device_;  ///< after the clips: closed before they go
    engine::Random random_{0x50D5u};

    engine::Handle<MoneyManager> money_;
    engine::EventToken moneyToken_ = 0;
    engine::EventToken clickToken_ = 0;
    engine::Handle<SkeletonGameUI> interface_;
    engine::EventToken interfaceSoundToken_ = 0;
    std::uint64_t lastPopFrame_ = ~std::uint64_t{0};

    // The current world's sources.
    engine::Handle<MapManager> map_;
    engine::EventToken hitToken_ = 0;
    engine::Handle<BuildingManager> buildings_;
    engine::EventToken startedToken_ = 0;
    engine::EventToken completedToken_ = 0;
    std::vector<std::pair<engine::Handle<ResourceCollector>, engine::EventToken>> collectors_;
};

}  // namespace game
