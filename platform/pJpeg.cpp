/*
 * Decodes, measures and encodes JPEG pictures in memory through libjpeg. Each public function
 * prepares the libjpeg struct and a tErrorJump, passes them to a helper that calls setjmp, then
 * destroys the struct and turns a false result into a tJpegError. A fatal libjpeg error reaches
 * JumpBack, which stores the message and jumps back into the helper.
 */
#include "platform/pJpeg.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler ends the process; this one jumps back with the message.
struct tErrorJump {
  // Must stay the first member: JumpBack casts libjpeg's pointer to it into a tErrorJump pointer.
  jpeg_error_mgr Manager;
  std::jmp_buf Back;
  char Message[JMSG_LENGTH_MAX];
};

void JumpBack(j_common_ptr info) {
  auto* jump = reinterpret_cast<tErrorJump*>(info->err);
  (*info->err->format_message)(info, jump->Message);
  std::longjmp(jump->Back, 1);
}

// No C++ object with a destructor lives between setjmp and longjmp here: the caller's own do.
bool Decode(jpeg_decompress_struct& info, tErrorJump& jump, std::string_view bytes, std::int64_t maxPixels,
            tRgbImage& image, const char*& fault) {
  // Returns 0 when first called and 1 after JumpBack. It comes before the create call, which can
  // already raise an error.
  if (setjmp(jump.Back)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Multiplied in 64 bits and checked before any pixel memory is taken: 10000 x 8000 is
  // 80,000,000, over the default limit.
  if (static_cast<std::int64_t>(info.image_width) * info.image_height > maxPixels) {
    fault = "picture too large";
    return false;
  }
  // Set after the header is read, which picks a default, and before decompression starts; the row
  // arithmetic relies on three bytes per pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image.Width = static_cast<int>(info.output_width);
  image.Height = static_cast<int>(info.output_height);
  image.Pixels.resize(static_cast<std::size_t>(image.Width) * image.Height * 3);
  while (info.output_scanline < info.output_height) {
    // At width 100, scanline 2 starts at byte 600. Reading a row advances output_scanline, which
    // ends the loop.
    JSAMPROW row = image.Pixels.data() + static_cast<std::size_t>(info.output_scanline) * image.Width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

bool ReadHeader(jpeg_decompress_struct& info, tErrorJump& jump, std::string_view bytes, tJpegSize& size) {
  if (setjmp(jump.Back)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  size = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
  return true;
}

bool Encode(jpeg_compress_struct& info, tErrorJump& jump, const tRgbImage& image, int quality,
            unsigned char*& out, unsigned long& size) {
  if (setjmp(jump.Back)) return false;
  jpeg_create_compress(&info);
  // With out null, libjpeg allocates the buffer itself; size is final only after
  // jpeg_finish_compress.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(image.Width);
  info.image_height = static_cast<JDIMENSION>(image.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space set beforehand, and resets the quality, so jpeg_set_quality follows it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Pixels must hold Width x Height x 3 bytes. The cast only satisfies libjpeg's non-const row
    // type.
    auto row = const_cast<JSAMPROW>(image.Pixels.data() +
                                    static_cast<std::size_t>(info.next_scanline) * image.Width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

tRgbImage DecodeJpeg(std::string_view bytes, std::int64_t maxPixels) {
  jpeg_decompress_struct info{};
  tErrorJump jump{};
  info.err = jpeg_std_error(&jump.Manager);
  // Replaced after jpeg_std_error, which fills in the default handlers.
  jump.Manager.error_exit = JumpBack;
  tRgbImage image;
  const char* fault = nullptr;
  const bool done = Decode(info, jump, bytes, maxPixels, image, fault);
  jpeg_destroy_decompress(&info);
  // fault is set only for the size limit; otherwise libjpeg's message is used.
  if (!done) throw tJpegError(fault ? fault : jump.Message);
  return image;
}

tJpegSize ReadJpegSize(std::string_view bytes) {
  jpeg_decompress_struct info{};
  tErrorJump jump{};
  info.err = jpeg_std_error(&jump.Manager);
  jump.Manager.error_exit = JumpBack;
  tJpegSize size;
  const bool done = ReadHeader(info, jump, bytes, size);
  jpeg_destroy_decompress(&info);
  if (!done) throw tJpegError(jump.Message);
  return size;
}

std::string EncodeJpeg(const tRgbImage& image, int quality) {
  jpeg_compress_struct info{};
  tErrorJump jump{};
  info.err = jpeg_std_error(&jump.Manager);
  jump.Manager.error_exit = JumpBack;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool done = Encode(info, jump, image, quality, out, size);
  jpeg_destroy_compress(&info);
  std::string bytes = done ? std::string(reinterpret_cast<const char*>(out), size) : std::string();
  // The bytes are copied out first, and the buffer is freed before the throw.
  std::free(out);
  if (!done) throw tJpegError(jump.Message);
  return bytes;
}
