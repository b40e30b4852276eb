#pragma once
// Reads of files the program is handed (scenes, templates, scripts, sounds,
// pictures, fonts): only regular files, and only up to a size cap, so that a
// FIFO, a directory or a device such as /dev/zero fails at once instead of
// blocking or eating memory.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Caps in bytes: text files (JSON) and binary assets (sounds, pictures, fonts).
inline constexpr std::size_t kTextFileCap = std::size_t{16} << 20;
inline constexpr std::size_t kBinaryFileCap = std::size_t{64} << 20;

// The whole content of `file`. Throws std::runtime_error naming `name` when the
// file cannot be opened, is not a regular file, or holds more than `cap` bytes.
std::string ReadRegularFile(const std::filesystem::path& file, const std::string& name,
                            std::size_t cap);

// Writes `content` to `file`, replacing it. Throws std::runtime_error naming
// the file when it cannot be opened, written or closed in full (a missing
// folder, a directory, an empty name, a full device such as /dev/full).
void WriteWholeFile(const std::filesystem::path& file, std::string_view content);

// Writes `content` beside `file` and renames it over `file` once it is on the
// disk, so that a crash at any point leaves either the old file or the new one,
// never a part. `beforeRename` runs between the two (tests stand a crash there);
// whatever it or the write throws leaves `file` as it was and removes the
// temporary file.
void ReplaceWholeFile(const std::filesystem::path& file, std::string_view content,
                      const std::function<void()>& beforeRename = {});

} // namespace engine
