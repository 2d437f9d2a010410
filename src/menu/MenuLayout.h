#pragma once
// Builds the menus' interface in code: rectangles, plates, words and buttons, in the
// 1080x1920 canvas units the game's screens are laid out in.
#include <string>

#include "platform/math/Math.h"

class Button;
class GameObject;
class Text;
class Transform;
class UIImage;

class MenuLayout {
 public:
  // The menus' colours: the main button's orange, the slate of the other buttons and of
  // the settings' rows, and the light and the dark words.
  static constexpr Color kPrimary{1.0f, 0.6f, 0.1f, 1.0f};
  static constexpr Color kSecondary{0.16f, 0.17f, 0.22f, 1.0f};
  static constexpr Color kLight{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color kDark{0.08f, 0.08f, 0.1f, 1.0f};

  /// A child of `parent` with a rectangle anchored at `anchor` (a fraction of the parent),
  /// its centre `position` units from there, `size` units big.
  static GameObject* Box(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                         Vec2 size);
  /// A child spanning the whole of `parent`.
  static GameObject* Fill(Transform* parent, const std::string& name);
  /// A rounded plate of `color` on `object`.
  static UIImage* Plate(GameObject* object, Color color, float cornerRadius);
  /// Words on `object`, centred in its rectangle.
  static Text* Words(GameObject* object, const std::string& text, int size, Color color);
  /// A rounded button with a label (the label's Text is its child "Label").
  static Button* LabelledButton(Transform* parent, const std::string& name, Vec2 position,
                                Vec2 size, const std::string& label, Color plate, Color text);
  /// The label of a button made above.
  static Text* LabelOf(Button* button);
};
