/*
 * Synthesises mono clips sample by sample from sines, filtered noise and decay curves, with no
 * sound files involved. make_clip() lower-cases the name, picks a generator by the words found in
 * it and hands back an immutable shared clip. The noise starts from fixed seeds and the tune and
 * chime variants come from a hash of the name, so a given name and rate give the same samples on
 * every call.
 */
#include "app/window/clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace cb::app {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

bool has(const std::string& s, std::string_view w) { return s.find(w) != std::string::npos; }

// A linear congruential generator that relies on unsigned wrap-around. Dropping the low 8 bits
// leaves 24, which a float holds exactly: 0 gives -1 and 16777215 gives just under 1.
struct Noise {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// 32-bit FNV-1a. The cast to an unsigned byte keeps characters above 127 from being sign-extended
// into the upper bits.
std::uint32_t hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// Attack/decay envelope over a note of `len` seconds at time `t`.
float envelope(double t, double len, double attack = 0.01, double release = 0.08) {
  // Zero outside the note, otherwise the lower of the two ramps. With the default times and a 0.2
  // s note, t = 0.005 gives 0.5 on the way up and t = 0.16 gives 0.5 on the way down.
  if (t < 0.0 || t > len) return 0.0f;
  const double a = std::min(1.0, t / attack), r = std::min(1.0, (len - t) / release);
  return static_cast<float>(std::min(a, r));
}

Clip blank(double seconds, int rate) {
  Clip c;
  c.rate = rate;
  c.samples.assign(static_cast<std::size_t>(seconds * rate), 0.0f);
  return c;
}

// A one-second loop: every partial is a whole number of hertz, so the end meets the start.
Clip engine_hum(int rate) {
  Clip c = blank(1.0, rate);
  Noise n{7};
  float lp = 0.0f;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double firing = std::sin(kTau * 48 * t) * 0.5 + std::sin(kTau * 96 * t) * 0.3 + std::sin(kTau * 144 * t) * 0.15 +
                          std::sin(kTau * 24 * t) * 0.25;
    // One-pole low-pass: the value moves 5% of the way to each new noise sample, leaving a rumble.
    // The other generators use the same step, and a larger factor lets more hiss through.
    lp += (n.next() - lp) * 0.05f;
    const double throb = 0.75 + 0.25 * std::sin(kTau * 8 * t);
    // The sines sum to at most 1.2 and the noise adds at most 0.6, so the peak stays within 1.8 *
    // 0.45 = 0.81 and needs no limiter.
    c.samples[i] = static_cast<float>((firing * throb + lp * 0.6) * 0.45);
  }
  return c;
}

Clip horn(int rate, double f1, double f2, double len) {
  Clip c = blank(len, rate);
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0.0;
    // Odd harmonics 1, 3 and 5 at strength 1/h lean towards a square wave, which gives the reedy
    // tone; tanh then bounds the sum of both notes.
    for (double f : {f1, f2})
      for (int h = 1; h <= 5; h += 2) v += std::sin(kTau * f * h * t) / h;
    c.samples[i] = static_cast<float>(std::tanh(v * 1.2) * 0.45 * envelope(t, len, 0.02, 0.06));
  }
  return c;
}

Clip door(int rate) {
  Clip c = blank(0.9, rate);
  Noise n{11};
  float lp = 0.0f;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    lp += (n.next() - lp) * 0.35f;
    const double hiss = lp * 0.5 * envelope(t, 0.7, 0.02, 0.4);
    // The thunk begins where the hiss has faded out. At 0.7 s a 70 Hz sine has made 49 whole
    // cycles, so it enters at zero without a click.
    const double thunk = t > 0.7 ? std::sin(kTau * 70 * t) * std::exp(-(t - 0.7) * 25.0) * 0.7 : 0.0;
    c.samples[i] = static_cast<float>(hiss + thunk);
  }
  return c;
}

Clip click(int rate) {
  Clip c = blank(0.05, rate);
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    c.samples[i] = static_cast<float>(std::sin(kTau * 1800 * t) * std::exp(-t * 120.0) * 0.5);
  }
  return c;
}

// A heavy body knocking into something: a low thud under a short crunch of panels.
Clip bump(int rate) {
  Clip c = blank(0.45, rate);
  Noise n{31};
  float lp = 0.0f;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    lp += (n.next() - lp) * 0.25f;
    // The pitch starts at 85 Hz and settles near 55 Hz as the inner exponential dies away.
    const double thud = std::sin(kTau * (55.0 + 30.0 * std::exp(-t * 20.0)) * t) * std::exp(-t * 9.0);
    const double crunch = lp * std::exp(-t * 30.0);
    c.samples[i] = static_cast<float>(std::tanh((thud * 0.8 + crunch * 0.9) * 1.3) * 0.6 * envelope(t, 0.45, 0.002, 0.1));
  }
  return c;
}

