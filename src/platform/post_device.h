#pragma once
// Playing a frame's effect commands on a device: temporaries come from a RenderTargetPool, and
// the device copies and draws. The front end's device is OpenGL; RecordingDevice keeps a list of
// what it was asked, for headless runs and tests.

#include "platform/post_commands.h"
#include "platform/render_target_pool.h"

#include <string>
#include <utility>
#include <vector>

namespace cb {

class PostDevice {
 public:
  virtual ~PostDevice() = default;
  virtual unsigned create_target(const TargetDesc& desc) = 0;
  virtual void destroy_target(unsigned target) = 0;
  virtual void set_bilinear(unsigned target) = 0;
  virtual void copy(unsigned from, unsigned to) = 0;
  /// `textures`: the sheet's texture values, resolved to targets.
  virtual void draw(unsigned from, unsigned to, const PostShader& shader, int pass, const SheetValues& values,
                    const std::vector<std::pair<std::string, unsigned>>& textures) = 0;
  virtual void plain_copy(unsigned from, unsigned to) = 0;
};

/// Plays command lists on a device with a pool that lives as long as it does.
class PostRunner {
 public:
  explicit PostRunner(PostDevice& device);
  /// Plays `commands` with the given source and destination targets. A temporary the list did
  /// not give back is returned to the pool at the end (with a log line: the effect leaks).
  void run(const PostCommandBuffer& commands, unsigned source, unsigned destination);
  /// Call once per frame after the last run.
  void end_frame() { pool_.end_frame(); }
  RenderTargetPool& pool() { return pool_; }

 private:
  PostDevice& device_;
  RenderTargetPool pool_;
};

/// A device that makes numbered targets and writes down every copy and draw.
class RecordingDevice : public PostDevice {
 public:
  struct Step {
    PostCommand::Op op;
    unsigned from = 0, to = 0;
    std::string shader;
    int pass = 0;
    SheetValues values;
  };
  unsigned create_target(const TargetDesc& desc) override;
  void destroy_target(unsigned target) override;
  void set_bilinear(unsigned target) override;
  void copy(unsigned from, unsigned to) override;
  void draw(unsigned from, unsigned to, const PostShader& shader, int pass, const SheetValues& values,
            const std::vector<std::pair<std::string, unsigned>>& textures) override;
  void plain_copy(unsigned from, unsigned to) override;

  std::vector<Step> steps;
  std::vector<unsigned> bilinear;
  int live_targets = 0;

 private:
  unsigned next_ = 100;
};

/// One draw or copy of a list with the sizes of what it reads and writes: the frame's plan.
struct PlanStep {
  PostCommand::Op op;
  std::string shader;  ///< draws only
  int pass = 0;
  TargetId from, to;
  glm::ivec2 from_size{0}, to_size{0};
  SheetValues values;
};
/// The list's copies and draws in order; source and destination have the screen size.
std::vector<PlanStep> plan_of(const PostCommandBuffer& commands, glm::ivec2 screen);

}  // namespace cb
