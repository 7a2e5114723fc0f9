#pragma once
// The registry store's file as the tests build it and take it apart: with each key's check line, as
// the store writes it, and as a store wrote it before check lines.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline constexpr std::string_view StoreCheckDeclaration =
    "; every key ends with the line \"; crc32 \" and the CRC-32 of its lines before it\n";

// CRC-32 as zip counts it, bit by bit.
inline std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char b : bytes) {
    crc ^= static_cast<unsigned char>(b);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The file of a store whose keys are written as body (each key's lines, then a blank line).
inline std::string StoreText(std::string_view body) {
  std::string text = "REGEDIT4\n" + std::string(StoreCheckDeclaration) +
                     "; a whole store ends with the line \"; end of the store\"\n\n";
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t end = body.find("\n\n", at);
    const std::string_view key = body.substr(at, end - at + 1);
    char check[32];
    std::snprintf(check, sizeof check, "; crc32 %08x\n\n", Crc32(key));
    text += std::string(key) + check;
    at = end + 2;
  }
  return text + "; end of the store\n";
}

// The file as a store wrote it before check lines: the declaration and the check lines taken out.
inline std::string Unchecked(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size() - 1);
    const std::string_view line = text.substr(at, end - at + 1);
    if (!line.starts_with("; crc32 ") && line != StoreCheckDeclaration) out += line;
    at = end + 1;
  }
  return out;
}
