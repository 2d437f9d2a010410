/*
 * Polls one input axis each frame and sends a changed value to the text, the fill bar and stdout
 * through Show. Start shows the first value, and Update then compares against the last one shown.
 */
#include "game/SandboxAxisReadout.h"

#include <cstdio>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

void SandboxAxisReadout::Describe(TypeInfo<SandboxAxisReadout>& t) {
  t.Field("_axisName", &SandboxAxisReadout::_axisName);
  t.Field("_text", &SandboxAxisReadout::_text);
  t.Field("_fill", &SandboxAxisReadout::_fill);
  t.Field("_print", &SandboxAxisReadout::_print);
}

template struct RegisteredType<SandboxAxisReadout>;

// Unconditional, because an axis resting at 0 equals the initial _shown and Update would leave the
// text unset.
void SandboxAxisReadout::Start() { Show(Input::GetAxis(_axisName)); }

void SandboxAxisReadout::Update() {
  if (_print) PrintPresses();
  const float value = Input::GetAxis(_axisName);
  if (value != _shown) Show(value);
}

void SandboxAxisReadout::PrintPresses() {
  for (const Pointer& p : Input::Pointers()) {
    // Only the start and end of a touch are printed; moves are skipped.
    if (p.phase != TouchPhase::Began && p.phase != TouchPhase::Ended) continue;
    std::printf("%s %.0f %.0f\n", p.phase == TouchPhase::Began ? "press" : "release",
                static_cast<double>(p.position.x), static_cast<double>(p.position.y));
  }
  std::fflush(stdout);
}

void SandboxAxisReadout::Show(float value) {
  _shown = value;
  char number[32];
  std::snprintf(number, sizeof number, "%+.2f", static_cast<double>(value));
  if (Text* text = _text.Get()) text->SetText(_axisName + ": " + number);
  // Maps -1..1 onto 0..1: an axis of 0.5 fills 0.75.
  if (UIImage* fill = _fill.Get()) fill->SetFillAmount((value + 1.0f) * 0.5f);
  if (_print) {
    // Exact value, so a test can tell a small deflection from none.
    std::printf("axis %s %.4f\n", _axisName.c_str(), static_cast<double>(value));
    // Flushed so that a reader on a pipe gets the line at once.
    std::fflush(stdout);
  }
}
