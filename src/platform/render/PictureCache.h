// Pictures painted in code, kept on disk between runs so a start does not paint them again. A
// picture is found by its key (whoever paints it puts everything its pixels depend on into the
// key, the painting code's version included) and its size. A file that does not hold exactly
// what was asked for — another key, another size, a short or damaged file — is ignored and
// painted afresh. Files are written under a temporary name and renamed into place, so a reader
// never sees half a picture. Without a folder (tests, tools) nothing is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace swish {

class PictureCache {
public:
    // The folder pictures are kept in (created when the first one is stored); empty turns
    // keeping off.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path folder();

    // The picture kept under `key` at exactly width x height, or nullptr.
    static std::shared_ptr<Image> Load(const std::string& key, int width, int height);
    // Keeps `image` under `key`; false when it cannot be written (the game goes on without it).
    static bool Store(const std::string& key, const Image& image);

    // The file a picture of this key and size is kept in.
    static std::filesystem::path FileFor(const std::string& key, int width, int height);

    struct Counts {
        int hits = 0, misses = 0, rejected = 0, stored = 0;
    };
    // What the cache did this run: a start with a warm cache paints nothing.
    static Counts counts();
    static void ResetCounts();
};

}  // namespace swish
