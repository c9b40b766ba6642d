// Draws the game's icon, a city bus on a rounded sky-blue tile, as a square PNG of any size.
// The build runs it for every size the desktop entry's icon theme folder takes.
//
//   citybus_make_icon SIZE FILE.png

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Colour {
  float r, g, b;
};

// Signed distance (in icon units, 0..1 across) to a rounded box centred at (cx, cy).
float rounded_box(float x, float y, float cx, float cy, float half_w, float half_h, float radius) {
  const float qx = std::abs(x - cx) - half_w + radius;
  const float qy = std::abs(y - cy) - half_h + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

struct Shape {
  float (*distance)(float, float, const std::array<float, 5>&);
  std::array<float, 5> p;
  Colour colour;
};

float box_shape(float x, float y, const std::array<float, 5>& p) {
  return rounded_box(x, y, p[0], p[1], p[2], p[3], p[4]);
}
float circle_shape(float x, float y, const std::array<float, 5>& p) { return circle(x, y, p[0], p[1], p[2]); }

// The picture, back to front: tile, road, bus body, window band, windows, door, wheels, hubs.
std::vector<Shape> picture() {
  const Colour sky{0.36f, 0.66f, 0.93f}, road{0.25f, 0.27f, 0.30f}, body{0.98f, 0.76f, 0.16f},
      stripe{0.90f, 0.35f, 0.18f}, glass{0.17f, 0.30f, 0.42f}, tyre{0.12f, 0.12f, 0.13f},
      hub{0.80f, 0.82f, 0.85f}, light{1.0f, 0.97f, 0.80f};
  std::vector<Shape> s;
  s.push_back({box_shape, {0.5f, 0.5f, 0.48f, 0.48f, 0.16f}, sky});
  s.push_back({box_shape, {0.5f, 0.80f, 0.48f, 0.07f, 0.0f}, road});
  s.push_back({box_shape, {0.5f, 0.53f, 0.40f, 0.20f, 0.06f}, body});
  s.push_back({box_shape, {0.5f, 0.62f, 0.40f, 0.03f, 0.0f}, stripe});
  s.push_back({box_shape, {0.40f, 0.44f, 0.25f, 0.075f, 0.02f}, glass});
  for (float cx : {0.25f, 0.39f, 0.53f}) s.push_back({box_shape, {cx, 0.44f, 0.055f, 0.06f, 0.015f}, light});
  s.push_back({box_shape, {0.72f, 0.50f, 0.05f, 0.13f, 0.015f}, glass});
  s.push_back({box_shape, {0.86f, 0.43f, 0.025f, 0.085f, 0.015f}, glass});
  s.push_back({box_shape, {0.87f, 0.64f, 0.02f, 0.02f, 0.01f}, light});
  for (float cx : {0.27f, 0.73f}) {
    s.push_back({circle_shape, {cx, 0.74f, 0.085f, 0, 0}, tyre});
    s.push_back({circle_shape, {cx, 0.74f, 0.035f, 0, 0}, hub});
  }
  return s;
}

// Pixels covered by the tile, composited front over back with a one-pixel soft edge.
std::vector<std::uint8_t> draw(int size) {
  const std::vector<Shape> shapes = picture();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  const float pixel = 1.0f / static_cast<float>(size);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const float x = (static_cast<float>(px) + 0.5f) * pixel;
      const float y = (static_cast<float>(py) + 0.5f) * pixel;
      float r = 0, g = 0, b = 0, a = 0;
      for (const Shape& shape : shapes) {
        const float d = shape.distance(x, y, shape.p);
        const float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
        r = shape.colour.r * cover + r * (1 - cover);
        g = shape.colour.g * cover + g * (1 - cover);
        b = shape.colour.b * cover + b * (1 - cover);
        a = cover + a * (1 - cover);
      }
      // Colours above are premultiplied by coverage; the PNG stores straight alpha.
      const std::size_t i = (static_cast<std::size_t>(py) * size + px) * 4;
      auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      rgba[i + 0] = byte(a > 0 ? r / a : 0);
      rgba[i + 1] = byte(a > 0 ? g / a : 0);
      rgba[i + 2] = byte(a > 0 ? b / a : 0);
      rgba[i + 3] = byte(a);
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: citybus_make_icon SIZE FILE.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 8 || size > 1024) {
    std::fprintf(stderr, "citybus_make_icon: SIZE must be 8 to 1024, got '%s'\n", argv[1]);
    return 2;
  }
  const std::vector<std::uint8_t> rgba = draw(size);
  if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
    std::fprintf(stderr, "citybus_make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
