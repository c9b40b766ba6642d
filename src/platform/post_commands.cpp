/*
 * Builds the ordered command list of a frame, along with the shader lookup and property sheets
 * that feed it. Effects find a shader, fill its cached sheet and record draws, each of which
 * copies the sheet's values at that moment. Temporaries are only numbers here, handed out by a
 * counter that restarts with clear(), so an id means nothing outside its own list.
 */
#include "platform/post_commands.h"

namespace cb {

std::string to_string(const TargetId& id) {
  switch (id.kind) {
    case TargetId::Kind::Source: return "source";
    case TargetId::Kind::Destination: return "destination";
    case TargetId::Kind::Temporary: return "temporary " + std::to_string(id.index);
    case TargetId::Kind::None: break;
  }
  return "none";
}

void NamedShaderLibrary::add(std::string name) {
  auto shader = std::make_unique<PostShader>();
  shader->name = name;
  // Adding a name again replaces its PostShader, which ends the life of pointers that find() gave
  // out before.
  shaders_[std::move(name)] = std::move(shader);
}

void NamedShaderLibrary::remove(std::string_view name) {
  if (auto it = shaders_.find(name); it != shaders_.end()) shaders_.erase(it);
}

void NamedShaderLibrary::break_shader(std::string name, std::string message) { broken_[std::move(name)] = std::move(message); }

const PostShader* NamedShaderLibrary::find(std::string_view name, std::string& why) {
  // The broken list is checked first, so a name that was both added and broken answers nullptr
  // with its message. Neither add() nor remove() lifts the mark. On success `why` is left as it
  // was.
  if (auto b = broken_.find(name); b != broken_.end()) {
    why = b->second;
    return nullptr;
  }
  auto it = shaders_.find(name);
  if (it == shaders_.end()) {
    why = "not found";
    return nullptr;
  }
  return it->second.get();
}

void PropertySheet::set_vector(std::string_view name, const glm::vec4& v) { values_.vectors[std::string(name)] = v; }
void PropertySheet::set_float(std::string_view name, float f) { values_.floats[std::string(name)] = f; }
void PropertySheet::set_texture(std::string_view name, TargetId target) { values_.textures[std::string(name)] = target; }

// Sheets are keyed by the shader's address and hold their values until overwritten, so a value set
// last frame is still there in this one.
PropertySheet& PropertySheetCache::get(const PostShader& shader) {
  auto& sheet = sheets_[&shader];
  if (!sheet) sheet = std::make_unique<PropertySheet>(shader);
  return *sheet;
}

namespace {
// Takes the written target before the read one, the reverse of the from, to order of the public
// calls.
PostCommand make(PostCommand::Op op, TargetId target, TargetId source = {}) {
  PostCommand c;
  c.op = op;
  c.target = target;
  c.source = source;
  return c;
}
}  // namespace

// Numbers are not reused after a release: take, release, take gives temporary 0 and then temporary
// 1.
TargetId PostCommandBuffer::get_temporary(int width, int height, bool depth, TargetFormat format) {
  PostCommand c = make(PostCommand::Op::GetTemporary, TargetId::temporary(next_temporary_++));
  c.width = width;
  c.height = height;
  c.depth = depth;
  c.format = format;
  commands_.push_back(std::move(c));
  return commands_.back().target;
}

void PostCommandBuffer::release_temporary(TargetId target) {
  commands_.push_back(make(PostCommand::Op::ReleaseTemporary, target));
}

void PostCommandBuffer::set_bilinear(TargetId target) { commands_.push_back(make(PostCommand::Op::SetBilinear, target)); }

void PostCommandBuffer::copy(TargetId from, TargetId to) { commands_.push_back(make(PostCommand::Op::Copy, to, from)); }

void PostCommandBuffer::draw_full_screen(TargetId from, TargetId to, const PropertySheet& sheet, int pass) {
  PostCommand c = make(PostCommand::Op::Draw, to, from);
  // The shader is kept by pointer, unlike the values, so it must outlive the list's playback.
  c.shader = &sheet.shader();
  c.pass = pass;
  c.values = sheet.values();
  commands_.push_back(std::move(c));
}

void PostCommandBuffer::plain_copy(TargetId from, TargetId to) {
  commands_.push_back(make(PostCommand::Op::PlainCopy, to, from));
}

void PostCommandBuffer::clear() {
  commands_.clear();
  next_temporary_ = 0;
}

// Taking, releasing or filtering a target does not count as writing it.
bool PostCommandBuffer::writes(TargetId target) const {
  for (const PostCommand& c : commands_)
    if ((c.op == PostCommand::Op::Copy || c.op == PostCommand::Op::Draw || c.op == PostCommand::Op::PlainCopy) &&
        c.target == target)
      return true;
  return false;
}

}  // namespace cb
