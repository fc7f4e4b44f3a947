#include "game/core/SkeletonGameUI.h"

namespace game {

SkeletonGameUI* SkeletonGameUI::Instance = nullptr;

void SkeletonGameUI::OnCreate() {
    if (!Instance)
        Instance = this;
}

void SkeletonGameUI::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void SkeletonGameUI::PlaySound(std::string_view sound) {
    if (!sound.empty())
        onPlaySound.Invoke(std::string(sound));
}

void SkeletonGameUI::ReportButtonClick(std::string_view button, std::string_view window,
                                       std::string_view element) {
    onButtonClick.Invoke(UiButtonClick{std::string(button), std::string(window), std::string(element)});
}

}  // namespace game
