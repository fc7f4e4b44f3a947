#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace game {

class HarvestableObject;
class HarvestingCanvas;

// The harvesting canvases of a map, lent to the harvestables villagers are working on and taken
// back once they have popped out: a forest of tens of thousands of trees holds only as many
// canvases as are shown at once. Lent canvases stand under the pool, placed over their harvestable.
class HarvestingCanvasPool : public engine::Component {
public:
    explicit HarvestingCanvasPool(engine::Template canvasTemplate)
        : canvasTemplate_(std::move(canvasTemplate)) {}

    // A hidden canvas over `harvestable`, `height` above its foot, showing its resource's icon;
    // null when the template makes no HarvestingCanvas.
    HarvestingCanvas* Lend(HarvestableObject& harvestable, float height);
    // Hidden at once and kept for the next harvestable; giving back twice does nothing.
    void GiveBack(HarvestingCanvas& canvas);

    std::size_t made() const { return made_; }              ///< canvases ever built
    std::size_t available() const { return free_.size(); }  ///< built and waiting to be lent

private:
    engine::Template canvasTemplate_;
    std::vector<engine::Handle<HarvestingCanvas>> free_;
    std::size_t made_ = 0;
};

}  // namespace game
