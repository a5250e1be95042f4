#include "images/thumbnail_png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace zor {
namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (count > r->size - r->pos) png_error(png, "truncated");
  std::memcpy(out, r->data + r->pos, count);
  r->pos += count;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t count) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

void Flush(png_structp) {}

// libpng's errors end the call through its jump buffer; nothing is printed.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Warn(png_structp, png_const_charp) {}

std::string Cut(const char* text, std::size_t length) {
  if (!text) return {};
  return std::string(text, std::min(length, kMaxThumbnailTextBytes));
}

// Every chunk up to IEND lies within the file. libpng allocates a chunk's
// data by the length its header gives before it reads it, so a header that
// claims a gigabyte in a file of a few hundred bytes is refused here.
bool ChunksWithinFile(const std::uint8_t* data, std::size_t size) {
  std::size_t pos = 8;
  for (;;) {
    if (size - pos < 12) return false;
    const std::size_t length = (std::size_t{data[pos]} << 24) | (std::size_t{data[pos + 1]} << 16) |
                               (std::size_t{data[pos + 2]} << 8) | data[pos + 3];
    if (length > size - pos - 12) return false;
    const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
    pos += 12 + length;
    if (end) return true;
  }
}

// The part that may jump: no object with a destructor lives in this frame.
bool ReadInto(png_structp png, png_infop info, Reader* reader, std::vector<std::uint8_t>* rgba,
              std::vector<png_bytep>* rows, png_uint_32* width, png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, &ReadBytes);
  png_set_user_limits(png, kMaxThumbnailPngSide, kMaxThumbnailPngSide);
  png_set_chunk_cache_max(png, 128);
  png_set_chunk_malloc_max(png, kMaxThumbnailPngBytes);
  png_read_info(png, info);
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, width, height, &depth, &colour, &interlace, nullptr, nullptr);
  if (*width == 0 || *height == 0 || *width > kMaxThumbnailPngSide || *height > kMaxThumbnailPngSide) return false;
  // Every layout becomes 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(*width) * 4) return false;
  rgba->resize(static_cast<std::size_t>(*width) * *height * 4);
  rows->resize(*height);
  for (png_uint_32 y = 0; y < *height; ++y) (*rows)[y] = rgba->data() + static_cast<std::size_t>(y) * *width * 4;
  png_read_image(png, rows->data());
  png_read_end(png, info);  // text chunks after the pixels
  return true;
}

bool WriteFrom(png_structp png, png_infop info, std::string* out, const std::uint8_t* rgb, int width, int height,
               int stride, png_textp texts, int textCount) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, &WriteBytes, &Flush);
  // Written on the thread that decoded the picture, before its next one:
  // the fastest level, and the Sub filter, cheap and good for photographs.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (textCount > 0) png_set_text(png, info, texts, textCount);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgb + static_cast<std::ptrdiff_t>(y) * stride));
  png_write_end(png, info);
  return true;
}

}  // namespace

bool DecodeThumbnailPng(const std::uint8_t* data, std::size_t size, Bitmap& picture, std::vector<PngText>* texts) {
  picture.Clear();
  if (texts) texts->clear();
  if (!data || size < 8 || size > kMaxThumbnailPngBytes || png_sig_cmp(data, 0, 8) != 0) return false;
  if (!ChunksWithinFile(data, size)) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Fail, &Warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  Reader reader{data, size, 0};
  std::vector<std::uint8_t> rgba;
  std::vector<png_bytep> rows;
  png_uint_32 width = 0, height = 0;
  bool ok = ReadInto(png, info, &reader, &rgba, &rows, &width, &height);
  if (ok && texts) {
    png_textp text = nullptr;
    int count = 0;
    png_get_text(png, info, &text, &count);
    for (int i = 0; i < count && texts->size() < kMaxThumbnailTexts; ++i) {
      const std::size_t length = text[i].compression > 0 ? text[i].itxt_length : text[i].text_length;
      texts->push_back(PngText{Cut(text[i].key, std::strlen(text[i].key)), Cut(text[i].text, length)});
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok || !picture.Resize(static_cast<int>(width), static_cast<int>(height))) {
    picture.Clear();
    if (texts) texts->clear();
    return false;
  }
  for (png_uint_32 y = 0; y < height; ++y) {
    const std::uint8_t* in = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    std::uint8_t* out = picture.Row(static_cast<int>(y));
    for (png_uint_32 x = 0; x < width; ++x, in += 4, out += 3) {
      // Over white: c × a + 255 × (255 − a), divided by 255.
      const unsigned a = in[3];
      const auto over = [a](unsigned c) {
        return static_cast<std::uint8_t>((c * a + 255u * (255u - a) + 127u) / 255u);
      };
      out[0] = over(in[2]);
      out[1] = over(in[1]);
      out[2] = over(in[0]);
    }
  }
  return true;
}

std::string EncodeThumbnailPng(const std::uint8_t* rgb, int width, int height, int stride,
                               const std::vector<PngText>& texts) {
  if (!rgb || width <= 0 || height <= 0 || width > kMaxThumbnailPngSide || height > kMaxThumbnailPngSide ||
      stride < width * 3)
    return {};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &Fail, &Warn);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  std::vector<png_text> chunks(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(texts[i].key.c_str());
    chunks[i].text = const_cast<char*>(texts[i].value.c_str());
    chunks[i].text_length = texts[i].value.size();
  }
  std::string out;
  const bool ok =
      WriteFrom(png, info, &out, rgb, width, height, stride, chunks.data(), static_cast<int>(chunks.size()));
  png_destroy_write_struct(&png, &info);
  if (!ok) return {};
  return out;
}

}  // namespace zor
