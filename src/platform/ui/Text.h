/*
 * Keeps the text's settings behind plain accessors. The size is the one value limited here, and
 * Awake applies that limit again to what the scene supplied.
 */
#pragma once
// Interface text: content, size, colour and alignment inside its rectangle.
#include <string>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

class Text : public Graphic {
 public:
  static void Describe(TypeInfo<Text>& t);

  const std::string& GetText() const { return _text; }
  void SetText(const std::string& text) { _text = text; }
  /// Em size in canvas units, 1..1000.
  int FontSize() const { return _fontSize; }
  // Sizes outside the range go to the nearer limit: 0 becomes 1 and 5000 becomes 1000.
  void SetFontSize(int size) { _fontSize = Clamp(size, 1, 1000); }
  TextAlign Alignment() const { return _alignment; }
  void SetAlignment(TextAlign a) { _alignment = a; }
  TextVAlign VerticalAlignment() const { return _verticalAlignment; }
  void SetVerticalAlignment(TextVAlign a) { _verticalAlignment = a; }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }

  // Needed because described fields are filled directly, without passing through SetFontSize.
  void Awake() override;

 private:
  std::string _text;
  int _fontSize = 40;  // canvas units
  TextAlign _alignment = TextAlign::Center;
  TextVAlign _verticalAlignment = TextVAlign::Middle;
  bool _bold = false;
};
