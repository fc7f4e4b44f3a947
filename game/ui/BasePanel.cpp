/*
 * Makes a group of tabs exclusive: from the first tick it listens to each live tab, and a click on
 * one unselects the others, until the panel is disabled.
 */
#include "game/ui/BasePanel.h"

#include "game/ui/PanelTab.h"

namespace game {

void BasePanel::OnFirstTick() {
    for (const engine::Handle<PanelTab>& tab : myPanelTabs) {
        if (!tab)
            continue;
        const engine::EventToken token =
            tab->OnTabClick.Subscribe([this](PanelTab& clicked) { OnTabClick(clicked); });
        // The token is kept beside its tab so OnDisable can end exactly this subscription, whose
        // callback holds a bare pointer to the panel.
        listening_.push_back({tab, token});
    }
}

void BasePanel::OnDisable() {
    for (const Listening& entry : listening_) {
        if (PanelTab* tab = entry.tab.get())
            tab->OnTabClick.Unsubscribe(entry.token);
    }
    listening_.clear();
}

void BasePanel::OnTabClick(PanelTab& clicked) {
    for (const engine::Handle<PanelTab>& tab : myPanelTabs) {
        if (tab && tab.get() != &clicked)
            tab->SetUnselected();
    }
}

}  // namespace game
