/*
 * Builds the settings card's display, graphics and controls pages and the tabs that switch between
 * them and an existing general page. Each page object carries a component that does the work: the
 * builder adds it first, lets the buttons' handlers call it by reference, and hands it pointers to
 * the texts it fills in. Those handlers stay valid only as long as the component does. The new
 * pages start hidden, so the general page keeps whatever state it came with until a tab is
 * pressed.
 */
#include "scenes/settings_pages.h"

#include "menu/controls_page.h"
#include "menu/display_page.h"
#include "menu/graphics_page.h"
#include "menu/player_settings.h"
#include "platform/control_bindings.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "scenes/chosen_when.h"
#include "scenes/ui_kit.h"
#include "state/saved_keys.h"

#include <memory>
#include <string>
#include <vector>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kCaption{0.78f, 0.80f, 0.86f, 1.0f};
// The page area, in 720p pixels in from the card's edges: the title band and the tabs above it,
// the CLOSE button below.
constexpr float kPageTop = 128.0f;
constexpr float kPageBottom = 92.0f;
constexpr float kPageSide = 24.0f;

// A box on the page, `y` pixels up from its bottom edge, `x` from its centre line.
UiPlace on_page(float x, float y, glm::vec2 size) { return box({0.5f, 0.0f}, size, {x, y}); }

Text& caption(GameObject& page, std::string name, std::string text, float x, float y, float width) {
  Text& t = ui_text(page, std::move(name), std::move(text), on_page(x, y, {width, 32.0f}), 20);
  t.color = kCaption;
  return t;
}

// A row "CAPTION   <  VALUE  >": the value between two outlined step buttons.
Text& stepper(GameObject& page, const std::string& name, const std::string& label, float y,
              std::function<void(int)> step) {
  // The caption spans -336 to -56, the buttons and value -4 to 332, measured from the page's
  // centre line. Each button keeps its own copy of `step` and calls it with -1 or 1.
  caption(page, name + "Caption", label, -196.0f, y, 280.0f);
  outline_button(ui_button(page, name + "Prev", "<", on_page(24.0f, y, {56.0f, 48.0f}), name + "Prev",
                           [step] { step(-1); }));
  Text& value = ui_text(page, name + "Value", "", on_page(164.0f, y, {208.0f, 40.0f}), 24);
  outline_button(ui_button(page, name + "Next", ">", on_page(304.0f, y, {56.0f, 48.0f}), name + "Next",
                           [step] { step(1); }));
  return value;
}

GameObject& build_display_page(GameObject& card) {
  GameObject& page = settings_page(card, "DisplayPage", false);
  auto& display = page.add<DisplayPage>();
  display.ModeValue = &stepper(page, "DisplayMode", "DISPLAY MODE", 272.0f, [&display](int s) { display.ModeStep(s); });
  // The sign is flipped for this row alone: ">" calls ResolutionStep(-1) and "<" calls
  // ResolutionStep(1).
  display.ResolutionValue =
      &stepper(page, "Resolution", "RESOLUTION", 208.0f, [&display](int s) { display.ResolutionStep(-s); });
  caption(page, "VsyncCaption", "VSYNC", -196.0f, 144.0f, 280.0f);
  // One toggle in place of a stepper. Its 336 px run from the left edge of the "<" buttons to the
  // right edge of the ">" buttons, so the column stays flush.
  Button& vsync = outline_button(ui_button(page, "Vsync", "ON", on_page(164.0f, 144.0f, {336.0f, 48.0f}), "Vsync",
                                           [&display] { display.Vsync(); }));
  // The button's own label doubles as the value text. Neither the lookup nor the result is
  // checked, so ui_button has to keep naming that child "Label".
  display.VsyncValue = vsync.object().find("Label")->get<Text>();
  display.ScaleValue =
      &stepper(page, "Scale", "INTERFACE SCALE", 80.0f, [&display](int s) { display.ScaleStep(s); });
  display.Note = &caption(page, "DisplayNote", "", 0.0f, 24.0f, 660.0f);
  display.Note->font_size = 16;
  return page;
}

