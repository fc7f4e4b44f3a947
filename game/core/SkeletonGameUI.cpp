/*
 * Turns calls from the interface into events, copying each string view into an owned string before
 * the listeners run.
 */
#include "game/core/SkeletonGameUI.h"

namespace game {

void SkeletonGameUI::OnCreate() {
    ClaimInstance();
}

void SkeletonGameUI::OnDestroy() {
    ReleaseInstance();
}

void SkeletonGameUI::PlaySound(std::string_view sound) {
    // An empty name means no sound, so no listener is called.
    if (!sound.empty())
        onPlaySound.Invoke(std::string(sound));
}

void SkeletonGameUI::ReportButtonClick(std::string_view button, std::string_view window,
                                       std::string_view element) {
    onButtonClick.Invoke(UiButtonClick{std::string(button), std::string(window), std::string(element)});
}

}  // namespace game
