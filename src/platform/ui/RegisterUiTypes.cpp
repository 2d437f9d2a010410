/*
 * Binds the interface enums and components to the names by which the registry knows them. The
 * strings are independent of the C++ names: UIImage is registered as Image, so renaming a class
 * need not change its registered name.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/content/Registry.h"
#include "platform/ui/UIImage.h"

// Declarations are enough because these types serve only as template arguments below. UIImage.h is
// included for ImageType, whose values are needed.
class Button;
class Camera;
class Canvas;
class EventSystem;
class RectTransform;
class Shadow;
class Text;

void RegisterUiTypes(Registry& registry) {
  registry.Enum<ImageType>("ImageType", {{"Plain", ImageType::Plain},
                                         {"Rounded", ImageType::Rounded},
                                         {"Circle", ImageType::Circle}});
  registry.Enum<FillMethod>("FillMethod", {{"None", FillMethod::None},
                                           {"Horizontal", FillMethod::Horizontal},
                                           {"Radial", FillMethod::Radial}});
  registry.Enum<TextAlign>(
      "TextAlign",
      {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
  registry.Enum<TextVAlign>(
      "TextVAlign",
      {{"Top", TextVAlign::Top}, {"Middle", TextVAlign::Middle}, {"Bottom", TextVAlign::Bottom}});
  registry.Component<Camera>("Camera");
  registry.Component<Canvas>("Canvas");
  registry.Component<RectTransform>("RectTransform");
  registry.Component<UIImage>("Image");
  registry.Component<Text>("Text");
  registry.Component<Shadow>("Shadow");
  registry.Component<Button>("Button");
  registry.Component<EventSystem>("EventSystem");
}
