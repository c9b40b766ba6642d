/*
 * Prints the running game's objects as an indented text tree, with names and texts quoted by the
 * script's own helpers. A dump first brings the focus up to date, then walks the active scene and
 * the persistent scene from their roots, recursing into active objects. The start-up variant
 * drives the engine frame by frame until a scene other than the loading scene is active, and then
 * takes the same path.
 */
#include "app/scene_dump.h"

#include "app/exit_signals.h"
#include "app/script.h"
#include "environment/game_scene.h"
#include "environment/weather_preset.h"
#include "platform/ui.h"
#include "platform/ui_navigation.h"
#include "scenes/loading_scene.h"

#include <ostream>
#include <sstream>

namespace cb::app {

namespace {

// Sums the direct children and, by recursion, what lies below them: an object with two children,
// one of which has three leaves, gives 2 + 3 + 0 = 5.
std::size_t descendants(const GameObject& o) {
  std::size_t n = o.child_count();
  for (const auto& c : o.children()) n += descendants(*c);
  return n;
}

// An object awaiting destruction is left out together with its subtree. For an inactive one the
// line ends after the count, so its components are not printed.
void dump_object(const GameObject& o, int depth, const GameObject* focused, std::ostream& out) {
  if (o.pending_destroy()) return;
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << quote_word(o.name());
  if (o.tag() != "Untagged") out << "  tag=" << quote_word(o.tag());
  if (!o.active_self()) {
    out << "  inactive";
    if (const std::size_t n = descendants(o)) out << "  (+" << n << " inside)";
    out << '\n';
    return;
  }
  if (const Button* b = o.get<Button>()) {
    out << "  button=" << quote_word(b->operation().empty() ? "(none)" : b->operation());
    if (!b->enabled())
      out << " (disabled)";
    else if (!b->interactable)
      out << " (not interactable)";
  }
  if (const Text* t = o.get<Text>()) out << "  text=" << quote_text(t->text);
  if (const InputField* f = o.get<InputField>()) out << "  input=" << quote_text(f->text);
  if (const Slider* s = o.get<Slider>())
    out << "  slider=" << s->value() << " (" << s->min_value << ".." << s->max_value << ")";
  if (const GameScene* g = o.get<GameScene>(); g && g->started())
    out << "  weather=" << weather::preset_name(g->RamndomRange);
  if (&o == focused) out << "  focused";
  out << '\n';
  for (const auto& c : o.children()) dump_object(*c, depth + 1, focused, out);
}

}  // namespace

void dump_scene(Engine& engine, std::ostream& out) {
  // The focus as the screens stand now (a headless run has no window that keeps it up to date).
  refresh_focus(engine, kReferenceSize);
  const GameObject* focused = engine.focus().focused();
  if (Scene* s = engine.active_scene()) {
    out << "scene " << quote_word(s->name()) << " (build index " << s->build_index() << ")\n";
    for (const auto& root : s->roots()) dump_object(*root, 0, focused, out);
  } else {
    out << "no scene is running\n";
  }
  if (!engine.persistent_scene().roots().empty()) {
    out << "kept across scene loads\n";
    for (const auto& root : engine.persistent_scene().roots()) dump_object(*root, 0, focused, out);
  }
}

// The limit is counted on the engine's unscaled time from the moment of the call; with the
// defaults, at 1/60 s a frame, 30 s is about 1800 frames. Quit requests are looked at before each
// frame.
int run_dump(Engine& engine, std::ostream& out, std::ostream& err, double fps, double limit) {
  const double until = engine.time().unscaled_time + limit;
  while (engine.time().unscaled_time < until) {
    if (engine.quit_requested() || exit_requested()) {
      err << "citybus: the game ended before there was a scene to dump\n";
      return 1;
    }
    engine.frame(1.0 / fps);
    const Scene* s = engine.active_scene();
    if (s && s->build_index() != scenes::kLoadingSceneIndex) {
      dump_scene(engine, out);
      return 0;
    }
  }
  std::ostringstream seconds;
  seconds << limit;
  err << "citybus: the start-up did not hand over to another scene within " << seconds.str() << " s\n";
  return 1;
}

}  // namespace cb::app
