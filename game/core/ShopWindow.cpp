/*
 * Switches the gallery object on and off with the window, and does nothing without one.
 */
#include "game/core/ShopWindow.h"

#include "engine/core/GameObject.h"

namespace game {

void ShopWindow::OnOpened() {
    if (m_uiGallery)
        m_uiGallery->SetActive(true);
}

void ShopWindow::OnClosed() {
    if (m_uiGallery)
        m_uiGallery->SetActive(false);
}

}  // namespace game
