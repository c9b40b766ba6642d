#pragma once
// Where every active UI widget sits on screen. A UiRect is placed inside its nearest UiRect
// ancestor (the screen for a top one): anchors are fractions of the parent from its bottom-left
// corner, offsets are pixels at the 1280x720 reference, scaled with the window so the layout fits
// any size. The result is in window pixels, top-left origin, in drawing order (parents first,
// later siblings above earlier ones).

#include <glm/glm.hpp>

#include <vector>

namespace cb {

class GameObject;
class Scene;

/// The reference resolution the scenes' pixel offsets are written for.
inline constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

struct ScreenBox {
  glm::vec2 min{0.0f};  ///< top-left, pixels
  glm::vec2 max{0.0f};  ///< bottom-right, pixels
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
};

struct UiElement {
  GameObject* object = nullptr;
  ScreenBox box;
};

struct UiLayout {
  std::vector<UiElement> elements;  ///< drawing order
  float scale = 1.0f;               ///< window pixels per reference pixel
  glm::vec2 screen{0.0f};           ///< the window's size in pixels
};

/// The scale that fits the reference size into `screen` (the smaller of the two ratios).
float ui_scale(glm::vec2 screen);

/// Height of the banner strip at the reference size: a standard banner plus a little air.
inline constexpr float kBannerStripHeight = 60.0f;

/// The strip along the bottom of the window that banners use, in every scene.
ScreenBox banner_strip(glm::vec2 screen);
/// The rest of the window, where the scenes' widgets are laid out (top-left origin).
ScreenBox widget_area(glm::vec2 screen);

/// Lays out the active UI widgets of `scenes`, in that order, for a window of `screen` pixels: a
/// top widget's parent is the widget area, so nothing reaches into the banner strip.
UiLayout layout_ui(const std::vector<const Scene*>& scenes, glm::vec2 screen);

/// The topmost element at `p` that takes the pointer (a control, a visible panel or an image); an
/// open dialog takes it everywhere outside its card.
const UiElement* topmost_at(const UiLayout& layout, glm::vec2 p);

/// The object with a Button, Slider or InputField that `o` belongs to (itself or an ancestor),
/// when it can be used now.
GameObject* control_of(GameObject* o);

/// What a pointer at `p` reaches: the topmost element that takes the pointer, resolved to the
/// nearest object with a Button, Slider or InputField (itself or an ancestor). Null when nothing
/// takes it, or when the topmost thing there is a plain panel or image that blocks it.
GameObject* pointer_target(const UiLayout& layout, glm::vec2 p);

/// Fits the viewport of every camera a laid-out CameraFrame names to that frame's box.
void fit_camera_frames(const UiLayout& layout, glm::vec2 screen);

/// The box of `object` in `layout`, if it was laid out.
const ScreenBox* box_of(const UiLayout& layout, const GameObject* object);

}  // namespace cb
