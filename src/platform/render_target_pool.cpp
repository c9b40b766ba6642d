/*
 * Hands out render targets made by the create callback, reusing a free one only when its whole
 * description matches. Acquire and release switch an entry between in use and free, and end_frame
 * ages the free ones until they are destroyed.
 */
#include "platform/render_target_pool.h"

#include <algorithm>

namespace cb {

RenderTargetPool::RenderTargetPool(Create create, Destroy destroy)
    : create_(std::move(create)), destroy_(std::move(destroy)) {}

RenderTargetPool::~RenderTargetPool() { clear(); }

unsigned RenderTargetPool::acquire(const TargetDesc& desc) {
  for (Entry& e : entries_)
    if (!e.in_use && e.desc == desc) {
      e.in_use = true;
      e.idle_frames = 0;
      return e.handle;
    }
  const unsigned handle = create_(desc);
  ++created_;
  entries_.push_back({handle, desc, true, 0});
  return handle;
}

bool RenderTargetPool::release(unsigned handle) {
  for (Entry& e : entries_)
    if (e.handle == handle && e.in_use) {
      e.in_use = false;
      return true;
    }
  return false;
}

void RenderTargetPool::end_frame() {
  auto idle = [this](Entry& e) {
    // A target in use returns before the increment, so only free ones age. With kIdleFrames at 3,
    // a released target survives three calls and the fourth destroys it.
    if (e.in_use || ++e.idle_frames <= kIdleFrames) return false;
    destroy_(e.handle);
    return true;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), idle), entries_.end());
}

void RenderTargetPool::clear() {
  // Targets still in use go too, so their handles must not be drawn with afterwards.
  for (const Entry& e : entries_) destroy_(e.handle);
  entries_.clear();
}

const TargetDesc* RenderTargetPool::desc_of(unsigned handle) const {
  for (const Entry& e : entries_)
    if (e.handle == handle) return &e.desc;
  return nullptr;
}

int RenderTargetPool::in_use() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.in_use; }));
}

}  // namespace cb
