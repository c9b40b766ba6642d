/*
 * Builds bar charts out of panels and texts, then lays them out anew for each set of data.
 * make_bar_chart creates every widget a chart will ever use and fixes how many bars and lines it
 * can hold; fill_bar_chart creates nothing, it only moves, colours, shows or hides them. Bars,
 * values and labels are parallel lists, so one index means the same bar in all three. Positions
 * inside the plot are fractions of its size given as anchors, with pixel offsets for gaps and
 * margins, so a chart follows its frame when that is resized.
 */
#include "scenes/chart_kit.h"

#include "platform/object.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kFrame{0.09f, 0.11f, 0.16f, 0.96f};
constexpr glm::vec4 kAxis{0.78f, 0.80f, 0.86f, 0.9f};
constexpr glm::vec4 kMuted{0.78f, 0.80f, 0.86f, 1.0f};
constexpr glm::vec4 kMark{1.0f, 0.78f, 0.2f, 0.55f};
// Room around the plot inside the frame: the title above, the y labels left, the x labels below.
constexpr float kTitle = 44.0f;
constexpr float kLeft = 58.0f;
constexpr float kRight = 52.0f;   // with lines to label
constexpr float kPlainRight = 16.0f;
constexpr float kBelow = 34.0f;
constexpr float kAbove = 22.0f;  // over the top bar, for its value

// Spans a fraction of the parent on each axis. Where both ends are equal, as for an axis line or a
// label, the offsets alone give the size on that axis.
UiPlace span(float x0, float x1, float y0, float y1, glm::vec2 off_min = {}, glm::vec2 off_max = {}) {
  return UiPlace{{x0, y0}, {x1, y1}, off_min, off_max};
}

}  // namespace

BarChart make_bar_chart(GameObject& parent, const std::string& name, const std::string& title, const UiPlace& place,
                        std::size_t most, std::size_t marks, int value_size) {
  BarChart c;
  const float right = marks > 0 ? kRight : kPlainRight;
  c.frame = &ui_panel(parent, name, place, kFrame);
  with_look(*c.frame, LookKind::Card);
  ui_text(*c.frame, "Title", title, UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {16.0f, -kTitle}, {-16.0f, -8.0f}}, 22);
  // The plot starts 66 pixels below the frame's top (44 for the title, 22 for a full bar's value),
  // so that value doesn't run into the title.
  c.plot = &ui_panel(*c.frame, "Plot", UiPlace{{0.0f, 0.0f}, {1.0f, 1.0f}, {kLeft, kBelow}, {-right, -kTitle - kAbove}},
                     glm::vec4(0.0f));
  // The axes: a line up the left side and one along the foot.
  ui_panel(*c.plot, "AxisY", span(0.0f, 0.0f, 0.0f, 1.0f, {-2.0f, 0.0f}, {0.0f, 0.0f}), kAxis);
  ui_panel(*c.plot, "AxisX", span(0.0f, 1.0f, 0.0f, 0.0f, {-2.0f, -2.0f}, {0.0f, 0.0f}), kAxis);
  for (std::size_t i = 0; i < c.y_labels.size(); ++i) {
    // The three labels stand at 0, 0.5 and 1 of the plot's height, the same fractions
    // fill_bar_chart uses for their numbers.
    const float at = static_cast<float>(i) / 2.0f;
    Text& t = ui_text(*c.plot, "AxisValue" + std::to_string(i), "", span(0.0f, 0.0f, at, at, {-kLeft, -10.0f}, {-6.0f, 10.0f}), 15);
    t.color = kMuted;
    c.y_labels[i] = &t;
  }
  for (std::size_t i = 0; i < marks; ++i) {
    GameObject& line = ui_panel(*c.plot, "Mark" + std::to_string(i), span(0.0f, 1.0f, 0.5f, 0.5f, {0.0f, -1.0f}, {0.0f, 1.0f}), kMark, false);
    c.marks.push_back(&line);
    line.get<UiRect>()->backdrop = true;  // the bars stand in front of it
    Text& t = ui_text(line, "Label", "", span(1.0f, 1.0f, 0.5f, 0.5f, {4.0f, -10.0f}, {kRight - 2.0f, 10.0f}), 15);
    t.color = {1.0f, 0.78f, 0.2f, 1.0f};
    c.mark_labels.push_back(&t);
  }
  for (std::size_t i = 0; i < most; ++i) {
    const std::string n = std::to_string(i + 1);
    c.bars.push_back(&ui_panel(*c.plot, "Bar" + n, span(0.0f, 0.0f, 0.0f, 0.0f), glm::vec4(1.0f), false));
    Text& v = ui_text(*c.plot, "Value" + n, "", span(0.0f, 0.0f, 0.0f, 0.0f), value_size);
    v.object().set_active(false);
    c.values.push_back(&v);
    Text& l = ui_text(*c.plot, "Label" + n, "", span(0.0f, 0.0f, 0.0f, 0.0f), 15);
    l.color = kMuted;
    l.object().set_active(false);
    c.labels.push_back(&l);
  }
  c.empty = &ui_text(*c.plot, "Empty", "", span(0.0f, 1.0f, 0.5f, 0.5f, {8.0f, -16.0f}, {-8.0f, 16.0f}), 16);
  c.empty->color = kMuted;
  c.left_foot = &ui_text(*c.plot, "FootStart", "", span(0.0f, 0.5f, 0.0f, 0.0f, {0.0f, -kBelow + 4.0f}, {0.0f, -6.0f}), 15);
  c.right_foot = &ui_text(*c.plot, "FootEnd", "", span(0.5f, 1.0f, 0.0f, 0.0f, {0.0f, -kBelow + 4.0f}, {0.0f, -6.0f}), 15);
  c.left_foot->color = c.right_foot->color = kMuted;
  return c;
}

