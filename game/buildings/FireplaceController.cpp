/*
 * Turns the level of the building element on the same object into what the world shows: a model
 * and its scale, the lit disc, the fog and the walkable surface. Initialisation applies all of it
 * at once, while an upgrade plays a sequence whose completion saves and then raises OnFireUpgrade.
 * The level is read from the element on each use and the radius from the map's rings, so neither
 * is cached here.
 */
#include "game/buildings/FireplaceController.h"

#include <algorithm>

#include "engine/core/GlobalParameters.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonField.h"
#include "engine/tween/TweenManager.h"
#include "game/buildings/BuildingElement.h"
#include "game/map/MapManager.h"
#include "game/services/StudioAnalytics.h"

namespace game {
namespace {

constexpr float kSquashFactor = 0.8f;  ///< a model that only grows first ducks to this share
// The two steps for an unchanged model take 0.7 s together; a swap takes 0.8 s. The fog sweep
// follows either.
constexpr double kSquashSeconds = 0.2;
constexpr double kGrowSeconds = 0.5;
constexpr double kShrinkSeconds = 0.5;  ///< a model being replaced vanishes in this time
constexpr double kAppearSeconds = 0.3;  ///< and its successor appears in this one
constexpr double kFogSweepSeconds = 1.0;
constexpr float kActiveAreaMargin = 8.0f;  ///< the lit disc reaches a little past the radius

}  // namespace

FireplaceLevel FireplaceLevel::FromJson(const engine::JsonField& json, std::size_t modelCount) {
    FireplaceLevel level;
    const engine::JsonField index = json["ModelIndex"];
    level.ModelIndex = index.AtLeast(0);
    // With 3 models, indices 0 to 2 pass and 3 fails; with no models every index fails.
    if (static_cast<std::size_t>(level.ModelIndex) >= modelCount) {
        index.Fail("must name one of the " + std::to_string(modelCount) + " fireplace models");
    }
    level.ModelScale = json["ModelScale"].Above(0.0f);
    return level;
}

void FireplaceController::OnCreate() {
    myBuildingElement = engine::Handle<BuildingElement>(GetComponent<BuildingElement>());
    if (BuildingElement* element = myBuildingElement.get()) {
        // Both callbacks capture this, so OnDestroy has to unsubscribe them while the element
        // still exists.
        initToken_ = element->onInit.Subscribe([this] { OnBuildingElementInit(); });
        upgradeToken_ = element->onBuildingUpgrade.Subscribe([this] { OnUpgrade(); });
    }
}

void FireplaceController::OnDestroy() {
    if (BuildingElement* element = myBuildingElement.get()) {
        element->onInit.Unsubscribe(initToken_);
        element->onBuildingUpgrade.Unsubscribe(upgradeToken_);
    }
}

int FireplaceController::GetCurrentLevel() const {
    const BuildingElement* element = myBuildingElement.get();
    return element ? element->GetLevel() : 0;
}

float FireplaceController::GetActiveRadius(int index) const {
    const MapManager* rings = map.get();
    if (!rings || rings->mapAreas.empty())
        return 0.0f;
    const int last = static_cast<int>(rings->mapAreas.size()) - 1;
    // Levels past the last ring keep its radius: with 4 rings, level 6 uses ring 3. Level 0 uses
    // ring 0, so an unbuilt fire also has a reach.
    return rings->mapAreas[static_cast<std::size_t>(std::clamp(index, 0, last))].activeRadius;
}

bool FireplaceController::InFireRadius(const engine::Vec3& position) const {
    const engine::Vec3 offset = position - transform().position();
    const float radius = GetActiveRadius();
    // Squared lengths are compared to spare a square root. Height counts towards the distance, and
    // a point exactly on the edge is inside.
    return glm::dot(offset, offset) <= radius * radius;
}

FireplaceLevel FireplaceController::LevelLook(int level) const {
    // Without a table the look is model 0 at scale 1. Otherwise a level outside the table takes
    // the nearest entry.
    if (levels.empty())
        return {};
    return levels[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(levels.size()) - 1))];
}

engine::GameObject* FireplaceController::Model(int index) const {
    // Null stands for an index outside the list as well as an empty handle, so callers check the
    // result.
    if (index < 0 || static_cast<std::size_t>(index) >= fireplaceModels.size())
        return nullptr;
    return fireplaceModels[static_cast<std::size_t>(index)].get();
}

void FireplaceController::OnBuildingElementInit() {
    // All models are hidden first, so that just the chosen one shows whatever was active before.
    for (const auto& model : fireplaceModels) {
        if (model)
            model->SetActive(false);
    }
    const FireplaceLevel look = CurrentFireplaceLevel();
    if (engine::GameObject* model = Model(look.ModelIndex)) {
        model->SetActive(true);
        model->transform().SetLocalScale(engine::Vec3(look.ModelScale));
        currentFireplaceModel_ = engine::Handle<engine::GameObject>(model);
    }
    ScaleActiveArea();
    RebuildWalkableSurface();
    // The centre is written only on initialisation, not on upgrades. The radius set next takes
    // effect at once and is where a later sweep starts.
    WriteFogCentre();
    scene().globals().SetFloat(kFogRadius, GetActiveRadius());
}

