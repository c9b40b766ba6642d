/*
 * Blends the effect settings of all live volumes and records the enabled effects as a chain of
 * draws. update() comes first each frame: it rebuilds each slot's settings from defaults, applies
 * volume overrides and decides which slots are on. render() then runs those slots, each reading
 * what the one before it wrote. Slots and their renderers persist between frames, until release()
 * drops the renderers.
 */
#include "platform/post_stack.h"

#include "platform/log.h"
#include "platform/object.h"

#include <algorithm>

namespace cb {

template <class T>
void PostParameter<T>::log(const std::string& line) {
  debug_log(line);
}
// The member is defined in this source file, so the types used elsewhere have to be instantiated
// here to link.
template class PostParameter<bool>;
template class PostParameter<int>;
template class PostParameter<float>;

void PostEffectSettings::take_overrides(PostEffectSettings& from) {
  const auto mine = parameters();
  const auto theirs = from.parameters();
  // Parameters are paired by position, which relies on both sides being the same settings type and
  // listing them in the same order.
  for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
    if (theirs[i]->overridden()) mine[i]->take(*theirs[i]);
}

PostEffectRegistry& PostEffectRegistry::instance() {
  static PostEffectRegistry registry;
  return registry;
}

const PostEffectEntry* PostEffectRegistry::find(std::string_view menu_name) const {
  for (const auto& e : entries_)
    if (e->menu_name == menu_name) return e.get();
  return nullptr;
}

const PostEffectEntry* PostEffectRegistry::find(std::type_index type) const {
  for (const auto& e : entries_)
    if (e->type == type) return e.get();
  return nullptr;
}

bool PostProcessVolume::live() const { return enabled() && object().active_in_hierarchy(); }

PostProcessLayer::~PostProcessLayer() { release(); }

// The settings type must be registered, since the entry is used without a check; update() looks it
// up before calling.
PostProcessLayer::Slot& PostProcessLayer::slot_for(const PostEffectSettings& s) {
  const std::type_index type(typeid(s));
  for (Slot& slot : slots_)
    if (slot.entry->type == type) return slot;
  const PostEffectEntry* entry = PostEffectRegistry::instance().find(type);
  slots_.push_back({entry, entry->make_settings(), nullptr, false});
  return slots_.back();
}

bool PostProcessLayer::update() {
  std::vector<const PostProcessVolume*> live;
  for (const PostProcessVolume* v : volumes)
    if (v && v->live()) live.push_back(v);
  // Lower priorities come first so that higher ones overwrite them: if priority 0 sets a value to
  // 0.2 and priority 5 to 0.8, the result is 0.8. Equal priorities keep their order in `volumes`,
  // and the later one wins.
  std::stable_sort(live.begin(), live.end(),
                   [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->priority < b->priority; });
  // Every effect a volume names gets a slot, blended afresh from its defaults each frame.
  for (const PostProcessVolume* v : volumes)
    if (v)
      for (const auto& e : v->effects())
        if (PostEffectRegistry::instance().find(std::type_index(typeid(*e)))) slot_for(*e);
  // Starting over from defaults stops the overrides of a volume that is no longer live from
  // lingering.
  for (Slot& slot : slots_) slot.settings = slot.entry->make_settings();
  for (const PostProcessVolume* v : live)
    for (const auto& e : v->effects())
      if (PostEffectRegistry::instance().find(std::type_index(typeid(*e)))) slot_for(*e).settings->take_overrides(*e);
  for (Slot& slot : slots_) slot.on = slot.settings->enabled.value();
  return any_on();
}

bool PostProcessLayer::any_on() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.on; });
}

void PostProcessLayer::render(PostCommandBuffer& command, PropertySheetCache& sheets, PostShaderLibrary& shaders,
                              int width, int height, TargetFormat format) {
  std::vector<Slot*> running;
  for (const PostEvent event : {PostEvent::BeforeStack, PostEvent::AfterStack}) {
    // Effects of one event run in the order their slots were created.
    for (Slot& slot : slots_)
      if (slot.on && slot.entry->event == event) running.push_back(&slot);
    // The built-in effects would run here, between the two points.
  }
  TargetId input = TargetId::source();
  for (std::size_t i = 0; i < running.size(); ++i) {
    Slot& slot = *running[i];
    const bool last = i + 1 == running.size();
    // Three effects go source, temporary 0, temporary 1, destination; a single one needs no
    // temporary. With none running, nothing is recorded and the destination is not written.
    const TargetId output = last ? TargetId::destination() : command.get_temporary(width, height, false, format);
    if (!slot.renderer) {
      slot.renderer = slot.entry->make_renderer();
      slot.renderer->bind(*slot.settings, shaders);
      slot.renderer->Init();
    }
    // Needed every frame because update() replaces the settings object, which would leave the
    // renderer bound to the old one.
    slot.renderer->bind(*slot.settings, shaders);
    PostRenderContext context;
    context.command = &command;
    context.source = input;
    context.destination = output;
    context.source_format = format;
    context.width = width;
    context.height = height;
    context.property_sheets = &sheets;
    // Only commands added after this point are checked, so earlier effects' writes do not count
    // for this one.
    const std::size_t before = command.commands().size();
    slot.renderer->Render(context);
    bool wrote = false;
    for (std::size_t c = before; c < command.commands().size(); ++c) {
      const PostCommand& cmd = command.commands()[c];
      if (cmd.target == output && cmd.op != PostCommand::Op::GetTemporary &&
          cmd.op != PostCommand::Op::ReleaseTemporary && cmd.op != PostCommand::Op::SetBilinear)
        wrote = true;
    }
    // An effect that wrote nothing to its output passes the picture through, otherwise the next
    // one would read an unwritten target.
    if (!wrote) command.plain_copy(input, output);
    // Released only after the effect and any fallback copy have read it; the camera's source is
    // not a temporary and is left alone.
    if (input.kind == TargetId::Kind::Temporary) command.release_temporary(input);
    input = output;
  }
}

// Slots stay in place, so a later render() makes new renderers and calls Init on them again.
void PostProcessLayer::release() {
  for (Slot& slot : slots_)
    if (slot.renderer) {
      slot.renderer->Release();
      slot.renderer.reset();
    }
}

}  // namespace cb
