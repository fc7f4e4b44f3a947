/*
 * Keeps the interface size as a percentage snapped to fixed steps and scales the root screen-space
 * canvases by it. Apply() records a canvas's designed size when it first meets it and scales from
 * that record afterwards, so repeated changes do not compound.
 */
#include "game/core/UiScale.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"

namespace game {

void UiScale::OnCreate() {
    ClaimInstance();
    if (const engine::Prefs* prefs = scene().prefs()) {
        percent_ = NearestStep(prefs->GetInt(kPrefsKey, kDefaultPercent));
    }
}

void UiScale::OnDestroy() {
    ReleaseInstance();
}

void UiScale::OnFirstTick() {
    Apply();
}

int UiScale::NearestStep(int percent) {
    // 96 is 6 away from 90 and 4 from 100, so it gives 100. On a tie the earlier step wins: 95
    // gives 90.
    return *std::min_element(kSteps.begin(), kSteps.end(), [percent](int a, int b) {
        return std::abs(a - percent) < std::abs(b - percent);
    });
}

void UiScale::SetPercent(int percent) {
    const int step = NearestStep(percent);
    if (engine::Prefs* prefs = scene().prefs())
        prefs->SetInt(kPrefsKey, step);
    if (step == percent_)
        return;
    percent_ = step;
    Apply();
    changed.Invoke(percent_);
}

void UiScale::Apply() {
    // Destroyed canvases must go first, because the scaling loop dereferences every handle left in
    // the list.
    std::erase_if(bases_, [](const Base& base) { return !base.canvas; });
    for (engine::Canvas* canvas : scene().FindAll<engine::Canvas>(true)) {
        if (canvas->renderMode != engine::Canvas::RenderMode::ScreenSpace || !canvas->isRoot())
            continue;
        const bool known = std::any_of(bases_.begin(), bases_.end(),
                                       [canvas](const Base& base) { return base.canvas.get() == canvas; });
        if (!known)
            bases_.push_back({engine::Handle<engine::Canvas>(canvas), canvas->scaleFactor,
                              canvas->referenceResolution.value_or(engine::Vec2(0.0f))});
    }
    const float factor = static_cast<float>(percent_) / 100.0f;
    for (const Base& base : bases_) {
        engine::Canvas& canvas = *base.canvas;
        if (canvas.referenceResolution) {
            // At 115 percent a reference width of 1920 becomes about 1670.
            canvas.referenceResolution = base.referenceResolution / factor;
        } else {
            canvas.scaleFactor = base.scaleFactor * factor;
        }
    }
}

}  // namespace game
