/*
 * Files static boxes under the x/z cells they cover, in a hash table of buckets, and keeps the id
 * list that the body sweep sorts. set() turns a box into a cell range and relinks the id only when
 * its placement changes. link() and unlink() walk the range stored in the entry, so that range
 * must not change between them. Both raise version_, as clear() does, which makes kept query
 * answers stale.
 */
#include "platform/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace cb::physics_detail {

namespace {
constexpr float kMaxCellIndex = 1.0e8f;  // keeps far-away or huge boxes inside int32

// The casts through uint32 stop a negative z from sign-extending over the x half: pack(0, -1) is
// 0x00000000FFFFFFFF.
std::uint64_t pack(std::int32_t x, std::int32_t z) {
  return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z);
}

std::size_t hash(std::uint64_t key) { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20); }
}  // namespace

StaticGrid::StaticGrid(float cell_size, int max_cells_per_box)
    : inv_cell_(1.0f / cell_size), max_cells_(max_cells_per_box) {
  keys_.assign(64, 0);
  values_.assign(64, 0);
}

StaticGrid::Range StaticGrid::range_of(const Aabb& box, bool& finite) const {
  finite = std::isfinite(box.min.x) && std::isfinite(box.max.x) && std::isfinite(box.min.z) &&
           std::isfinite(box.max.z);
  if (!finite) return {};
  auto index = [this](float v) {
    const float x = v * inv_cell_;
    // Truncation rounds toward zero, so negatives need the step down: with 16-unit cells, -20
    // gives -1.25, truncates to -1 and becomes -2, while -16 stays at -1. Values out of range,
    // including an overflow to infinity, go to the clamp below.
    if (x > -kMaxCellIndex && x < kMaxCellIndex) {  // floor by truncation: no library call
      const auto i = static_cast<std::int32_t>(x);
      return static_cast<float>(i) > x ? i - 1 : i;
    }
    return static_cast<std::int32_t>(std::clamp(std::floor(x), -kMaxCellIndex, kMaxCellIndex));
  };
  return Range{index(box.min.x), index(box.min.z), index(box.max.x), index(box.max.z)};
}

std::uint32_t StaticGrid::find_cell(std::int32_t x, std::int32_t z) const {
  const std::uint64_t key = pack(x, z);
  const std::size_t mask = keys_.size() - 1;
  // Linear probing ends because cell() keeps at least half the slots empty. The mask needs a
  // power-of-two size, which 64 and doubling preserve.
  for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
    if (values_[i] == 0) return kNone;
    if (keys_[i] == key) return values_[i] - 1;
  }
}

std::uint32_t StaticGrid::cell(std::int32_t x, std::int32_t z) {
  if (const std::uint32_t b = find_cell(x, z); b != kNone) return b;
  // Growing must come before the mask and slot are computed, as it moves every key. With 64 slots,
  // the 33rd cell triggers it (66 > 64).
  if ((used_ + 1) * 2 > keys_.size()) grow_table();
  const std::uint64_t key = pack(x, z);
  const std::size_t mask = keys_.size() - 1;
  std::size_t i = hash(key) & mask;
  while (values_[i] != 0) i = (i + 1) & mask;
  buckets_.emplace_back();
  keys_[i] = key;
  values_[i] = static_cast<std::uint32_t>(buckets_.size());
  ++used_;
  return values_[i] - 1;
}

void StaticGrid::grow_table() {
  std::vector<std::uint64_t> old_keys(keys_.size() * 2, 0);
  std::vector<std::uint32_t> old_values(values_.size() * 2, 0);
  // After the swaps the members are the zeroed, doubled arrays and the locals hold the old
  // contents. Bucket indices carry over unchanged.
  old_keys.swap(keys_);
  old_values.swap(values_);
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t j = 0; j < old_keys.size(); ++j) {
    if (old_values[j] == 0) continue;
    std::size_t i = hash(old_keys[j]) & mask;
    while (values_[i] != 0) i = (i + 1) & mask;
    keys_[i] = old_keys[j];
    values_[i] = old_values[j];
  }
}

void StaticGrid::link(std::uint32_t id) {
  ++version_;
  Entry& e = entries_[id];
  if (e.oversize) {
    oversize_.push_back(id);
    return;
  }
  for (std::int32_t x = e.range.x0; x <= e.range.x1; ++x)
    for (std::int32_t z = e.range.z0; z <= e.range.z1; ++z) buckets_[cell(x, z)].push_back(id);
}

void StaticGrid::unlink(std::uint32_t id) {
  ++version_;
  const Entry& e = entries_[id];
  auto drop = [id](std::vector<std::uint32_t>& list) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (e.oversize) {
    drop(oversize_);
    return;
  }
  for (std::int32_t x = e.range.x0; x <= e.range.x1; ++x)
    for (std::int32_t z = e.range.z0; z <= e.range.z1; ++z)
      if (const std::uint32_t b = find_cell(x, z); b != kNone) drop(buckets_[b]);
}

void StaticGrid::set(std::uint32_t id, const Aabb& box) {
  if (id >= entries_.size()) entries_.resize(id + 1);
  bool finite = true;
  const Range r = range_of(box, finite);
  // With the default limit, 8 by 8 cells still go in the grid and 9 by 8 do not. A non-finite box
  // has an empty range of 0 cells, so it needs its own test.
  const bool oversize = !finite || r.cells() > max_cells_;
  Entry& e = entries_[id];
  if (e.present && e.oversize == oversize && (oversize || e.range == r)) return;
  if (e.present) unlink(id);
  e.range = r;
  e.oversize = oversize;
  if (!e.present) ++count_;
  e.present = true;
  link(id);
}

void StaticGrid::erase(std::uint32_t id) {
  if (!contains(id)) return;
  unlink(id);
  entries_[id].present = false;
  --count_;
}

void StaticGrid::clear() {
  // Keys stay in the table, so each known cell finds its emptied bucket again; used_ therefore
  // keeps its value.
  for (auto& bucket : buckets_) bucket.clear();
  oversize_.clear();
  for (Entry& e : entries_) e.present = false;
  count_ = 0;
  ++version_;
}

std::uint32_t StaticGrid::next_stamp() {
  // Stamp 0 is reserved for entries not yet visited, so counting resumes at 1.
  if (++stamp_ == 0) {  // wrapped: forget every old stamp
    for (Entry& e : entries_) e.stamp = 0;
    stamp_ = 1;
  }
  return stamp_;
}

bool StaticGrid::visit(std::uint32_t id) {
  Entry& e = entries_[id];
  if (e.stamp == stamp_) return false;
  e.stamp = stamp_;
  return true;
}

// --- sweep ---

void SweepList::insert(std::uint32_t id) {
  // The id may be out of order here; pairs() sorts before it sweeps.
  ids_.push_back(id);
}

void SweepList::erase(std::uint32_t id) {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it != ids_.end()) ids_.erase(it);  // keeps the order nearly sorted
}

}  // namespace cb::physics_detail
