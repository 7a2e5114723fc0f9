#pragma once
// Value encoding of the component stream, as the deal record stream and tournament files store it.
// Every value is a tag byte and its data, little-endian:
//   2  int8            3  int16           4  int32
//   5  float: 10-byte x87 extended (64-bit mantissa with explicit integer bit, 15-bit exponent
//      biased by 16383, sign in the top bit of the last byte)
//   6  string: 1-byte length, Windows-1251 bytes     12  string: 4-byte length, Windows-1251 bytes
//   18 string: 4-byte count of UTF-16 units (read only)  20  string: 4-byte length, UTF-8 bytes
// Raw blocks carry no tag.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

class tStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class tStreamWriter {
 public:
  // Plain ASCII goes as tag 6 (tag 12 from 256 characters on), any other text as tag 20 in UTF-8.
  // Each byte that is not part of well-formed UTF-8 is written as U+FFFD, so every string reads back.
  void WriteString(std::string_view utf8);
  // The shortest of tags 2, 3 and 4 that holds the value.
  void WriteInteger(std::int32_t value);
  // Exact: every double, subnormals, infinities and NaN payloads included, has an extended image.
  void WriteFloat(double value);
  void WriteRaw(std::string_view bytes);
  void WriteRawUInt32(std::uint32_t value);

  const std::string& Bytes() const { return Data; }
  std::string TakeBytes() { return std::move(Data); }

 private:
  std::string Data;
};

// Reads over bytes the caller keeps alive. A read that fails throws tStreamError and leaves the
// position where it was; nothing is read past the end.
class tStreamReader {
 public:
  explicit tStreamReader(std::string_view bytes) : Data(bytes) {}

  // Accepts tags 6, 12 and 18 (converted to UTF-8) and 20; tag 20 text that is not valid UTF-8 and
  // tag 18 text with an unpaired surrogate are refused as damaged.
  std::string ReadString();
  // Accepts tags 2, 3 and 4.
  std::int32_t ReadInteger();
  // Accepts tag 5 only. Rounds to nearest even; beyond the range of double gives ±infinity or ±0.
  // A clear integer bit (denormal or unnormal image) is taken at its value.
  double ReadFloat();
  std::string_view ReadRaw(std::size_t count);  // points into the reader's bytes
  std::uint32_t ReadRawUInt32();

  std::size_t Position() const { return Pos; }
  std::size_t Remaining() const { return Data.size() - Pos; }

 private:
  std::string_view Data;
  std::size_t Pos = 0;
};
