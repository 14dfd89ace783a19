#pragma once
// PNG pictures of the screen as shown through the colour registers, and
// reading them back (for comparing with reference pictures).

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};

RgbImage CaptureScreen();  // the surface through the registers
bool WritePng(const std::string& path_utf8, const RgbImage& image, std::string& error);
bool ReadPng(const std::string& path_utf8, RgbImage& image, std::string& error);

}  // namespace platform
