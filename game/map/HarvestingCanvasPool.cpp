/*
 * Lends canvases from a stack of returned ones and builds from the template only when that stack
 * yields none. LendTo ties a canvas to its harvestable, and GiveBack undoes the tie before
 * stacking it again.
 */
#include "game/map/HarvestingCanvasPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/map/HarvestableObject.h"
#include "game/map/HarvestingCanvas.h"

namespace game {

HarvestingCanvas* HarvestingCanvasPool::Lend(HarvestableObject& harvestable, float height) {
    const engine::Transform& foot = harvestable.transform();
    const engine::Vec3 at = foot.TransformPoint(engine::Vec3(0.0f, height, 0.0f));
    HarvestingCanvas* canvas = nullptr;
    // A canvas destroyed while waiting gives a null handle, which is dropped here.
    while (!canvas && !free_.empty()) {
        canvas = free_.back().get();
        free_.pop_back();
    }
    if (canvas) {
        canvas->transform().SetPosition(at);
        canvas->transform().SetRotation(foot.rotation());
    } else {
        engine::GameObject& made = scene().Instantiate(canvasTemplate_, at, foot.rotation(), &transform());
        canvas = made.GetComponent<HarvestingCanvas>();
        if (!canvas)
            return nullptr;
        ++made_;
    }
    canvas->LendTo(*this, harvestable);
    return canvas;
}

void HarvestingCanvasPool::GiveBack(HarvestingCanvas& canvas) {
    // Without this check a second return would stack the canvas twice and lend it to two
    // harvestables.
    if (!canvas.lent())
        return;
    canvas.Withdraw();
    free_.emplace_back(canvas);
}

}  // namespace game
