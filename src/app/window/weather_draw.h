#pragma once
// Rain and snow falling around a camera: streaks and flakes in a box that moves with the eye,
// anchored in the world (the bus drives through them), drawn after the scene's meshes with the
// depth test on, so walls and the bus hide what falls behind them. Every drop and flake is worked
// out in the vertex program from its index and the time: no buffer is uploaded per frame.

#include <glm/glm.hpp>

#include <string>

namespace cb::app {

class WeatherDraw {
 public:
  WeatherDraw() = default;
  ~WeatherDraw();
  WeatherDraw(const WeatherDraw&) = delete;
  WeatherDraw& operator=(const WeatherDraw&) = delete;

  /// Compiles the two programs; false with the driver's message on failure.
  bool init(std::string& error);

  struct View {
    glm::mat4 view_proj;  ///< of positions relative to the eye
    glm::vec3 eye;
    float time = 0.0f;
    float pixels_per_radian = 600.0f;
    glm::vec3 light{1.0f};  ///< the light's colour, to shade what falls
    float share = 1.0f;     ///< how much of the rain or snow is drawn (the graphics detail)
  };
  /// Rain streaks; with the view's viewport and depth buffer bound.
  void rain(const View& view);
  /// Snow flakes.
  void snow(const View& view);
  /// Draw calls made so far.
  int draw_calls() const { return draw_calls_; }

 private:
  void common(unsigned program, const View& view);
  unsigned rain_program_ = 0, snow_program_ = 0, vao_ = 0;
  int draw_calls_ = 0;
};

}  // namespace cb::app
