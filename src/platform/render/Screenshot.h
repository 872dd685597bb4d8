// Pictures of what the window shows, written as PNG files.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/Image.h"

namespace swish {

// Writes `image` as a PNG; false (and `error`) when the file cannot be written.
bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);
// Reads back the current GL framebuffer (the frame just drawn, before it is shown).
Image ReadFramebuffer(int width, int height);
// A fresh file name for a screenshot in `folder`: "swish-YYYYMMDD-HHMMSS.png", with a counter when taken.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

}  // namespace swish
