/*
 * Lights the squares of a bar up to the one a level falls on, each square switching its pair of
 * images.
 */
#include "game/ui/FillingSquareProgressBar.h"

namespace game {

void FillingSquareProgressBarSegment::SetActiveSegment(bool active) {
    active_ = active;
    if (engine::GameObject* on = activeImage.get())
        on->SetActive(active);
    if (engine::GameObject* off = inactiveImage.get())
        off->SetActive(!active);
}

void FillingSquareProgressBar::SetLevel(int level) {
    if (level < 0)
        return;
    const int count = static_cast<int>(_BarSegment.size());
    if (count > 0) {
        // Wraps the level onto the bar: with 5 squares, level 7 gives 7 % 5 = 2, so squares 0 to 2
        // light up. The count check above keeps an empty bar from dividing by zero.
        const int lastLit = level % count;
        for (int i = 0; i < count; ++i) {
            if (FillingSquareProgressBarSegment* segment = _BarSegment[static_cast<std::size_t>(i)].get())
                segment->SetActiveSegment(i <= lastLit);
        }
    }
    currentLevelUnit = level;
}

}  // namespace game
