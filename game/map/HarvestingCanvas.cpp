#include "game/map/HarvestingCanvas.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

const engine::Vec3 kHitPunch(-0.2f, 0.32f, -0.2f);  ///< wider and flatter, then taller
constexpr double kHitPunchDuration = 0.15;
constexpr int kHitPunchVibrato = 1;
constexpr float kHitPunchElasticity = 1.1f;

}  // namespace

void HarvestingCanvas::OnCreate() {
    if (engine::Canvas* progress = harvestingProgressUI.get())
        progress->SetEnabled(false);
    if (engine::GameObject* root = pivot.get())
        root->transform().SetLocalScale(engine::Vec3(0.0f));
}

void HarvestingCanvas::SetIcon(const std::string& sprite) {
    if (engine::Image* icon = harvestIconImage.get())
        icon->sprite = sprite;
}

void HarvestingCanvas::SetHarvestingCanvasState(bool state) {
    if (state == currentStateActive_)
        return;
    currentStateActive_ = state;
    engine::GameObject* root = pivot.get();
    if (!root)
        return;
    engine::TweenManager& tweens = scene().tweens();
    // A pop still running the other way would finish after this one and undo it.
    tweens.Kill(*root);
    engine::Transform& scale = root->transform();
    if (state) {
        scale.SetLocalScale(engine::Vec3(0.0f));
        if (engine::Canvas* progress = harvestingProgressUI.get())
            progress->SetEnabled(true);
        tweens.Scale(scale, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack);
        if (engine::Image* fill = harvestingProgressFill.get())
            fill->fillAmount = 0.0f;
        return;
    }
    const engine::Handle<engine::Canvas> progress = harvestingProgressUI;
    tweens.Scale(scale, 0.0f, kPopDuration).SetEase(engine::Ease::InBack).OnComplete([progress] {
        if (engine::Canvas* shown = progress.get())
            shown->SetEnabled(false);
    });
}

void HarvestingCanvas::UpdateHarvestingCanvas(float value) {
    engine::Image* fill = harvestingProgressFill.get();
    if (!fill)
        return;
    const float k = std::clamp(static_cast<float>(clock().deltaTime()) * kFillFollowRate, 0.0f, 1.0f);
    fill->fillAmount += ((1.0f - value) - fill->fillAmount) * k;
}

void HarvestingCanvas::HitEffect() {
    engine::GameObject* root = pivot.get();
    if (!root)
        return;
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(*root);
    root->transform().SetLocalScale(engine::Vec3(1.0f));
    tweens.PunchScale(root->transform(), kHitPunch, kHitPunchDuration, kHitPunchVibrato, kHitPunchElasticity);
}

float HarvestingCanvas::fillAmount() const {
    const engine::Image* fill = harvestingProgressFill.get();
    return fill ? fill->fillAmount : 0.0f;
}

}  // namespace game
