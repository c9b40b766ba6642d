#pragma once
// Temporary render targets kept from frame to frame: a target given back is handed out again to
// the next request of the same size and format, so a steady effect allocates nothing after its
// first frame. Targets left unused for a few frames are destroyed (the window was resized, an
// effect was switched off).

#include "platform/post_commands.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace cb {

struct TargetDesc {
  int width = 0, height = 0;
  bool depth = false;
  TargetFormat format = TargetFormat::Rgba8;
  bool operator==(const TargetDesc&) const = default;
};

class RenderTargetPool {
 public:
  /// Makes a target and answers its handle (never 0); destroys one.
  using Create = std::function<unsigned(const TargetDesc&)>;
  using Destroy = std::function<void(unsigned)>;
  /// Frames a free target waits for a taker before it is destroyed.
  static constexpr int kIdleFrames = 3;

  RenderTargetPool(Create create, Destroy destroy);
  ~RenderTargetPool();
  RenderTargetPool(const RenderTargetPool&) = delete;
  RenderTargetPool& operator=(const RenderTargetPool&) = delete;

  /// A free target of `desc`, or a new one.
  unsigned acquire(const TargetDesc& desc);
  /// Gives a target back; false for a handle that is not out.
  bool release(unsigned handle);
  /// Destroys the free targets nobody took for kIdleFrames frames.
  void end_frame();
  /// Destroys every target (the GL context is going away).
  void clear();

  const TargetDesc* desc_of(unsigned handle) const;
  int created() const { return created_; }  ///< targets made since the pool began
  int in_use() const;
  std::size_t held() const { return entries_.size(); }

 private:
  struct Entry {
    unsigned handle;
    TargetDesc desc;
    bool in_use;
    int idle_frames;
  };
  Create create_;
  Destroy destroy_;
  std::vector<Entry> entries_;
  int created_ = 0;
};

}  // namespace cb
