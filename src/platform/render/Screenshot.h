#pragma once
// Reading the finished frame back, for --screenshot and the window tests.
#include "platform/render/Image.h"

#include <string>

/// Frame read-back. Call after Renderer::EndFrame and before presenting.
class Screenshot {
 public:
  /// The current framebuffer's width x height pixels as RGB, first row at the top.
  static Image Capture(int width, int height);
  /// Captures and writes a PNG; ContentError naming the file if it cannot be written.
  static void Save(const std::string& path, int width, int height);
};
