#pragma once
// An interface image: a sprite (or plain colour) in its rectangle, square, rounded or
// round, optionally only partly filled (bars, gauges, the stopwatch face).
#include <string>

#include "platform/render/UiBatch.h"
#include "platform/ui/Graphic.h"

/// The outline of an image.
enum class ImageType { Plain, Rounded, Circle };

class UIImage : public Graphic {
 public:
  static void Describe(TypeInfo<UIImage>& t);

  /// Sprite file under content/sprites/; empty draws the plain colour.
  const std::string& Sprite() const { return _sprite; }
  void SetSprite(const std::string& file) { _sprite = file; }
  ImageType GetImageType() const { return _type; }
  void SetImageType(ImageType type) { _type = type; }
  /// Corner radius of a rounded image, canvas units (never negative).
  float CornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float r) { _cornerRadius = r < 0.0f ? 0.0f : r; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m) { _fillMethod = m; }
  /// The filled share, 0..1 (only drawn partly with a fill method).
  float FillAmount() const { return _fillAmount; }
  /// Clamped to 0..1; NaN reads as 0.
  void SetFillAmount(float amount);
  /// Horizontal: grows from the right; radial: anticlockwise.
  bool FillFromEnd() const { return _fillFromEnd; }
  void SetFillFromEnd(bool on) { _fillFromEnd = on; }

  void Awake() override;

 private:
  std::string _sprite;
  ImageType _type = ImageType::Plain;
  float _cornerRadius = 16.0f;  // canvas units
  FillMethod _fillMethod = FillMethod::None;
  float _fillAmount = 1.0f;  // 0..1
  bool _fillFromEnd = false;
};
