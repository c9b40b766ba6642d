#pragma once
// Broad phase of physics-lite: which collider pairs may overlap, cheaply.
//
// Only pairs with at least one collider that belongs to a rigid body matter, so the two kinds are
// kept apart: static colliders (no body) sit in a uniform grid over x/z that each body's collider
// queries; body colliders are swept against each other along x in a persistent list that stays
// nearly sorted from step to step (insertion sort). Static-static pairs are never formed.
// Ids are the physics world's collider slots; the structures only hold boxes, no colliders.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace cb::physics_detail {

/// World-space axis-aligned box.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

/// True when the boxes overlap (touching counts).
inline bool overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x &&  //
         a.min.y <= b.max.y && b.min.y <= a.max.y &&  //
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

/// `a` grown by `margin` on every side; grow once when testing one box against many.
inline Aabb grown(const Aabb& a, float margin) { return Aabb{a.min - margin, a.max + margin}; }

/// True when the boxes overlap once `a` is grown by `margin` on every side.
inline bool overlaps(const Aabb& a, const Aabb& b, float margin) { return overlaps(grown(a, margin), b); }

/// Uniform grid of static boxes over x and z (a city is flat; y is left to the exact test).
/// Boxes spanning many cells go to an "oversize" list that every query visits instead.
class StaticGrid {
 public:
  explicit StaticGrid(float cell_size = 16.0f, int max_cells_per_box = 64);

  /// Inserts `id` or moves it to `box`; touches the cells only when its cell range changed.
  void set(std::uint32_t id, const Aabb& box);
  void erase(std::uint32_t id);
  /// Forgets every id, keeping the storage for the next fill.
  void clear();
  bool contains(std::uint32_t id) const { return id < entries_.size() && entries_[id].present; }
  std::size_t size() const { return count_; }

  /// Calls fn(id) once for every stored id whose cells meet `box` (the caller tests the boxes).
  template <class Fn>
  void query(const Aabb& box, Fn&& fn);

 private:
  struct Range {
    std::int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const Range&) const = default;
    std::int64_t cells() const { return std::int64_t(x1 - x0 + 1) * std::int64_t(z1 - z0 + 1); }
  };

 public:
  /// One asker's last answer. A box that moves a little from step to step stays in the same cells,
  /// and while neither its cells nor the grid change the answer is the same ids in the same order.
  class Answer {
    friend class StaticGrid;
    Range range_;
    std::uint64_t grid_version_ = 0;  // 0: nothing kept
    std::vector<std::uint32_t> ids_;
  };
  /// As query, keeping the answer in `kept` and reusing it when it still holds.
  template <class Fn>
  void query(const Aabb& box, Answer& kept, Fn&& fn);

 private:
  struct Entry {
    Range range;
    bool present = false;
    bool oversize = false;
    std::uint32_t stamp = 0;  // last query that reported it, so a query reports an id once
  };
  Range range_of(const Aabb& box, bool& finite) const;
  /// Bucket index of a cell, or kNone.
  std::uint32_t find_cell(std::int32_t x, std::int32_t z) const;
  std::uint32_t cell(std::int32_t x, std::int32_t z);  // finds or adds
  void grow_table();
  void link(std::uint32_t id);
  void unlink(std::uint32_t id);
  bool visit(std::uint32_t id);  // true the first time in the current query
  std::uint32_t next_stamp();

  static constexpr std::uint32_t kNone = ~0u;
  float inv_cell_;
  std::int64_t max_cells_;
  std::size_t count_ = 0;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> oversize_;
  // Open-addressed cell table: key = packed (x, z), value = bucket index + 1 (0: empty slot).
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t used_ = 0;
  std::vector<std::vector<std::uint32_t>> buckets_;
  std::uint32_t stamp_ = 0;
  std::uint64_t version_ = 1;  // changes whenever a bucket or the oversize list does
};

/// Sort-and-sweep on x over the colliders of rigid bodies.
class SweepList {
 public:
  void insert(std::uint32_t id);
  void erase(std::uint32_t id);
  std::size_t size() const { return ids_.size(); }

  /// Re-sorts by box_of(id).min.x (insertion sort: the order barely changes between steps), then
  /// calls fn(a, b) for every pair not skipped whose boxes overlap within `margin`.
  template <class BoxOf, class Skip, class Fn>
  void pairs(BoxOf&& box_of, Skip&& skip, float margin, Fn&& fn);

 private:
  std::vector<std::uint32_t> ids_;
  std::vector<float> keys_;  // min.x per position in ids_, refreshed each sweep
};

// --- templates ---

template <class Fn>
void StaticGrid::query(const Aabb& box, Fn&& fn) {
  next_stamp();
  bool finite = true;
  const Range r = range_of(box, finite);
  if (!finite || r.cells() > max_cells_ * 4) {  // a huge query: every stored id
    for (std::uint32_t id = 0; id < entries_.size(); ++id)
      if (entries_[id].present) fn(id);
    return;
  }
  for (std::int32_t x = r.x0; x <= r.x1; ++x) {
    for (std::int32_t z = r.z0; z <= r.z1; ++z) {
      const std::uint32_t b = find_cell(x, z);
      if (b == kNone) continue;
      // fn may not change the grid, so the bucket stays put while we walk it.
      for (std::uint32_t id : buckets_[b])
        if (visit(id)) fn(id);
    }
  }
  for (std::uint32_t id : oversize_)
    if (visit(id)) fn(id);
}

template <class Fn>
void StaticGrid::query(const Aabb& box, Answer& kept, Fn&& fn) {
  bool finite = true;
  const Range r = range_of(box, finite);
  if (!finite || r.cells() > max_cells_ * 4) {  // a huge query walks every id: not worth keeping
    kept.grid_version_ = 0;
    query(box, fn);
    return;
  }
  if (kept.grid_version_ != version_ || !(kept.range_ == r)) {
    kept.ids_.clear();
    next_stamp();
    for (std::int32_t x = r.x0; x <= r.x1; ++x) {
      for (std::int32_t z = r.z0; z <= r.z1; ++z) {
        const std::uint32_t b = find_cell(x, z);
        if (b == kNone) continue;
        for (std::uint32_t id : buckets_[b])
          if (visit(id)) kept.ids_.push_back(id);
      }
    }
    for (std::uint32_t id : oversize_)
      if (visit(id)) kept.ids_.push_back(id);
    kept.range_ = r;
    kept.grid_version_ = version_;
  }
  for (std::uint32_t id : kept.ids_) fn(id);
}

template <class BoxOf, class Skip, class Fn>
void SweepList::pairs(BoxOf&& box_of, Skip&& skip, float margin, Fn&& fn) {
  const std::size_t n = ids_.size();
  keys_.resize(n);
  for (std::size_t i = 0; i < n; ++i) keys_[i] = box_of(ids_[i]).min.x;
  for (std::size_t i = 1; i < n; ++i) {
    const float k = keys_[i];
    const std::uint32_t id = ids_[i];
    std::size_t j = i;
    for (; j > 0 && keys_[j - 1] > k; --j) {
      keys_[j] = keys_[j - 1];
      ids_[j] = ids_[j - 1];
    }
    keys_[j] = k;
    ids_[j] = id;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (skip(ids_[i])) continue;
    const Aabb a = grown(box_of(ids_[i]), margin);
    for (std::size_t j = i + 1; j < n && keys_[j] <= a.max.x; ++j) {
      if (skip(ids_[j])) continue;
      if (overlaps(a, box_of(ids_[j]))) fn(ids_[i], ids_[j]);
    }
  }
}

}  // namespace cb::physics_detail
