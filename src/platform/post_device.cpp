/*
 * Turns a recorded command list into device calls, or into a readable plan with sizes. PostRunner
 * walks the list once in order, mapping each temporary's number to a handle from its pool, and
 * hands the handles on to the device. Handle 0 stands for no target throughout, and steps that
 * need such a target are skipped. RecordingDevice stores the calls it gets, while plan_of() works
 * from the list alone, with no device or pool.
 */
#include "platform/post_device.h"

#include "platform/log.h"

#include <map>

namespace cb {

// The pool's callbacks capture `this`, so the runner has to stay at the same address while its
// pool is in use.
PostRunner::PostRunner(PostDevice& device)
    : device_(device),
      pool_([this](const TargetDesc& d) { return device_.create_target(d); },
            [this](unsigned t) { device_.destroy_target(t); }) {}

void PostRunner::run(const PostCommandBuffer& commands, unsigned source, unsigned destination) {
  std::map<int, unsigned> temporaries;
  // Gives 0 for an invalid id, and for a temporary that was not taken yet or is already released.
  auto resolve = [&](TargetId id) -> unsigned {
    switch (id.kind) {
      case TargetId::Kind::Source: return source;
      case TargetId::Kind::Destination: return destination;
      case TargetId::Kind::Temporary: {
        auto it = temporaries.find(id.index);
        return it == temporaries.end() ? 0u : it->second;
      }
      case TargetId::Kind::None: break;
    }
    return 0u;
  };
  for (const PostCommand& c : commands.commands()) {
    using Op = PostCommand::Op;
    switch (c.op) {
      case Op::GetTemporary:
        temporaries[c.target.index] = pool_.acquire({c.width, c.height, c.depth, c.format});
        break;
      case Op::ReleaseTemporary:
        // Forgetting the number along with the release makes a second release do nothing, and
        // keeps later commands from reaching a handle the pool may give to someone else.
        if (auto it = temporaries.find(c.target.index); it != temporaries.end()) {
          pool_.release(it->second);
          temporaries.erase(it);
        }
        break;
      case Op::SetBilinear:
        if (unsigned t = resolve(c.target)) device_.set_bilinear(t);
        break;
      case Op::Copy:
      case Op::PlainCopy: {
        const unsigned from = resolve(c.source), to = resolve(c.target);
        if (!from || !to) break;
        if (c.op == Op::Copy)
          device_.copy(from, to);
        else
          device_.plain_copy(from, to);
        break;
      }
      case Op::Draw: {
        const unsigned from = resolve(c.source), to = resolve(c.target);
        if (!from || !to || !c.shader) break;
        std::vector<std::pair<std::string, unsigned>> textures;
        // A texture whose target does not resolve is left out of this list, though its id is still
        // present in c.values.
        for (const auto& [name, id] : c.values.textures)
          if (unsigned t = resolve(id)) textures.emplace_back(name, t);
        device_.draw(from, to, *c.shader, c.pass, c.values, textures);
        break;
      }
    }
  }
  if (!temporaries.empty()) {
    debug_log("Screen effects: " + std::to_string(temporaries.size()) + " temporary target(s) not given back");
    // Without this the pool would go on counting these handles as taken after the map that knows
    // them is gone.
    for (const auto& [index, handle] : temporaries) pool_.release(handle);
  }
}

// Handles start at 100, clear of the 0 that PostRunner reads as no target, and a destroyed one is
// not handed out again.
unsigned RecordingDevice::create_target(const TargetDesc&) {
  ++live_targets;
  return next_++;
}

void RecordingDevice::destroy_target(unsigned) { --live_targets; }

void RecordingDevice::set_bilinear(unsigned target) { bilinear.push_back(target); }

void RecordingDevice::copy(unsigned from, unsigned to) { steps.push_back({PostCommand::Op::Copy, from, to, {}, 0, {}}); }

// The resolved texture handles are not recorded; a step shows its textures only as the ids inside
// `values`.
void RecordingDevice::draw(unsigned from, unsigned to, const PostShader& shader, int pass, const SheetValues& values,
                           const std::vector<std::pair<std::string, unsigned>>&) {
  steps.push_back({PostCommand::Op::Draw, from, to, shader.name, pass, values});
}

void RecordingDevice::plain_copy(unsigned from, unsigned to) {
  steps.push_back({PostCommand::Op::PlainCopy, from, to, {}, 0, {}});
}

// With a 1920x1080 screen and a 960x540 temporary, a copy from source to that temporary is listed
// as 1920x1080 to 960x540. A temporary the list has not taken by then has size 0x0.
std::vector<PlanStep> plan_of(const PostCommandBuffer& commands, glm::ivec2 screen) {
  std::map<int, glm::ivec2> sizes;
  auto size_of = [&](TargetId id) {
    if (id.kind == TargetId::Kind::Temporary) {
      auto it = sizes.find(id.index);
      return it == sizes.end() ? glm::ivec2(0) : it->second;
    }
    return id.valid() ? screen : glm::ivec2(0);
  };
  std::vector<PlanStep> plan;
  for (const PostCommand& c : commands.commands()) {
    // Sizes are noted before the filter below, which drops GetTemporary itself from the plan.
    if (c.op == PostCommand::Op::GetTemporary) sizes[c.target.index] = {c.width, c.height};
    if (c.op != PostCommand::Op::Copy && c.op != PostCommand::Op::Draw && c.op != PostCommand::Op::PlainCopy) continue;
    PlanStep s{c.op, c.shader ? c.shader->name : std::string(), c.pass, c.source, c.target,
               size_of(c.source), size_of(c.target), c.values};
    plan.push_back(std::move(s));
  }
  return plan;
}

}  // namespace cb