// Adds to what the clip already holds, so notes may overlap. The end is clamped to the clip: the
// last arpeggio note of music() would run to beat 32.1 of 32 and stops at the end.
void add_tone(Clip& c, double start, double len, double f, double gain) {
  const auto from = static_cast<std::size_t>(start * c.rate);
  const auto to = std::min(c.samples.size(), static_cast<std::size_t>((start + len) * c.rate));
  for (std::size_t i = from; i < to; ++i) {
    const double t = static_cast<double>(i) / c.rate - start;
    const double bell = std::sin(kTau * f * t) + 0.3 * std::sin(kTau * f * 2.01 * t) + 0.1 * std::sin(kTau * f * 3.0 * t);
    c.samples[i] += static_cast<float>(bell * gain * std::exp(-t * 3.0) * envelope(t, len, 0.005, 0.05));
  }
}

Clip chime(int rate, std::uint32_t seed) {
  Clip c = blank(1.8, rate);
  const double notes[][3] = {{659.3, 523.3, 392.0}, {523.3, 659.3, 784.0}, {784.0, 659.3, 523.3}};
  const auto& n = notes[seed % 3];
  // Notes start at 0, 0.35 and 0.7 s and ring for 1.1 s, so the last ends with the 1.8 s clip.
  for (int k = 0; k < 3; ++k) add_tone(c, 0.35 * k, 1.1, n[k], 0.3);
  return c;
}

Clip ambience(int rate) {
  Clip c = blank(2.0, rate);
  Noise n{23};
  float lp = 0.0f, lp2 = 0.0f;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    lp += (n.next() - lp) * 0.02f;
    lp2 += (lp - lp2) * 0.1f;
    c.samples[i] = lp2 * 1.6f;
  }
  // Cross-fade the ends so the loop has no seam.
  const std::size_t fade = c.samples.size() / 8;
  // The start fades in over the tail that is cut off below. Sample 0 becomes the first tail
  // sample, which directly follows the last one kept, so the wrap is continuous. At 44100 Hz,
  // 11025 of 88200 samples go and 1.75 s remain.
  for (std::size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    const std::size_t j = c.samples.size() - fade + i;
    c.samples[i] = c.samples[i] * k + c.samples[j] * (1.0f - k);
  }
  c.samples.resize(c.samples.size() - fade);
  return c;
}

// A short tune: a chord progression with an arpeggio and a bass line, 16 beats.
Clip music(int rate, std::uint32_t seed) {
  const double beat = 0.42 + 0.04 * (seed % 3);
  // Eight bars of four beats: the four chords play twice, and the clip lasts 13.44 s at the
  // shortest beat of 0.42 s.
  Clip c = blank(beat * 32, rate);
  const double roots[][4] = {{220.0, 174.6, 261.6, 196.0}, {261.6, 196.0, 220.0, 174.6}, {196.0, 246.9, 220.0, 164.8}};
  const auto& prog = roots[seed % 3];
  for (int bar = 0; bar < 8; ++bar) {
    const double root = prog[bar % 4];
    add_tone(c, bar * 4 * beat, beat * 4, root / 2, 0.25);
    const double arp[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25, 1.0, 1.5};
    // Eight half-beat steps a bar, each held for 0.6 beat so it overlaps the next; the seed shifts
    // where the pattern starts.
    for (int k = 0; k < 8; ++k) add_tone(c, (bar * 4 + k * 0.5) * beat, beat * 0.6, root * arp[(k + seed) % 8], 0.09);
  }
  for (float& s : c.samples) s = std::tanh(s);
  return c;
}

Clip beep(int rate) {
  Clip c = blank(0.2, rate);
  add_tone(c, 0.0, 0.2, 880.0, 0.3);
  return c;
}

}  // namespace

std::shared_ptr<const Clip> make_clip(std::string_view name, int rate) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  const std::uint32_t seed = hash(n);
  Clip c;
  // The first match wins, so the order matters: "traffic_horn" also contains "horn" and "traffic",
  // and must be tested before both to get the long, low horn.
  if (has(n, "engine")) c = engine_hum(rate);
  else if (has(n, "traffic_horn") || has(n, "truck")) c = horn(rate, 311.1, 370.0, 0.9);
  else if (has(n, "horn")) c = horn(rate, 415.3, 523.3, 0.55);
  else if (has(n, "door")) c = door(rate);
  else if (has(n, "bump")) c = bump(rate);
  else if (has(n, "click") || has(n, "button")) c = click(rate);
  else if (has(n, "music") || has(n, "theme") || has(n, "song")) c = music(rate, seed);
  else if (has(n, "traffic") || has(n, "city") || has(n, "ambience") || has(n, "rain")) c = ambience(rate);
  else if (has(n, "seat") || has(n, "journey") || has(n, "announce") || has(n, "chime") || has(n, "welcome") ||
           has(n, "stop"))
    c = chime(rate, seed);
  else c = beep(rate);
  c.rate = rate;
  return std::make_shared<const Clip>(std::move(c));
}

}  // namespace cb::app
