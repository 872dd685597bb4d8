/*
 * Copies GL's current framebuffer into an Image, picks a free file name and encodes an Image as
 * PNG. The three functions share no state; the results of ReadFramebuffer and NextScreenshotPath
 * fit straight into WritePng. A read that cannot be done gives an empty Image, which WritePng
 * refuses with an error.
 */
#include "platform/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <ctime>

#include "platform/render/Gl.h"

namespace swish {

bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error) {
    // The encoder gets only a pointer and the dimensions, so the byte count must match them
    // exactly: a 2 x 2 picture holds 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        if (error) *error = "the picture is empty";
        return false;
    }
    std::error_code ec;
    // With ec nothing is thrown here; a folder that could not be made shows up as the failed write
    // below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

Image ReadFramebuffer(int width, int height) {
    Image img;
    if (!GlFunctionsLoaded() || width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL's rows run bottom to top; pictures run top to bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Stopping at half the height swaps each pair once and leaves an odd middle row in place: for
    // height 5, rows 0 and 4 swap, then 1 and 3.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = img.rgba.data() + y * row;
        std::uint8_t* b = img.rgba.data() + (height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The window is opaque whatever alpha the drawing left behind.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    ++img.version;
    return img;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path p = folder / ("swish-" + std::string(stamp) + ".png");
    std::error_code ec;
    // The plain name counts as the first, so a second picture in the same second ends in "-2". If
    // exists itself fails it returns false, which ends the loop with the current name.
    for (int n = 2; std::filesystem::exists(p, ec); ++n)
        p = folder / ("swish-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return p;
}

}  // namespace swish
