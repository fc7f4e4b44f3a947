#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBehaviourBase.h"

// The HUD builders' small vocabulary: the game's colours and text sizes, and elements placed by
// anchors with a picture, a label or a click.
namespace content::hud {

using engine::Alignment;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kMargin = 32.0f;

// The rows under the top edge, top down: the money counter and the level bar; the fire's rings on
// the right; the mission panel on the left (with the tutorial's message beside it on a wide
// screen); the notices; the tutorial's message on an upright screen. A narrow screen leaves no room
// for two rows side by side, so each keeps clear of the one above; only the notices and the
// tutorial's message, which come and go, may meet on a wide screen.
constexpr float kRowGap = 24.0f;
constexpr float kFireLevelsTop = kMargin + 150.0f;
constexpr float kFireLevelsHeight = 60.0f;
constexpr float kMissionTop = kFireLevelsTop + kFireLevelsHeight + kRowGap;
constexpr float kMissionWidth = 620.0f;
constexpr float kMissionHeight = 170.0f;
constexpr float kMessageWidth = 940.0f;
constexpr float kMessageHeight = 220.0f;
constexpr float kNoticeTop = kMissionTop + kMissionHeight + kRowGap;
constexpr float kNoticeWidth = 860.0f;
constexpr float kNoticeHeight = 150.0f;
constexpr float kMessageTopUpright = kNoticeTop + kNoticeHeight + kRowGap;

// Warm, friendly colours: cream paper, wood browns, a fire orange for what matters.
const Color kInk{0.29f, 0.18f, 0.10f, 1.0f};
const Color kCream{1.0f, 0.95f, 0.84f, 1.0f};
const Color kPaper{0.99f, 0.91f, 0.76f, 1.0f};
const Color kBark{0.42f, 0.26f, 0.15f, 0.92f};
const Color kFire{1.0f, 0.58f, 0.20f, 1.0f};
const Color kTabIdle{0.86f, 0.74f, 0.58f, 1.0f};
const Color kDim{0.12f, 0.08f, 0.05f, 0.55f};
const Color kCover{0.20f, 0.13f, 0.08f, 1.0f};
const Color kWhite{};
const Color kTrack{0.36f, 0.24f, 0.15f, 0.35f};
const Color kGrowth{0.45f, 0.78f, 0.30f, 1.0f};
const Color kBarGreen{0.28f, 0.56f, 0.20f, 1.0f};  ///< a HUD bar's fill, dark enough for a cream count on it

// The text sizes in use: no smaller than 40 units, 13 pixels on a 360-pixel-wide phone.
constexpr float kTextSmall = 40.0f;
constexpr float kTextBody = 46.0f;
constexpr float kTextTitle = 56.0f;
constexpr float kTextBig = 68.0f;

// --- building blocks ------------------------------------------------------------------------------

struct Place {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};
};

// Fills its parent, inset by (left, top) and (right, bottom).
inline Place Inset(float left, float top, float right, float bottom) {
    return {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2((left - right) * 0.5f, (top - bottom) * 0.5f),
            Vec2(-(left + right), -(top + bottom))};
}
inline Place Stretch() {
    return Inset(0.0f, 0.0f, 0.0f, 0.0f);
}
// A fixed size pinned by its own `pivot` to the same point of the parent, moved by `offset`.
inline Place Pinned(Vec2 corner, Vec2 size, Vec2 offset = Vec2(0.0f)) {
    return {corner, corner, corner, offset, size};
}

inline void Apply(engine::RectTransform& rect, const Place& place) {
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
}

inline engine::RectTransform& Element(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    Apply(rect, place);
    return rect;
}

inline engine::Image& Picture(GameObject& object, const std::string& sprite, const Color& color = kWhite) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

inline engine::Image& Picture(GameObject& parent, const std::string& name, const Place& place,
                              const std::string& sprite, const Color& color = kWhite) {
    return Picture(Element(parent, name, place).gameObject(), sprite, color);
}

inline engine::Text& Label(GameObject& parent, const std::string& name, const Place& place,
                           const std::string& text, float size, const Color& color = kInk,
                           Alignment alignment = Alignment::MiddleCenter) {
    auto& label = Element(parent, name, place).gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    return label;
}

template <class Fn>
engine::Button& Clickable(GameObject& object, Fn&& onClick) {
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.Subscribe(std::forward<Fn>(onClick));
    return button;
}

// Objects whose components read their fields when they are created are built from a template.
inline GameObject& Built(GameObject& parent, const std::string& name, const Place& place,
                         const std::function<void(GameObject&)>& build) {
    return parent.scene().Instantiate(engine::Template(name,
                                                       [&](GameObject& object) {
                                                           Apply(object.AddComponent<engine::RectTransform>(),
                                                                 place);
                                                           build(object);
                                                       }),
                                      engine::Vec3(0.0f), engine::kIdentityRotation, &parent.transform());
}

// A screen above the HUD that fades in and out and takes the pointer only while open.
inline void ModalPanel(GameObject& object, int sortOrder) {
    object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    object.AddComponent<engine::CanvasGroup>();
    auto& panel = object.AddComponent<game::UIBehaviourBase>();
    panel.useFade = true;
    panel.affectCanvasGroupRaycast = true;
}

// Later siblings lie on top: puts `element` just below its sibling named `above` (at its end when
// there is none), so a widget added later still lies under the screens that cover the HUD.
inline void PlaceBelow(GameObject& element, std::string_view above) {
    engine::Transform* parent = element.transform().parent();
    if (!parent)
        return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        engine::Transform* sibling = parent->GetChild(i);
        if (sibling && sibling->gameObject().name() == above) {
            element.transform().SetSiblingIndex(sibling->GetSiblingIndex());
            return;
        }
    }
}

}  // namespace content::hud
