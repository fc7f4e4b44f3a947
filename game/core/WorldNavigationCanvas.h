#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/CompletionSubscription.h"
#include "game/core/WorldBehaviour.h"
#include "game/core/WorldInformationDataSO.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class UIBehaviourBase;
class WorldNavigationTab;
class WorldNextButton;

// The world list: every world of the game with its mark, the current world's title and
// completion, and the next-world button. Lives outside the worlds and follows each one in turn.
class WorldNavigationCanvas : public WorldBehaviour {
public:
    static constexpr double kTabPopSeconds = 0.3;
    static constexpr double kTabPopStagger = 0.05;

    // One entry per world of the game, in play order.
    WorldNavigationCanvas(std::vector<WorldInformationDataSO> worlds, engine::Template tabTemplate)
        : worlds_(std::move(worlds)), tabTemplate_(std::move(tabTemplate)) {}

    void OnCreate() override;
    void WorldAwake(World& world) override;
    void WorldBegin(World&) override {}
    void WorldEnd(World&) override;

    void OpenCanvas();
    void CloseCanvas();
    // "62%" for 0.625: halves go to the even neighbour.
    void UpdateVisualProgressBar(float completion);
    bool IsOpen() const;

    engine::Handle<UIBehaviourBase> myUIBehaviourBase;
    engine::Handle<engine::ScrollRect> myScrollRect;
    engine::Handle<engine::GameObject> viewContentTransform;
    engine::Handle<WorldNextButton> worldNextButton;
    engine::Handle<engine::Text> worldNameText;
    engine::Handle<engine::Text> progressionText;
    engine::Handle<engine::Image> progressionBarImage;
    std::vector<engine::Handle<WorldNavigationTab>> _worldNavigationTabs;  ///< the last world first

private:
    void ScrollToStart();

    std::vector<WorldInformationDataSO> worlds_;
    engine::Template tabTemplate_;
    CompletionSubscription completion_;
};

// The completion as the world list writes it.
std::string CompletionText(float completion);

}  // namespace game
