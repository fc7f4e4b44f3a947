/*
 * Builds the world list from the worlds given at construction, one tab each, and keeps its title,
 * bar and percentage in step with the world being played. The tabs are made once in OnCreate,
 * while every WorldAwake rewrites the title and moves the completion subscription to the new
 * world. Opening rewinds the scroll and replays the tabs' pop-in, and the end of a world closes
 * the panel.
 */
#include "game/core/WorldNavigationCanvas.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/WorldNavigationTab.h"
#include "game/ui/UIBehaviourBase.h"

namespace game {

// Rounding can reach the full figure early: 0.996 gives 99.6 and shows as "100%", although the
// completion checks elsewhere still need 1.0.
std::string CompletionText(float completion) {
    return std::to_string(static_cast<long long>(std::nearbyint(completion * 100.0f))) + "%";
}

void WorldNavigationCanvas::OnCreate() {
    WorldBehaviour::OnCreate();
    engine::Transform* parent = viewContentTransform ? &viewContentTransform->transform() : &transform();
    // Counts down so that the last world's tab is created first, the order _worldNavigationTabs
    // promises. The index stays signed, since the loop ends by reaching -1.
    for (int index = static_cast<int>(worlds_.size()) - 1; index >= 0; --index) {
        engine::GameObject& made =
            scene().Instantiate(tabTemplate_, engine::Vec3(0.0f), engine::kIdentityRotation, parent);
        WorldNavigationTab* tab = made.GetComponent<WorldNavigationTab>();
        if (!tab)
            continue;
        tab->SetMyWorld({index, worlds_[static_cast<std::size_t>(index)]});
        _worldNavigationTabs.emplace_back(*tab);
    }
    ScrollToStart();
}

void WorldNavigationCanvas::WorldAwake(World& world) {
    if (engine::Text* text = worldNameText.get())
        text->SetText(WorldTitle(world.Index(), world.DisplayName()));
    completion_.Listen(world, [this](float value) { UpdateVisualProgressBar(value); });
    // Draws the present value at once, so the bar does not keep the previous world's figure until
    // the next change.
    UpdateVisualProgressBar(world.CompletionPercentage());
}

void WorldNavigationCanvas::WorldEnd(World&) {
    CloseCanvas();
}

void WorldNavigationCanvas::UpdateVisualProgressBar(float completion) {
    if (engine::Image* bar = progressionBarImage.get())
        bar->fillAmount = completion;
    if (engine::Text* text = progressionText.get())
        text->SetText(CompletionText(completion));
}

void WorldNavigationCanvas::OpenCanvas() {
    ScrollToStart();
    engine::TweenManager& tweens = scene().tweens();
    for (const engine::Handle<WorldNavigationTab>& tab : _worldNavigationTabs) {
        if (!tab)
            continue;
        engine::Transform& shown = tab->transform();
        // Scale goes to zero before the delayed tween starts, or the tab would stand at full size
        // while waiting.
        shown.SetLocalScale(engine::Vec3(0.0f));
        // The delay follows the world's index, not its place in the vector: index 0 waits 0.05 s
        // and index 3 waits 0.2 s, so the pop-in runs in play order.
        tweens.Scale(shown, 1.0f, kTabPopSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<double>(tab->MyWorld().index + 1) * kTabPopStagger);
    }
    if (UIBehaviourBase* panel = myUIBehaviourBase.get())
        panel->Open();
}

void WorldNavigationCanvas::CloseCanvas() {
    if (UIBehaviourBase* panel = myUIBehaviourBase.get())
        panel->Close();
}

bool WorldNavigationCanvas::IsOpen() const {
    const UIBehaviourBase* panel = myUIBehaviourBase.get();
    return panel && panel->IsOpen();
}

void WorldNavigationCanvas::ScrollToStart() {
    if (engine::ScrollRect* scroll = myScrollRect.get())
        scroll->SetNormalizedPosition(engine::Vec2(0.0f));
}

}  // namespace game
