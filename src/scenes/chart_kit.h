#pragma once
// Bar charts made of the game's own widgets: a plot with its two axes, value labels on the y axis
// (0, half, top), a label under each bar and, where asked, the value over it, plus a line across
// the plot at chosen heights (the star thresholds). Bars are made up front, as many as the chart
// can show; filling the chart places, colours and shows the ones it needs.

#include "scenes/ui_kit.h"

#include <array>
#include <string>
#include <vector>

namespace cb {
class GameObject;
class Text;
}  // namespace cb

namespace cb::scenes {

struct BarChart {
  GameObject* frame = nullptr;  ///< the chart with its title
  GameObject* plot = nullptr;   ///< the area inside the axes
  std::vector<GameObject*> bars;
  std::vector<Text*> values;    ///< over each bar
  std::vector<Text*> labels;    ///< under each bar
  std::array<Text*, 3> y_labels{};  ///< bottom, middle, top
  std::vector<GameObject*> marks;   ///< lines across the plot
  std::vector<Text*> mark_labels;
  Text* empty = nullptr;        ///< shown instead of the bars when there is nothing to show
  Text* left_foot = nullptr;    ///< under the axis at its start, for charts without bar labels
  Text* right_foot = nullptr;   ///< and at its end
};

struct Bar {
  std::string label;  ///< under the bar; empty for none
  double value = 0.0;
  glm::vec4 colour{0.3f, 0.7f, 1.0f, 1.0f};
  bool show_value = false;
  bool known = true;  ///< false: a dash stands in the bar's place
};

/// A chart named `name` in `place` on `parent`, with room for `most` bars and `marks` lines
/// (labelled in the margin right of the plot); `value_size` is the font of the bars' values.
BarChart make_bar_chart(GameObject& parent, const std::string& name, const std::string& title, const UiPlace& place,
                        std::size_t most, std::size_t marks = 0, int value_size = 15);

/// Shows `bars` against an axis from 0 to `top` (its labels written by `axis_text`), the lines at
/// `mark_values` with `mark_texts`; with no bars, the chart says `empty_text` instead. With
/// `fixed_slots`, every bar the chart can hold has its place and the bars stand at the right end
/// (the latest last), so a few bars stay bars.
void fill_bar_chart(BarChart& chart, const std::vector<Bar>& bars, double top, std::string (*axis_text)(double),
                    const std::vector<double>& mark_values, const std::vector<std::string>& mark_texts,
                    const std::string& empty_text, bool fixed_slots = false);

/// A round top for an axis over `value` whose half is round too: 2, 4, 6, 8 or 10 times a power of ten.
double nice_top(double value);

}  // namespace cb::scenes
