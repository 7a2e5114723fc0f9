#pragma once
// Tournament files for tests: the file's writer, a round of presets for every seat, and pictures.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/znTourWriter.h"
#include "platform/pJpeg.h"

// A round whose rotation for every seat has the kind and the presets (card sets) given.
inline std::array<std::uint32_t, 15> TourRound(std::uint32_t kind, std::array<std::uint32_t, 4> presets) {
  std::array<std::uint32_t, 15> words{};
  for (int seat = 0; seat < 3; ++seat) {
    words[5 * seat] = kind;
    for (int i = 0; i < 4; ++i) words[5 * seat + 1 + i] = presets[i];
  }
  return words;
}

// A small JPEG picture whose header declares width x height pixels.
inline std::string DeclaredJpeg(int width, int height) {
  tRgbImage image{8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 0x80)};
  std::string bytes = EncodeJpeg(image, 75);
  const std::size_t frame = bytes.find("\xFF\xC0");
  bytes[frame + 5] = static_cast<char>(height >> 8);
  bytes[frame + 6] = static_cast<char>(height);
  bytes[frame + 7] = static_cast<char>(width >> 8);
  bytes[frame + 8] = static_cast<char>(width);
  return bytes;
}
