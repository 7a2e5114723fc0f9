#pragma once
// Bytes as lower-case hexadecimal and back, for tests and the probe program.
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

inline std::string HexOf(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (char c : bytes) {
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// Two digits a byte, blanks ignored; anything else raises std::invalid_argument.
inline std::string BytesOfHex(std::string_view hex) {
  std::string digits;
  for (char c : hex)
    if (c != ' ') digits += c;
  if (digits.size() % 2) throw std::invalid_argument("bad hex: " + std::string(hex));
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
    if (ec != std::errc() || end != digits.data() + i + 2)
      throw std::invalid_argument("bad hex: " + std::string(hex));
    bytes += static_cast<char>(value);
  }
  return bytes;
}
