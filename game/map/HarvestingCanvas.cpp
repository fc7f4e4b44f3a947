/*
 * Shows harvesting progress by scaling a pivot with tweens and easing a fill image toward its
 * target. Showing and hiding go through one flag, so a repeated request leaves a running tween
 * alone. When a pop-out ends, the progress canvas is switched off and a pooled canvas calls
 * GiveBack, which returns here through Withdraw. The pop, the bounce and the instant hide all
 * write the pivot's scale, so each kills the tweens on it first.
 */
#include "game/map/HarvestingCanvas.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/HarvestableObject.h"
#include "game/map/HarvestingCanvasPool.h"

namespace game {
namespace {

const engine::Vec3 kHitPunch(-0.2f, 0.32f, -0.2f);  ///< wider and flatter, then taller
constexpr double kHitPunchDuration = 0.15;
constexpr int kHitPunchVibrato = 1;
constexpr float kHitPunchElasticity = 1.1f;

}  // namespace

void HarvestingCanvas::OnCreate() {
    Hide();
}

void HarvestingCanvas::Hide() {
    // Cleared so that the next SetHarvestingCanvasState(true) is not taken for a repeat and
    // ignored.
    currentStateActive_ = false;
    if (engine::Canvas* progress = harvestingProgressUI.get())
        progress->SetEnabled(false);
    if (engine::GameObject* root = pivot.get()) {
        // Killed before the scale is set: a tween still running would overwrite the zero.
        scene().tweens().Kill(*root);
        root->transform().SetLocalScale(engine::Vec3(0.0f));
    }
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
        // Starts from zero even when a pop-out was cut short, so the pop-in always covers the full
        // range.
        scale.SetLocalScale(engine::Vec3(0.0f));
        if (engine::Canvas* progress = harvestingProgressUI.get())
            progress->SetEnabled(true);
        tweens.Scale(scale, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack);
        if (engine::Image* fill = harvestingProgressFill.get())
            fill->fillAmount = 0.0f;
        return;
    }
    // The callback holds a handle instead of this, because the canvas may be destroyed while the
    // tween runs.
    const engine::Handle<HarvestingCanvas> self(this);
    tweens.Scale(scale, 0.0f, kPopDuration).SetEase(engine::Ease::InBack).OnComplete([self] {
        HarvestingCanvas* canvas = self.get();
        if (!canvas)
            return;
        if (engine::Canvas* shown = canvas->harvestingProgressUI.get())
            shown->SetEnabled(false);
        if (HarvestingCanvasPool* pool = canvas->pool())
            pool->GiveBack(*canvas);
    });
}

void HarvestingCanvas::UpdateHarvestingCanvas(float value) {
    engine::Image* fill = harvestingProgressFill.get();
    if (!fill)
        return;
    // The clamp keeps a long frame from overshooting: a 0.05 s frame covers 0.6 of the remaining
    // gap, and from about 0.083 s on the fill lands on its target.
    const float k = std::clamp(static_cast<float>(clock().deltaTime()) * kFillFollowRate, 0.0f, 1.0f);
    // With value 0.25 the target is 0.75; a fill at 0.25 and k of 0.6 moves to 0.55.
    fill->fillAmount += ((1.0f - value) - fill->fillAmount) * k;
}

void HarvestingCanvas::HitEffect() {
    engine::GameObject* root = pivot.get();
    if (!root)
        return;
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(*root);
    // Back to full size first, since a punch that was cut short leaves the pivot at some
    // in-between scale.
    root->transform().SetLocalScale(engine::Vec3(1.0f));
    tweens.PunchScale(root->transform(), kHitPunch, kHitPunchDuration, kHitPunchVibrato, kHitPunchElasticity);
}

float HarvestingCanvas::fillAmount() const {
    const engine::Image* fill = harvestingProgressFill.get();
    return fill ? fill->fillAmount : 0.0f;
}

bool HarvestingCanvas::IsShownFor(const HarvestableObject& harvestable) const {
    // Compares addresses only and never reads through lentTarget_, so the answer holds even after
    // that harvestable is destroyed.
    return pool_ ? lentTarget_ == &harvestable : true;
}

void HarvestingCanvas::LendTo(HarvestingCanvasPool& pool, HarvestableObject& harvestable) {
    pool_ = engine::Handle<HarvestingCanvasPool>(pool);
    lentTo_ = engine::Handle<HarvestableObject>(harvestable);
    lentTarget_ = &harvestable;
    Hide();
    if (const ResourceDataSO* resource = harvestable.GetResourceData())
        SetIcon(resource->resourceIcon);
}

void HarvestingCanvas::Withdraw() {
    // The harvestable may hold a different canvas by now, so its reference is cleared only while
    // it still points here.
    if (HarvestableObject* holder = lentTo_.get(); holder && holder->MyHarvestingCanvas.get() == this)
        holder->MyHarvestingCanvas.Reset();
    lentTo_.Reset();
    lentTarget_ = nullptr;
    Hide();
}

}  // namespace game