GameObject& build_graphics_page(GameObject& card) {
  GameObject& page = settings_page(card, "GraphicsPage", false);
  auto& graphics = page.add<GraphicsPage>();
  caption(page, "PresetCaption", "GRAPHICS PRESET", 0.0f, 284.0f, 660.0f);
  // Buttons are 124 px wide at a pitch of 132, starting at -264, so five of them would be centred
  // on the page. `p` is captured by value because the handlers run long after the loop.
  for (int p = 0; p < kGraphicsPresetCount; ++p) {
    const std::string name = "Preset" + std::to_string(p);
    Button& b = outline_button(ui_button(page, name, std::string(preset_name(p)),
                                         on_page(-264.0f + 132.0f * static_cast<float>(p), 236.0f, {124.0f, 48.0f}),
                                         "SetPreset(" + std::to_string(p) + ")", [&graphics, p] { graphics.SetPreset(p); }));
    // The preset in force wears the mark, as the control scheme in force does.
    mark_chosen_when(b.object(), [&graphics, p] { return graphics.engine().store().GetInt(keys::GraphicsPreset) == p; });
  }
  // What the preset in force draws, as facts with captions.
  struct Fact {
    const char* name;
    const char* label;
    // A pointer to the page's member, so that one loop can both create each text and store it in
    // the right field.
    Text* GraphicsPage::*value;
  };
  const Fact facts[] = {{"GraphicsQuality", "QUALITY LEVEL", &GraphicsPage::QualityValue},
                        {"DrawDistance", "DRAW DISTANCE", &GraphicsPage::DistanceValue},
                        {"SceneDetail", "SCENE DETAIL", &GraphicsPage::DetailValue},
                        {"FallingWeather", "RAIN AND SNOW", &GraphicsPage::WeatherValue},
                        {"LensDrops", "RAIN ON THE SCREEN", &GraphicsPage::DropsValue}};
  // Rows go down in steps of 36 from 178, which puts the fifth at 34, just above the page's bottom
  // edge.
  float y = 178.0f;
  for (const Fact& f : facts) {
    caption(page, std::string(f.name) + "Caption", f.label, -150.0f, y, 300.0f);
    graphics.*f.value = &ui_text(page, std::string(f.name) + "Value", "", on_page(150.0f, y, {300.0f, 30.0f}), 20);
    y -= 36.0f;
  }
  return page;
}

