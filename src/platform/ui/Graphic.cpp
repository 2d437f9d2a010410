/*
 * Clamps a graphic's colour channels and looks up its rectangle on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void Graphic::SetColor(Color c) {
  _color = {Clamped(c.r), Clamped(c.g), Clamped(c.b), Clamped(c.a)};
}

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }
