/*
 * Counts clicks and reports each one: Click raises _count first, so the first click shows 1, and
 * an unset Text or a cleared _print skips only its own output.
 */
#include "game/SandboxClickCounter.h"

#include <cstdio>
#include <string>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/ui/Text.h"

void SandboxClickCounter::Describe(TypeInfo<SandboxClickCounter>& t) {
  t.Field("_text", &SandboxClickCounter::_text);
  t.Field("_print", &SandboxClickCounter::_print);
  t.Method("Click", &SandboxClickCounter::Click);
}

template struct RegisteredType<SandboxClickCounter>;

void SandboxClickCounter::Click() {
  ++_count;
  if (Text* text = _text.Get()) text->SetText("Clicks: " + std::to_string(_count));
  if (_print) {
    std::printf("button clicked %d\n", _count);
    // Output to a pipe or a file may be buffered, so the flush lets a reader see each click at
    // once.
    std::fflush(stdout);
  }
}
