#pragma once

#include "engine/core/Object.h"
#include "engine/platform/WindowManager.h"

namespace game {

// The shop: its item gallery is open exactly while the window is.
class ShopWindow : public engine::Window {
public:
    engine::Handle<engine::GameObject> m_uiGallery;

    void OnOpened() override;
    void OnClosed() override;
};

}  // namespace game
