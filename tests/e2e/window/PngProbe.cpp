// Reads pixels of a screenshot for the window tests, which compare them with sampled
// colours rather than a golden image:
//   png_probe FILE count X0 Y0 X1 Y1 R G B TOLERANCE
// prints how many pixels of the box [X0, X1) x [Y0, Y1) (pixels from the top-left) lie
// within TOLERANCE of colour R G B on every channel (all 0..255), then the box's size.
//   png_probe FILE mean X0 Y0 X1 Y1
// prints the box's mean colour, 0..255 (for messages when a check fails).
//   png_probe FILE size
// prints the width and height. Exit status 2 when the file cannot be read.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/render/Image.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: png_probe FILE size | png_probe FILE mean X0 Y0 X1 Y1 |\n"
               "       png_probe FILE count X0 Y0 X1 Y1 R G B TOLERANCE\n");
  return 2;
}

int Count(const Image& image, char** a) {
  const int x0 = std::atoi(a[0]), y0 = std::atoi(a[1]), x1 = std::atoi(a[2]), y1 = std::atoi(a[3]);
  const float r = std::atof(a[4]) / 255.0f, g = std::atof(a[5]) / 255.0f,
              b = std::atof(a[6]) / 255.0f, tolerance = std::atof(a[7]) / 255.0f;
  long matching = 0, total = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) continue;
      const Color c = image.Pixel(x, y);
      ++total;
      if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
          std::abs(c.b - b) <= tolerance)
        ++matching;
    }
  }
  std::printf("%ld %ld\n", matching, total);
  return 0;
}

int Mean(const Image& image, char** a) {
  const int x0 = std::atoi(a[0]), y0 = std::atoi(a[1]), x1 = std::atoi(a[2]), y1 = std::atoi(a[3]);
  double sum[3] = {0, 0, 0};
  long total = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) continue;
      const Color c = image.Pixel(x, y);
      sum[0] += c.r;
      sum[1] += c.g;
      sum[2] += c.b;
      ++total;
    }
  }
  const double n = total > 0 ? static_cast<double>(total) / 255.0 : 1.0;
  std::printf("%.0f %.0f %.0f\n", sum[0] / n, sum[1] / n, sum[2] / n);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  Image image;
  try {
    image = Image::Load(argv[1]);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "png_probe: %s\n", e.what());
    return 2;
  }
  const std::string what = argv[2];
  if (what == "size" && argc == 3) {
    std::printf("%d %d\n", image.Width(), image.Height());
    return 0;
  }
  if (what == "count" && argc == 11) return Count(image, argv + 3);
  if (what == "mean" && argc == 7) return Mean(image, argv + 3);
  return Usage();
}
