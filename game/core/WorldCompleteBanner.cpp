/*
 * Watches the current world every tick, adds up its play time in the preferences while it is
 * incomplete, and shows a banner when it turns complete. Show sets the time at which the banner
 * ends, and Tick compares that with the unscaled clock to call Hide. Both go through Fade, which
 * also switches the panel off after a fade-out.
 */
#include "game/core/WorldCompleteBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/World.h"
#include "game/ui/UnitPrefix.h"

namespace game {

std::string WorldCompleteBanner::PlayTimeKey(int worldIndex) {
    return "Hearthold.World" + std::to_string(worldIndex) + ".PlaySeconds";
}

void WorldCompleteBanner::OnCreate() {
    if (engine::GameObject* shownPanel = panel.get())
        shownPanel->SetActive(false);
}

void WorldCompleteBanner::Tick() {
    // Comes before the check for a world, so a banner still times out when no world is loaded.
    if (shown() && clock().unscaledTime() >= shownUntil_)
        Hide();
    const World* world = World::Current;
    if (!world)
        return;
    const bool complete = world->IsWorldCompleted();
    // A newly seen world sets its own starting state, so one that is already complete raises no
    // banner.
    if (world->Index() != watchedIndex_) {
        watchedIndex_ = world->Index();
        wasComplete_ = complete;
    }
    engine::Prefs* prefs = scene().prefs();
    const std::string key = PlayTimeKey(watchedIndex_);
    if (!complete && prefs) {
        prefs->SetFloat(key, prefs->GetFloat(key) + static_cast<float>(clock().unscaledDeltaTime()));
    }
    // Only the change from incomplete to complete shows the banner, so it appears once and not on
    // every later tick.
    if (complete && !wasComplete_)
        Show(watchedIndex_, world->DisplayName(), prefs ? prefs->GetFloat(key) : 0.0f);
    wasComplete_ = complete;
}

void WorldCompleteBanner::Show(int worldIndex, const std::string& name, float seconds) {
    if (engine::Text* title = titleText.get())
        title->SetText(name + " complete!");
    if (engine::Text* time = timeText.get())
        time->SetText("Built in " + UnitPrefix::SetCooldownVisual(seconds, false) + " of play");
    if (engine::Text* next = nextText.get()) {
        const auto following = static_cast<std::size_t>(worldIndex + 1);
        // With three names, world 1 offers worldNames[2], while world 2 gives 3, which is past the
        // end and brings the closing message.
        next->SetText(following < worldNames.size()
                          ? "Next: " + worldNames[following] + " - open WORLDS to go"
                          : "Every world is built. Thank you for playing!");
    }
    shownUntil_ = clock().unscaledTime() + kShownSeconds;
    if (engine::GameObject* shownPanel = panel.get())
        shownPanel->SetActive(true);
    Fade(1.0f);
}

void WorldCompleteBanner::Hide() {
    if (!shown())
        return;
    shownUntil_ = 0.0;
    Fade(0.0f);
}

void WorldCompleteBanner::Fade(float to) {
    engine::GameObject* shownPanel = panel.get();
    engine::CanvasGroup* group = shownPanel ? shownPanel->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group)
        return;
    // The tween's callbacks run later, when the panel may be gone, so they capture handles and
    // check them.
    const engine::Handle<engine::CanvasGroup> target(*group);
    const engine::Handle<engine::GameObject> object(*shownPanel);
    // Stops a fade that is still running, so two tweens do not drive the same alpha.
    scene().tweens().Kill(*group);
    scene()
        .tweens()
        .To<float>(
            group->alpha, to, kFadeSeconds,
            [target](const float& alpha) {
                if (target)
                    target->alpha = alpha;
            },
            group)
        .SetUpdate(true)
        .OnComplete([object, to] {
            if (object && to <= 0.0f)
                object->SetActive(false);
        });
}

}  // namespace game
