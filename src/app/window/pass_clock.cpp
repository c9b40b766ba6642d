/*
 * Splits a frame's wall-clock and processor time among named passes and reports medians. Starting
 * a frame sets a stamp, each mark charges the time since that stamp to its pass and moves it on,
 * and ending the frame turns the sums into samples, so the calls must come in that order.
 */
#include "app/window/pass_clock.h"

#include "app/window/gl.h"

#include <cstdio>
#include <ctime>

namespace cb::app {

namespace {

// The process's processor time, the rasteriser's threads included.
double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

// Adding a pass can move the others in memory, so don't hold the returned reference across another
// lookup.
PassClock::Pass& PassClock::pass(std::string_view name) {
  for (Pass& p : passes_)
    if (p.name == name) return p;
  passes_.push_back({std::string(name), {}, {}});
  return passes_.back();
}

void PassClock::stamp() {
  wall_ = std::chrono::steady_clock::now();
  cpu_ms_ = process_cpu_ms();
}

void PassClock::begin_frame() {
  gl::Finish();
  stamp();
}

void PassClock::mark(std::string_view name) {
  gl::Finish();
  // Copied first, because stamping overwrites both.
  const auto wall = wall_;
  const double cpu = cpu_ms_;
  stamp();
  Pass& p = pass(name);
  // Summed, so a pass marked twice at 2 and 3 ms gives one 5 ms sample.
  p.frame_wall += std::chrono::duration<double, std::milli>(wall_ - wall).count();
  p.frame_cpu += cpu_ms_ - cpu;
  p.seen = true;
}

void PassClock::end_frame() {
  for (Pass& p : passes_) {
    // An absent pass gets no zero sample, which would drag its median down.
    if (!p.seen) continue;
    p.wall.add(p.frame_wall);
    p.cpu.add(p.frame_cpu);
    p.frame_wall = p.frame_cpu = 0.0;
    p.seen = false;
  }
}

void PassClock::add(std::string_view name, double wall_ms, double cpu_ms) {
  Pass& p = pass(name);
  p.wall.add(wall_ms);
  p.cpu.add(cpu_ms);
}

std::vector<std::string> PassClock::report() const {
  std::vector<std::string> lines;
  for (const Pass& p : passes_) {
    char line[200];
    std::snprintf(line, sizeof line, "pass %s over %zu frames: median %.2f ms wall, %.2f ms cpu", p.name.c_str(),
                  p.wall.count(), p.wall.median(), p.cpu.median());
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace cb::app
