#pragma once
// JPEG pictures through libjpeg (library version 62), called directly.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Rows top to bottom, three bytes red, green, blue per pixel.
struct tRgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

class tJpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws tJpegError with libjpeg's text when the data is no JPEG picture or is damaged, and when the
// picture would need more than maxPixels pixels.
tRgbImage DecodeJpeg(std::string_view bytes, std::int64_t maxPixels = 64'000'000);
// The picture's size as its header declares it, without decoding it; throws tJpegError when the
// header cannot be read.
struct tJpegSize {
  int Width = 0, Height = 0;
};
tJpegSize ReadJpegSize(std::string_view bytes);
std::string EncodeJpeg(const tRgbImage& image, int quality);
