#pragma once
// The root of an interface tree: lays its RectTransforms out over the whole screen,
// scaled from a portrait reference resolution so layouts keep their proportions.
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class Graphic;

class Canvas : public Behaviour {
 public:
  static void Describe(TypeInfo<Canvas>& t);

  /// The screen in pixels; the window sets it, headless runs keep 1080x1920.
  static void SetScreenSize(int width, int height);
  static Vec2 ScreenSize();
  static float ScreenWidth() { return ScreenSize().x; }
  static float ScreenHeight() { return ScreenSize().y; }

  /// Screen pixels per canvas unit: the largest scale at which the reference fits.
  float ScaleFactor() const;
  /// The canvas area in canvas units (the screen divided by the scale factor).
  Vec2 Size() const { return ScreenSize() / ScaleFactor(); }
  Vec2 ReferenceResolution() const { return _referenceResolution; }
  /// Sizes below one unit read as one.
  void SetReferenceResolution(Vec2 size);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  /// Every active, enabled graphic under an active canvas, in drawing order: canvases
  /// by sorting order, then scene load order and hierarchy order; within a canvas,
  /// hierarchy order. Later entries lie on top.
  static std::vector<Graphic*> DrawOrder();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 _referenceResolution{1080.0f, 1920.0f};  // canvas units
  int _sortingOrder = 0;                        // higher draws over lower
};
