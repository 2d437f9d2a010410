/*
 * Reads the back buffer into an RGB image, flips it so that the top row comes first, and can write
 * the result to disk.
 */
#include "platform/render/Screenshot.h"

#include <algorithm>
#include <cstring>
#include "platform/host/Gl.h"

Image Screenshot::Capture(int width, int height) {
  Image image(width, height, 3);
  if (image.Width() == 0 || image.Height() == 0) return image;
  std::vector<std::uint8_t>& px = image.Pixels();
  // Rows are read without padding: with GL's default alignment of 4, a width of 5 would take 16
  // bytes a row instead of 15.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, image.Width(), image.Height(), GL_RGB, GL_UNSIGNED_BYTE, px.data());
  // GL's first row is the bottom one.
  const std::size_t row = static_cast<std::size_t>(image.Width()) * 3;
  std::vector<std::uint8_t> tmp(row);
  // An odd middle row stays where it is: height 5 swaps rows 0 and 4, then 1 and 3.
  for (int y = 0; y < image.Height() / 2; ++y) {
    std::uint8_t* a = &px[y * row];
    std::uint8_t* b = &px[(image.Height() - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return image;
}

void Screenshot::Save(const std::string& path, int width, int height) {
  Capture(width, height).SavePng(path);
}
