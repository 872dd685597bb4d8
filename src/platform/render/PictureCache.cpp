/*
 * Keeps finished pictures as one file each, and reads one back only after its length, header, key
 * and checksum agree with the request. Load and Store both go through FileFor, so both reach the
 * same path for a key and size, and an unset folder gives an empty path that stops either one. The
 * folder and the counters share one mutex, held for short copies and increments but not for disk
 * work. Store builds the layout that Load takes apart, so the two must change together.
 */
#include "platform/render/PictureCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include "core/Log.h"

namespace swish {

namespace {

// "SWPIC" and the file layout's own version: a change to the layout reads every old file as
// foreign.
constexpr char kMagic[8] = {'S', 'W', 'P', 'I', 'C', '\0', '0', '1'};
// The magic fills bytes 0 to 7, four 32-bit fields sit at 8, 12, 16 and 20 (width, height, key
// length, zero), and the checksum is at 24: 32 bytes in all. Load and Store use these offsets as
// plain numbers.
constexpr std::size_t kHeader = 8 + 4 * 4 + 8;
constexpr int kMaxSide = 8192;

// Guards g_folder and g_counts. It is not recursive, so Count and FileFor must not be called while
// it is held.
std::mutex g_mutex;
std::filesystem::path g_folder;
PictureCache::Counts g_counts;

// A quick 64-bit checksum over whole words: a flipped or missing byte changes it, and a
// 3 MB floor costs well under a millisecond.
std::uint64_t Checksum(const std::string& key, const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    auto mix = [&](std::uint64_t w) {
        h ^= w;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    };
    for (const char c : key) mix(static_cast<unsigned char>(c));
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, data + i, 8);
        mix(w);
    }
    // The last size % 8 bytes go in one at a time. Pictures take four bytes a pixel, so that is 0
    // or 4 bytes.
    for (; i < size; ++i) mix(data[i] | 0x100u);
    return h;
}

// Used for the file name only. Two keys with the same hash and size would share a file, and Load
// tells them apart by the stored key.
std::uint64_t KeyHash(const std::string& key) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

// Lowest byte first on any machine, as GetU32 expects: 640 (0x280) is written as 80 02 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t GetU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}

void Count(int PictureCache::Counts::*field) {
    const std::lock_guard lock(g_mutex);
    ++(g_counts.*field);
}

}  // namespace

void PictureCache::SetFolder(const std::filesystem::path& folder) {
    const std::lock_guard lock(g_mutex);
    g_folder = folder;
}

std::filesystem::path PictureCache::folder() {
    const std::lock_guard lock(g_mutex);
    return g_folder;
}

std::filesystem::path PictureCache::FileFor(const std::string& key, int width, int height) {
    // The longest name is 16 hex digits, two 11-character numbers, '-', 'x', '.pic' and the
    // closing zero: 45 of the 48 bytes.
    char name[48];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.pic", static_cast<unsigned long long>(KeyHash(key)), width, height);
    const std::lock_guard lock(g_mutex);
    return g_folder.empty() ? std::filesystem::path() : g_folder / name;
}

std::shared_ptr<Image> PictureCache::Load(const std::string& key, int width, int height) {
    const std::filesystem::path file = FileFor(key, width, height);
    // These refusals count neither as a miss nor as a rejection. At the largest size, 8192 by
    // 8192, the pixels take 268435456 bytes.
    if (file.empty() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(width) * height * 4;
    const std::size_t expected = kHeader + key.size() + pixels;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        Count(&Counts::misses);
        return nullptr;
    }
    auto reject = [&](const char* why) -> std::shared_ptr<Image> {
        DebugLine("picture cache: " + file.string() + " ignored (" + why + ")");
        Count(&Counts::rejected);
        return nullptr;
    };
    // The size is checked before anything is read: a file of another picture, or a cut one,
    // is never taken for this one.
    if (size != expected) return reject("wrong size");
    std::ifstream in(file, std::ios::binary);
    std::uint8_t header[kHeader];
    if (!in.read(reinterpret_cast<char*>(header), kHeader)) return reject("unreadable");
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return reject("not a picture file");
    if (GetU32(header + 8) != static_cast<std::uint32_t>(width) || GetU32(header + 12) != static_cast<std::uint32_t>(height) ||
        GetU32(header + 16) != key.size())
        return reject("another picture");
    std::uint64_t sum = 0;
    std::memcpy(&sum, header + 24, 8);
    std::string storedKey(key.size(), '\0');
    // The file name carries only a hash of the key, so the whole key is compared before the pixels
    // are accepted.
    if (!in.read(storedKey.data(), static_cast<std::streamsize>(key.size())) || storedKey != key)
        return reject("another picture");
    auto img = std::make_shared<Image>();
    img->width = width;
    img->height = height;
    img->rgba.resize(pixels);
    if (!in.read(reinterpret_cast<char*>(img->rgba.data()), static_cast<std::streamsize>(pixels))) return reject("unreadable");
    if (Checksum(key, img->rgba.data(), pixels) != sum) return reject("damaged");
    Count(&Counts::hits);
    return img;
}

bool PictureCache::Store(const std::string& key, const Image& image) {
    const std::filesystem::path file = FileFor(key, image.width, image.height);
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height * 4;
    if (file.empty() || image.width <= 0 || image.height <= 0 || image.rgba.size() != pixels) return false;
    std::error_code ec;
    // If the folder cannot be made, the temporary file does not open and the test after close()
    // returns false.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<std::uint8_t> header(kMagic, kMagic + sizeof kMagic);
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    PutU32(header, static_cast<std::uint32_t>(key.size()));
    PutU32(header, 0);
    const std::uint64_t sum = Checksum(key, image.rgba.data(), pixels);
    header.resize(kHeader);
    std::memcpy(header.data() + 24, &sum, 8);
    // A name of its own per writer: two games starting at once each write whole files, and the
    // last rename wins with a complete picture either way.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path temp = file;
    temp += ".tmp." + std::to_string(getpid()) + "." + std::to_string(serial++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        out.write(key.data(), static_cast<std::streamsize>(key.size()));
        out.write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(pixels));
        // Closed before the test, so that an error while flushing the last bytes, such as a full
        // disk, is seen too.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            DebugLine("picture cache: cannot write " + temp.string());
            return false;
        }
    }
    // The temporary file sits in the same folder, so the rename replaces an older picture in one
    // step.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    Count(&Counts::stored);
    return true;
}

PictureCache::Counts PictureCache::counts() {
    const std::lock_guard lock(g_mutex);
    return g_counts;
}

void PictureCache::ResetCounts() {
    const std::lock_guard lock(g_mutex);
    g_counts = {};
}

}  // namespace swish
