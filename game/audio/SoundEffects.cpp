/*
 * Game events are turned into sounds made once at construction and played through one audio
 * device. Money, click and interface hooks last from OnCreate to OnDestroy, while map, building
 * and collector hooks are renewed by WorldAwake and dropped by WorldEnd. Handlers reach the device
 * through Play, directly or by way of Pop, which limits button sounds, or PlayAt, which derives
 * volume and pan from a position. Each subscription's token is kept with a handle to its source,
 * so that it can be undone while the source still lives.
 */
#include "game/audio/SoundEffects.h"

#include <algorithm>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundSynth.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/SkeletonGameUI.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ResourceCollector.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/persistence/PlayerSettings.h"

namespace game {

// A null device is replaced by a NullAudioDevice, so device_ can be used everywhere without a
// test.
SoundEffects::SoundEffects(const SoundsTuning& tuning, std::unique_ptr<engine::AudioDevice> device)
    : tuning_(tuning), device_(device ? std::move(device) : std::make_unique<engine::NullAudioDevice>()) {
    // The index doubles as the SoundId, so the ids must run from 0 to kSoundCount - 1 without
    // gaps.
    for (std::size_t i = 0; i < kSoundCount; ++i)
        clips_[i] = SynthesizeSound(static_cast<SoundId>(i), tuning_.sounds[i].length);
}

void SoundEffects::OnCreate() {
    if (!ClaimInstance())
        return;
    WorldBehaviour::OnCreate();
    Audible();

    // Handlers capture a handle instead of `this` and test it before use, so one that outlives
    // this component does nothing.
    const engine::Handle<SoundEffects> self(*this);
    if (MoneyManager* money = MoneyManager::Instance) {
        money_ = engine::Handle<MoneyManager>(money);
        moneyToken_ = money->onMoneyAdded.Subscribe([self](float) {
            if (self)
                self->Play(SoundId::Coin);
        });
    }
    clickToken_ = scene().eventSystem().onClick.Subscribe([self](engine::GameObject& pressed) {
        // A switched-off button says nothing, as it does nothing.
        const engine::Button* button = pressed.GetComponent<engine::Button>();
        if (self && (!button || button->IsInteractable()))
            self->Pop();
    });
    if (SkeletonGameUI* ui = SkeletonGameUI::Instance) {
        interface_ = engine::Handle<SkeletonGameUI>(ui);
        // The requested sound's name is ignored: every interface request gives the same button
        // sound.
        interfaceSoundToken_ = ui->onPlaySound.Subscribe([self](const std::string&) {
            if (self)
                self->Pop();
        });
    }
}

void SoundEffects::OnDestroy() {
    LeaveWorld();
    if (MoneyManager* money = money_.get())
        money->onMoneyAdded.Unsubscribe(moneyToken_);
    scene().eventSystem().onClick.Unsubscribe(clickToken_);
    if (SkeletonGameUI* ui = interface_.get())
        ui->onPlaySound.Unsubscribe(interfaceSoundToken_);
    WorldBehaviour::OnDestroy();
    ReleaseInstance();
}

void SoundEffects::Tick() {
    // The setting may change anywhere (the options window, a loaded save): follow it every frame,
    // so that switching sound off also silences what is playing.
    Audible();
}

bool SoundEffects::Audible() {
    const bool on = PlayerSettings::SoundsOn();
    // The device is out of step exactly when muted equals on, so SetMuted is called only for a
    // real change.
    if (device_->muted() == on)
        device_->SetMuted(!on);
    return on;
}

void SoundEffects::WorldAwake(World&) {
    // Dropping old hooks first keeps a second awake without an end between from subscribing twice
    // and doubling each sound.
    LeaveWorld();
    ListenToWorld();
}

void SoundEffects::WorldEnd(World&) {
    LeaveWorld();
}

void SoundEffects::ListenToWorld() {
    const engine::Handle<SoundEffects> self(*this);
    if (MapManager* map = MapManager::Instance) {
        map_ = engine::Handle<MapManager>(map);
        hitToken_ = map->OnHarvestHit.Subscribe([self](HarvestableObject& hit) {
            if (!self)
                return;
            const bool stone = hit.HarvestableObjectType() == HarvestableObjectTypeEnum::Stone;
            self->PlayAt(stone ? SoundId::StoneHit : SoundId::Chop, hit.transform().position());
        });
    }
    if (BuildingManager* buildings = BuildingManager::Current()) {
        buildings_ = engine::Handle<BuildingManager>(buildings);
        startedToken_ = buildings->OnBuildingStarted.Subscribe([self](BuildingElement&) {
            if (self)
                self->Play(SoundId::BuildStart);
        });
        completedToken_ = buildings->OnBuildingCompleted.Subscribe([self](BuildingElementTypeEnum, int, int) {
            if (self)
                self->Play(SoundId::BuildComplete);
        });
    }
    for (ResourceCollector* collector : scene().FindAll<ResourceCollector>(true)) {
        const engine::Handle<ResourceCollector> at(*collector);
        const engine::EventToken token =
            collector->OnResourcesUnloaded.Subscribe([self, at](ResourceTypeEnum, int) {
                if (self && at)
                    self->PlayAt(SoundId::Unload, at->transform().position());
            });
        // Each collector has its own event, so its token must stay paired with it for LeaveWorld.
        collectors_.emplace_back(at, token);
    }
}

void SoundEffects::LeaveWorld() {
    // Sources already destroyed took their hooks with them.
    if (MapManager* map = map_.get())
        map->OnHarvestHit.Unsubscribe(hitToken_);
    if (BuildingManager* buildings = buildings_.get()) {
        buildings->OnBuildingStarted.Unsubscribe(startedToken_);
        buildings->OnBuildingCompleted.Unsubscribe(completedToken_);
    }
    for (const auto& [collector, token] : collectors_) {
        if (ResourceCollector* live = collector.get())
            live->OnResourcesUnloaded.Unsubscribe(token);
    }
    // Emptied handles let LeaveWorld run again without unsubscribing twice, as when OnDestroy
    // follows WorldEnd.
    map_ = {};
    buildings_ = {};
    collectors_.clear();
}

void SoundEffects::Play(SoundId id) {
    Play(id, 1.0f, 0.0f);
}

void SoundEffects::Pop() {
    const std::uint64_t frame = scene().clock().frameCount();
    // One press can raise both onClick and onPlaySound; the frame number lets only the first of
    // them sound.
    if (frame == lastPopFrame_)
        return;
    lastPopFrame_ = frame;
    Play(SoundId::Button);
}

void SoundEffects::PlayAt(SoundId id, const engine::Vec3& position) {
    const engine::Camera* camera = scene().mainCamera();
    if (!camera) {
        // With no camera there is no direction or distance to judge, so the sound plays centred at
        // full volume.
        Play(id);
        return;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(position);
    // In a viewport 1000 wide, x = 750 gives 0.5 and x = 1500 gives 2, which is off screen: the
    // pan is then held at kPanWidth and the volume drops to offscreenVolume.
    const float across = screen.x / camera->viewport.x * 2.0f - 1.0f;  // -1 left edge, 1 right edge
    const float down = screen.y / camera->viewport.y * 2.0f - 1.0f;
    const bool onScreen = screen.z > 0.0f && std::abs(across) <= 1.0f && std::abs(down) <= 1.0f;
    // Behind the camera the projected x gives no usable side, so the sound stays centred and takes
    // the off-screen volume.
    const float pan = screen.z > 0.0f ? std::clamp(across, -1.0f, 1.0f) * kPanWidth : 0.0f;
    Play(id, onScreen ? 1.0f : tuning_.offscreenVolume, pan);
}

void SoundEffects::Play(SoundId id, float volume, float pan) {
    // Asked at once rather than at the next tick: the press that switches sound on is heard.
    if (!Audible())
        return;
    const SoundTuning& tuning = tuning_[id];
    // The jitter is a share of the pitch, so that repeats differ slightly: a pitch of 2 with a
    // jitter of 0.1 plays between 1.8 and 2.2.
    const float jitter =
        tuning.pitchJitter > 0.0f ? random_.Range(-tuning.pitchJitter, tuning.pitchJitter) : 0.0f;
    engine::VoiceParams params;
    params.volume = tuning.volume * volume;
    params.pitch = tuning.pitch * (1.0f + jitter);
    params.pan = pan;
    params.maxVoicesOfClip = tuning.voices;
    device_->Play(clip(id), params);
}

}  // namespace game