// Runs once the element already holds its new level, which is why the look being left is that of
// level - 1. Past the end of the table both looks are the same entry, so the model ducks and
// returns to its size.
void FireplaceController::OnUpgrade() {
    const int level = GetCurrentLevel();
    if (StudioAnalytics* analytics = StudioAnalytics::Instance)
        analytics->TrackFireplaceAverageFPS(level);

    const FireplaceLevel next = LevelLook(level);
    const FireplaceLevel previous = LevelLook(level - 1);
    // The disc and the walkable surface take the new radius before the animation starts; the fog
    // only catches up in the last step.
    ScaleActiveArea();
    RebuildWalkableSurface();

    // The steps run one after the other; the sequence's own in-out-expo easing bends the whole
    // time line, so each step is linear on its own.
    engine::TweenManager& tweens = scene().tweens();
    // A sequence still running from an earlier upgrade is ended first, so that two of them do not
    // drive the same scale and fog radius.
    upgradeSequence_.Kill(true);
    upgradeSequence_ = tweens.CreateSequence(this);
    engine::GameObject* oldModel = Model(previous.ModelIndex);
    engine::GameObject* newModel = Model(next.ModelIndex);
    if (next.ModelIndex == previous.ModelIndex && newModel) {
        engine::Transform& model = newModel->transform();
        // Going from scale 1.0 to 1.2, the model shrinks to 0.8 and then grows to 1.2.
        upgradeSequence_.Append(tweens.Scale(model, previous.ModelScale * kSquashFactor, kSquashSeconds)
                                    .SetEase(engine::Ease::Linear));
        upgradeSequence_.Append(
            tweens.Scale(model, next.ModelScale, kGrowSeconds).SetEase(engine::Ease::Linear));
        currentFireplaceModel_ = engine::Handle<engine::GameObject>(newModel);
    } else {
        // The callback below runs half-way through the sequence, when either object may be gone,
        // so it gets handles to test instead of raw pointers.
        const engine::Handle<engine::GameObject> leaving(oldModel);
        const engine::Handle<engine::GameObject> arriving(newModel);
        if (oldModel) {
            upgradeSequence_.Append(
                tweens.Scale(oldModel->transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::Linear));
        } else {
            // A missing model is replaced by a pause of equal length, so the fog sweep starts at
            // the same time either way.
            upgradeSequence_.AppendInterval(kShrinkSeconds);
        }
        upgradeSequence_.AppendCallback([leaving, arriving] {
            if (leaving)
                leaving->SetActive(false);
            if (arriving) {
                // Scaled to zero before it is activated, so the successor is not seen at its old
                // size before it grows.
                arriving->transform().SetLocalScale(engine::Vec3(0.0f));
                arriving->SetActive(true);
            }
        });
        if (newModel) {
            upgradeSequence_.Append(tweens.Scale(newModel->transform(), next.ModelScale, kAppearSeconds)
                                        .SetEase(engine::Ease::Linear));
            // Set while the sequence is being built, so currentFireplaceModel() names the
            // successor before it is visible.
            currentFireplaceModel_ = arriving;
        } else {
            upgradeSequence_.AppendInterval(kAppearSeconds);
        }
    }

    engine::GlobalParameters& globals = scene().globals();
    const float radius = GetActiveRadius();
    // The sweep starts from the radius the fog has, or 0 if none was ever set, and ends at the
    // value computed here for the new level.
    upgradeSequence_.Append(
        tweens
            .Property<float>([&globals] { return globals.GetFloat(kFogRadius).value_or(0.0f); },
                             [&globals](const float& value) { globals.SetFloat(kFogRadius, value); }, radius,
                             kFogSweepSeconds, this)
            .SetEase(engine::Ease::Linear));
    upgradeSequence_.SetEase(engine::Ease::InOutExpo).OnComplete([this] { FinishUpgrade(); });
}

// The state is saved before listeners hear of the upgrade, and the snow is updated after they have
// run. The disc and surface are redone from the level as it stands at this moment.
void FireplaceController::FinishUpgrade() {
    ScaleActiveArea();
    RebuildWalkableSurface();
    SaveState();
    OnFireUpgrade.Invoke();
    if (MapManager* rings = map.get())
        rings->UpdateSnowVisual();
}

void FireplaceController::ScaleActiveArea() {
    engine::GameObject* disc = activeAreaTransform.get();
    if (!disc)
        return;
    // The radius is doubled to a width and the margin added once: radius 10 gives a side of 28, so
    // the disc reaches 4 past the radius on each side.
    const float side = 2.0f * GetActiveRadius() + kActiveAreaMargin;
    disc->transform().SetLocalScale(engine::Vec3(side, 1.0f, side));
}

void FireplaceController::RebuildWalkableSurface() {
    if (auto* surface = GetComponent<WalkableSurfacePort>())
        surface->BuildNavMesh();
}

void FireplaceController::WriteFogCentre() {
    const engine::Vec3 centre = transform().position();
    scene().globals().SetVector(kFogCentre, engine::Vec4(centre, 0.0f));
}

}  // namespace game
