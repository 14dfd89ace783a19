#include "platform/png_file.h"

#include <png.h>

#include "platform/surface.h"

namespace platform {
namespace {

// Pictures larger than this are not ours; refusing them keeps a damaged
// file from asking for gigabytes.
constexpr uint32_t kMaxPngSide = 16384;

}  // namespace

RgbImage CaptureScreen() {
  const Surface& screen = Screen();
  RgbImage image;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.rgb.resize(size_t{kScreenWidth} * kScreenHeight * 3);
  Rgb8 shown[16];
  for (int c = 0; c < 16; ++c) shown[c] = screen.Shown(c);
  const uint8_t* pixels = screen.Data();
  for (size_t i = 0; i < size_t{kScreenWidth} * kScreenHeight; ++i) {
    const Rgb8& rgb = shown[pixels[i] & 15];
    image.rgb[3 * i] = rgb.r;
    image.rgb[3 * i + 1] = rgb.g;
    image.rgb[3 * i + 2] = rgb.b;
  }
  return image;
}

bool WritePng(const std::string& path_utf8, const RgbImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != size_t(image.width) * size_t(image.height) * 3) {
    error = "picture has no pixels or the wrong number of them";
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path_utf8.c_str(), 0, image.rgb.data(), 0, nullptr)) {
    error = "cannot write " + path_utf8 + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path_utf8, RgbImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path_utf8.c_str())) {
    error = "cannot read " + path_utf8 + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  if (png.width == 0 || png.height == 0 || png.width > kMaxPngSide || png.height > kMaxPngSide) {
    error = path_utf8 + " is too large a picture";
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  RgbImage result;
  result.width = static_cast<int>(png.width);
  result.height = static_cast<int>(png.height);
  result.rgb.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, result.rgb.data(), 0, nullptr)) {
    error = "cannot read " + path_utf8 + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  image = std::move(result);
  return true;
}

}  // namespace platform
