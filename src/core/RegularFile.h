// Files the game reads or writes on the player's disk are opened as what they must be: plain
// files. Never through a symbolic link, never waiting on a FIFO put in a file's place, never
// writing over a device; a size read is bounded before anything is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace swish {

// The whole of the regular file at `path`, at most `maxBytes`; nothing (with `error`) when it is
// absent, a link, not a regular file, larger or unreadable.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* error = nullptr);
// Appends `text` to the regular file at `path`, creating it; false when the path is a link or not
// a regular file, or the write fails.
bool AppendRegularFile(const std::filesystem::path& path, const std::string& text);
// Replaces the file at `path` with `text` (created when absent); false when the path is a link or
// anything but a regular file, or the write fails.
bool WriteRegularFile(const std::filesystem::path& path, const std::string& text);
// False when something other than a regular file is at `path` (a link, a FIFO, a device, a
// folder): a place the game must not open as its own file. Nothing there is fine.
bool IsRegularFileOrAbsent(const std::filesystem::path& path);

}  // namespace swish
