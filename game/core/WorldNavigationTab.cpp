/*
 * Draws one world's entry in the list and its completion mark. SetMyWorld ties the tab to a fixed
 * world, and the hooks then compare that world's index with the one being played. Completion
 * changes arrive through the subscription taken in WorldBegin and redraw the mark.
 */
#include "game/core/WorldNavigationTab.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void WorldCompletionMark::OnCreate() {
    if (tick)
        tick->SetActive(false);
    if (currentMarker)
        currentMarker->SetActive(false);
}

void WorldCompletionMark::UpdateMark(int worldIndex, const World& current) {
    const bool isCurrent = worldIndex == current.Index();
    // With world 2 current, world 1 is done and world 3 is not, whatever their own completion;
    // only world 2 is measured.
    const bool done = isCurrent ? current.CompletionPercentage() >= 1.0f : worldIndex < current.Index();
    if (tick)
        tick->SetActive(done);
    if (currentMarker)
        currentMarker->SetActive(isCurrent && !done);
}

void WorldNavigationTab::SetMyWorld(WorldRef world) {
    myWorld = std::move(world);
    if (engine::Text* text = worldNameText.get())
        text->SetText(WorldTitle(myWorld.index, myWorld.information.worldName));
    if (engine::Image* image = backgroundImage.get())
        image->sprite = myWorld.information.worldVisualBackgroundSprite;
}

void WorldNavigationTab::WorldAwake(World& current) {
    UpdateMark();
    if (engine::Image* image = backgroundImage.get())
        image->color = myWorld.index == current.Index() ? engine::Color{} : fadeColor;
}

void WorldNavigationTab::WorldBegin(World& current) {
    completion_.Listen(current, [this](float value) { UpdateCheckmark(value); });
}

// The value is ignored because UpdateMark reads the completion from World::Current itself.
void WorldNavigationTab::UpdateCheckmark(float) {
    UpdateMark();
}

void WorldNavigationTab::UpdateMark() {
    WorldCompletionMark* mark = myWorldCompletionMark.get();
    if (mark && World::Current)
        mark->UpdateMark(myWorld.index, *World::Current);
}

}  // namespace game
