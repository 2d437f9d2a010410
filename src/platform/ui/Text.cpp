/*
 * Describes the text's own fields after the shared Graphic ones; Awake then sends size and colour
 * through their setters, as code does.
 */
#include "platform/ui/Text.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void Text::Describe(TypeInfo<Text>& t) {
  DescribeGraphic(t);
  t.Field("_text", &Text::_text);
  t.Field("_fontSize", &Text::_fontSize);
  t.Field("_alignment", &Text::_alignment);
  t.Field("_verticalAlignment", &Text::_verticalAlignment);
  t.Field("_bold", &Text::_bold);
}

template struct RegisteredType<Text>;

void Text::Awake() {
  SetFontSize(_fontSize);
  SetColor(_color);
}