// Needs a chart from make_bar_chart, since the widget pointers are used unchecked. It can be
// called again at will: each call sets every bar and line anew. Bars beyond the chart's capacity
// are dropped from the end of the list.
void fill_bar_chart(BarChart& c, const std::vector<Bar>& bars, double top, std::string (*axis_text)(double),
                    const std::vector<double>& mark_values, const std::vector<std::string>& mark_texts,
                    const std::string& empty_text, bool fixed_slots) {
  const bool none = bars.empty();
  c.empty->object().set_active(none);
  c.empty->text = empty_text;
  // Heights are divided by top, so zero or less can't be used as it is.
  if (top <= 0.0) top = 1.0;
  // An empty chart keeps its axes but no numbers: there is nothing to measure yet.
  for (std::size_t i = 0; i < c.y_labels.size(); ++i)
    c.y_labels[i]->text = none ? "" : axis_text(top * static_cast<double>(i) / 2.0);
  for (std::size_t i = 0; i < c.marks.size(); ++i) {
    const bool show = !none && i < mark_values.size();
    c.marks[i]->set_active(show);
    if (!show) continue;
    const float at = static_cast<float>(std::clamp(mark_values[i] / top, 0.0, 1.0));
    UiRect& r = *c.marks[i]->get<UiRect>();
    r.anchor_min.y = r.anchor_max.y = at;
    c.mark_labels[i]->text = i < mark_texts.size() ? mark_texts[i] : "";
  }
  const std::size_t n = std::min(bars.size(), c.bars.size());
  const std::size_t places = fixed_slots ? c.bars.size() : n;
  const float slot = places > 0 ? 1.0f / static_cast<float>(places) : 1.0f;
  // With 30 fixed slots and 3 bars, slot is 1/30 and first is 27/30, so the bars fill the last
  // tenth of the plot. Without fixed slots, places equals n and first is 0.
  const float first = slot * static_cast<float>(places - n);
  for (std::size_t i = 0; i < c.bars.size(); ++i) {
    const bool show = i < n;
    c.bars[i]->set_active(show);
    // show must be tested first: past the last bar, bars[i] doesn't exist.
    c.labels[i]->object().set_active(show && !bars[i].label.empty());
    // An unknown bar shows its text even when values are off, because that text is the dash.
    c.values[i]->object().set_active(show && (bars[i].show_value || !bars[i].known));
    if (!show) continue;
    const Bar& b = bars[i];
    const float x0 = first + slot * static_cast<float>(i), x1 = x0 + slot;
    // A value above top stops at full height and a negative one lies flat.
    const float h = b.known ? static_cast<float>(std::clamp(b.value / top, 0.0, 1.0)) : 0.0f;
    UiRect& bar = *c.bars[i]->get<UiRect>();
    bar.anchor_min = {x0, 0.0f};
    bar.anchor_max = {x1, h};
    // 15 slots would allow 8 pixels and get 6; 30 slots get 4, so narrow bars aren't swallowed by
    // their gaps.
    const float gap = std::min(6.0f, 120.0f * slot);  // a few pixels between bars
    bar.offset_min = {gap / 2.0f, 0.0f};
    // A bar that is unknown, zero or negative has no height, so it gets a stub 2 pixels high to
    // stay visible.
    bar.offset_max = {-gap / 2.0f, b.known && b.value > 0.0 ? 0.0f : 2.0f};
    bar.color = b.known ? b.colour : glm::vec4(0.4f, 0.42f, 0.48f, 1.0f);
    UiRect& value = *c.values[i]->object().get<UiRect>();
    value.anchor_min = {x0, h};
    value.anchor_max = {x1, h};
    value.offset_min = {0.0f, 2.0f};
    value.offset_max = {0.0f, 20.0f};
    c.values[i]->text = b.known ? axis_text(b.value) : "-";
    UiRect& label = *c.labels[i]->object().get<UiRect>();
    label.anchor_min = {x0, 0.0f};
    label.anchor_max = {x1, 0.0f};
    label.offset_min = {0.0f, -kBelow + 4.0f};
    label.offset_max = {0.0f, -6.0f};
    c.labels[i]->text = b.label;
  }
}

// For 37 the power is 10: 20 is too low, 40 fits, and its half is 20. An exact power moves up as
// well: 100 gives 200.
double nice_top(double value) {
  if (value <= 0.0) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {2.0, 4.0, 6.0, 8.0, 10.0})
    if (value <= step * power) return step * power;
  // The power is chosen so that value lies below ten times it, so the loop normally returns first;
  // this covers a rounding slip in the logarithm.
  return 10.0 * power;
}

}  // namespace cb::scenes
