#pragma once
// A picture written as a PNG file, whole or not at all.
#include <filesystem>
#include <span>
#include <string>

namespace lumora {

// Writes rgb (3 bytes a pixel, rows from the top) as a PNG at path. A regular file, or a new
// one, is written to a temporary file beside it (beside the file a link points to) that
// replaces it only once every write, the flush to disk and the close have succeeded: a full
// disk leaves the old file or none, never a truncated one. Anything else (a device such as
// /dev/stdout) is written in place. On failure the temporary file is removed, error says
// why, and false is returned.
bool WritePngFile(const std::filesystem::path& path, int width, int height, std::span<const unsigned char> rgb,
                  std::string& error);

}  // namespace lumora