GameObject& build_controls_page(GameObject& card) {
  GameObject& page = settings_page(card, "ControlsPage", false);
  auto& controls = page.add<ControlsPage>();
  // Two columns of rows: the action, its two keys and its gamepad button.
  constexpr int kPerColumn = (kControlRows + 1) / 2;
  constexpr float kColumnX[] = {-180.0f, 180.0f};
  const char* heads[] = {"ACTION", "KEY", "KEY", "PAD"};
  // Cell centres relative to the column's middle. With the widths below they fill a 352 px row
  // from -176 to 176 with gaps of 4 px. The headings and the rows' cells both use these arrays,
  // which keeps them aligned.
  const float head_x[] = {-117.0f, -17.0f, 61.0f, 139.0f};
  const float head_w[] = {118.0f, 74.0f, 74.0f, 74.0f};
  for (int c = 0; c < 2; ++c)
    for (int h = 0; h < 4; ++h) {
      Text& t = caption(page, "Head" + std::to_string(c) + std::to_string(h), heads[h], kColumnX[c] + head_x[h], 300.0f,
                        head_w[h]);
      t.font_size = 16;
    }
  for (int i = 0; i < kControlRows; ++i) {
    // kPerColumn is rounded up, so the division gives only 0 or 1 and an odd row goes to the first
    // column: 11 rows would split into 6 and 5.
    const float x0 = kColumnX[i / kPerColumn];
    const float y = 262.0f - 44.0f * static_cast<float>(i % kPerColumn);
    const std::string row_name = "Bind" + std::to_string(i);
    GameObject& row = ui_panel(page, row_name, on_page(x0, y, {352.0f, 40.0f}), glm::vec4(0.0f));
    ControlsPage::Row r;
    r.row = &row;
    r.action = &ui_text(row, row_name + "Action", "", box({0.5f, 0.5f}, {head_w[0], 36.0f}, {head_x[0], 0.0f}), 16);
    // Slot `s` uses cell s + 1, as cell 0 is the action. More than three slots would read past the
    // end of the arrays.
    for (int s = 0; s < kBindingSlots; ++s) {
      const std::string name = row_name + "Slot" + std::to_string(s);
      // Filled while it waits for its key or button (the page switches the look).
      Button& b = accent_button(ui_button(row, name, "-", box({0.5f, 0.5f}, {head_w[s + 1], 36.0f}, {head_x[s + 1], 0.0f}),
                                           "Pick(" + std::to_string(i) + "," + std::to_string(s) + ")",
                                           [&controls, i, s] { controls.Pick(i, s); }));
      Text* label = b.object().find("Label")->get<Text>();
      label->font_size = 16;
      label->shorten = true;  // a long key name ("Keypad Enter") ends in an ellipsis
      r.slot_text[s] = label;
      r.slot_look[s] = b.object().get<UiLook>();
    }
    // Pushed only once filled in, and in order, so a row's index in `Rows` is the number its
    // buttons pass to Pick.
    controls.Rows.push_back(r);
  }
  controls.Reset = &outline_button(ui_button(page, "ResetBindings", "RESET TO DEFAULTS", on_page(-236.0f, 24.0f, {240.0f, 44.0f}),
                                             "ResetToDefaults", [&controls] { controls.ResetToDefaults(); }))
                        .object();
  controls.Message = &ui_text(page, "BindingsMessage", "", on_page(124.0f, 24.0f, {460.0f, 40.0f}), 16);
  return page;
}

}  // namespace

// The page is stretched to the card's edges less the insets, so it follows the card's size. The
// transparent colour leaves the card's own background showing.
GameObject& settings_page(GameObject& card, const char* name, bool active) {
  return ui_panel(card, name, UiPlace{{0.0f, 0.0f}, {1.0f, 1.0f}, {kPageSide, kPageBottom}, {-kPageSide, -kPageTop}},
                  glm::vec4(0.0f), active);
}

// `general` must outlive the tabs, which keep its address.
void add_settings_pages(GameObject& card, GameObject& general) {
  // Shared ownership, because the tabs' handlers use the list after this function has returned.
  auto pages = std::make_shared<std::vector<GameObject*>>();
  pages->push_back(&general);
  pages->push_back(&build_display_page(card));
  pages->push_back(&build_graphics_page(card));
  pages->push_back(&build_controls_page(card));
  const char* labels[] = {"GENERAL", "DISPLAY", "GRAPHICS", "CONTROLS"};
  // The labels and the page list must stay in the same order. The tabs are 160 px wide at a pitch
  // of 170, centred at -255, -85, 85 and 255.
  for (int i = 0; i < 4; ++i) {
    GameObject* page = (*pages)[static_cast<std::size_t>(i)];
    Button& tab = tab_step(outline_button(ui_button(card, "SettingsTab" + std::to_string(i), labels[i],
                                           box({0.5f, 1.0f}, {160.0f, 40.0f}, {-255.0f + 170.0f * static_cast<float>(i), -100.0f}),
                                           "SettingsTab(" + std::to_string(i) + ")", [pages, page] {
                                             // One pass shows the chosen page and hides the rest,
                                             // so pressing the tab of the open page changes
                                             // nothing.
                                             for (GameObject* p : *pages) p->set_active(p == page);
                                           })));
    // The mark follows the page's actual state, not the last press, so it is also right before any
    // tab has been used.
    mark_chosen_when(tab.object(), [page] { return page->active_self(); });
  }
}

}  // namespace cb::scenes
