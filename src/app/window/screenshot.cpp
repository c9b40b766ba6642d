/*
 * Moves four-channel pixel blocks between the OpenGL back buffer, memory and PNG files. What
 * read_back_buffer returns is already flipped and opaque, so it can go straight to write_png, and
 * read_png gives back the same layout for comparison.
 */
#include "app/window/screenshot.h"

#include "app/window/gl.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace cb::app {

Pixels read_back_buffer(int width, int height) {
  Pixels p(width, height);
  // A swap leaves the back buffer's contents undefined, so this has to run after drawing and
  // before the swap.
  gl::ReadBuffer(GL_BACK);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // OpenGL's rows start at the bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Stopping at half the height swaps each pair once; with 5 rows, 0 trades with 4, 1 with 3, and
  // row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = p.at(0, y);
    std::uint8_t* b = p.at(0, height - 1 - y);
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.at(x, y)[3] = 255;  // the window is opaque
  return p;
}

bool write_png(const std::filesystem::path& file, const Pixels& pixels, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    error = "nothing to write";
    return false;
  }
  // The directory error is not looked at: if creating it failed, the write below fails and reports
  // the path.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::optional<Pixels> read_png(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!data) return std::nullopt;
  Pixels p(w, h);
  std::memcpy(p.rgba.data(), data, p.rgba.size());
  stbi_image_free(data);
  return p;
}

}  // namespace cb::app
