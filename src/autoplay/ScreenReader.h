#pragma once
// What a person sees on the screen, for the scripted player's decisions: which buttons
// lie on top and can be pressed, which cards are on screen, which words are shown.
// Positions are screen pixels from the bottom-left, y up, as the input service takes them.
#include <string>
#include <vector>

#include "platform/math/Math.h"

class Button;
class GameObject;
class RectTransform;

class ScreenReader {
 public:
  /// A button a finger can press now: shown, interactable, and on top at its centre.
  struct Pressable {
    Button* button = nullptr;
    Vec2 centre{0.0f};
  };
  static std::vector<Pressable> PressableButtons();
  /// Whether a rectangle's centre lies on the screen (a card slid in, not out).
  static bool OnScreen(const RectTransform* rect);
  /// Whether an object is shown and its rectangle's centre is on the screen.
  static bool Shown(const GameObject* object);
  /// Whether any shown text contains `words` (case-insensitive).
  static bool TextShown(const std::string& words);
  /// The centre of the top-most element that takes pointers, or false when none does.
  static bool TopElementCentre(Vec2& centre);
  /// The number in a shown text (digits only, others skipped); -1 when it has none.
  static int NumberIn(const std::string& text);
};
