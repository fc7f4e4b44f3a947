/*
 * Sets up a bare anchor object that carries the controller, two virtual cameras for the views, and
 * the real camera, whose rig ties a state name to each view. The game view both follows and looks
 * at the anchor, so moving the anchor moves the picture. The focus view gets only an offset here
 * and is handed to the focus manager.
 */
#include "content/CameraSceneBuilder.h"

#include "content/FlowSceneBuilder.h"
#include "game/camera/CameraInputLayerMaskSetter.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraTransitionManager.h"
#include "game/camera/FocusCameraManager.h"
#include "game/core/GameManager.h"

namespace content {
namespace {

const engine::Vec3 kGameViewOffset{0.0f, 24.0f, -20.0f};  ///< atan(24 / 20) ≈ 50° above the ground
// The slope of the game view at half its distance: 12 / 10 equals 24 / 20, and the offset is about
// 15.6 long against 31.2.
const engine::Vec3 kFocusViewOffset{0.0f, 12.0f, -10.0f};
const engine::Vec2 kZoomBounds{-14.0f, 16.0f};

}  // namespace

void BuildCamera(engine::Scene& scene, game::GameManager& manager) {
    engine::GameObject& anchor = scene.CreateGameObject("CameraAnchor");
    auto& controller = anchor.AddComponent<game::CameraController>();

    engine::GameObject& gameView = scene.CreateGameObject("GameView");
    // This local does not hide the namespace in game:: further down, because lookup of a name
    // before :: ignores variables.
    auto& game = gameView.AddComponent<engine::VirtualCamera>();
    game.follow = engine::Handle<engine::GameObject>(anchor);
    game.lookAt = engine::Handle<engine::GameObject>(anchor);
    game.followOffset = kGameViewOffset;
    controller._cameraOffset = game;
    controller.ZoomBounds = kZoomBounds;

    engine::GameObject& focusView = scene.CreateGameObject("FocusView");
    auto& focus = focusView.AddComponent<engine::VirtualCamera>();
    focus.followOffset = kFocusViewOffset;

    engine::GameObject& cameraObject = scene.CreateGameObject("MainCamera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    // A tap's rays reach the objects that answer taps and the pick-ups, nothing else.
    cameraObject.AddComponent<game::CameraInputLayerMaskSetter>().inputLayerMask =
        engine::LayerBit(kClickableLayer) | engine::LayerBit(kCollectibleLayer);
    auto& rig = cameraObject.AddComponent<engine::CameraRig>();
    rig.states = {{game::FocusCameraManager::kGameState, game},
                  {game::FocusCameraManager::kFocusState, focus}};

    auto& transitions = cameraObject.AddComponent<game::CameraTransitionManager>();
    transitions.rig = rig;
    cameraObject.AddComponent<game::FocusCameraManager>()._virtualCamera = focus;

    // A plain pointer: the controller belongs to the anchor object, so it must not be used once
    // that object is gone.
    manager.camera = &controller;
}

}  // namespace content
