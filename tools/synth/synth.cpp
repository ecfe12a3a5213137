/*
 * Turns a score into 16-bit samples: each pitch of each note is a voice of its own, added into one
 * buffer of doubles, and only the finished mix is scaled by the gain, clipped and rounded. The
 * buffer size is fixed first by rendered_length, and render uses it both to cut one-shot voices
 * and to wrap looping ones. Each track's instrument must already be in the score's map, because
 * the lookups go straight to the entry they find.
 */
#include "tools/synth/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvund::synth {
namespace {

// Twelve semitones double the frequency, so 81 gives 880 Hz.
double frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Loudness at `t` seconds into a note held for `gate` seconds.
double envelope(const Instrument& in, double t, double gate) {
  // Strict comparisons skip a phase of zero length, so neither division has a zero divisor. With
  // the default instrument, 0.03 s gives 1 - 0.3 * 0.025 / 0.05 = 0.85.
  auto held = [&](double u) {
    if (u < in.attack) return u / in.attack;
    if (u < in.attack + in.decay) return 1.0 - (1.0 - in.sustain) * (u - in.attack) / in.decay;
    return in.sustain;
  };
  if (t < gate) return held(t);
  if (in.release <= 0.0) return 0.0;
  const double r = (t - gate) / in.release;
  // The fade starts from the level reached at the gate, not from sustain, so a note that ends
  // during its attack does not jump.
  return r >= 1.0 ? 0.0 : held(gate) * (1.0 - r);
}

// A small xorshift so that noise is the same on every run and every machine.
struct Noise {
  // Must not be zero: the shifts would then yield zero for ever.
  std::uint32_t state;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1.0;
  }
};

double seconds_of_tail(const Score& s) {
  double end = 0.0;
  for (const auto& t : s.tracks) {
    const Instrument& in = s.instruments.find(t.instrument)->second;
    for (const auto& n : t.notes) {
      // Rests add no release, but the track length below still counts them, so a closing rest
      // lengthens the sound with silence.
      if (!n.pitches.empty()) end = std::max(end, (n.start + n.length) * s.seconds_per_beat() + in.release);
    }
    end = std::max(end, t.length() * s.seconds_per_beat());
  }
  return end;
}

}  // namespace

std::size_t rendered_length(const Score& s) {
  double beats = 0.0;
  for (const auto& t : s.tracks) beats = std::max(beats, t.length());
  const double seconds = s.loop ? beats * s.seconds_per_beat() : seconds_of_tail(s);
  // The small allowance keeps 0.1 s at 8000 Hz at 800 samples, not 801.
  return static_cast<std::size_t>(std::ceil(seconds * s.sample_rate - 1e-6));
}

std::vector<std::int16_t> render(const Score& s) {
  const std::size_t total = rendered_length(s);
  std::vector<double> mix(total, 0.0);
  const double rate = s.sample_rate;
  std::uint32_t voice_serial = 0;
  for (const auto& t : s.tracks) {
    const Instrument& in = s.instruments.find(t.instrument)->second;
    const double level = in.volume * t.volume;
    for (const auto& n : t.notes) {
      const double start = n.start * s.seconds_per_beat();
      const double gate = n.length * s.seconds_per_beat();
      const auto first = static_cast<std::size_t>(std::llround(start * rate));
      const auto count = static_cast<std::size_t>(std::ceil((gate + in.release) * rate));
      for (double pitch : n.pitches) {
        double phase = 0.0;
        // The serial number varies the seed between voices, and the low bit keeps the state
        // nonzero.
        Noise noise{(0x9e3779b9u ^ (++voice_serial * 0x85ebca6bu)) | 1u};
        double held = noise.next();
        for (std::size_t k = 0; k < count; ++k) {
          const std::size_t at = first + k;
          if (at >= total && !s.loop) break;
          const double time = static_cast<double>(k) / rate;
          // The glide is linear in semitones and stays at its end value during the release: a
          // glide of 7 has added 3.5 halfway through.
          double midi = pitch + n.glide * std::min(time / gate, 1.0);
          if (in.vibrato_depth > 0.0)
            midi += in.vibrato_depth * std::sin(2.0 * std::numbers::pi * in.vibrato_rate * time);
          double v = 0.0;
          switch (in.wave) {
            case Wave::sine: v = std::sin(2.0 * std::numbers::pi * phase); break;
            case Wave::square: v = phase < in.duty ? 1.0 : -1.0; break;
            case Wave::triangle: v = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
            case Wave::saw: v = 2.0 * phase - 1.0; break;
            case Wave::noise: v = held; break;
          }
          mix[at % total] += v * envelope(in, time, gate) * level;
          // Adding up the phase step by step lets glide and vibrato bend the pitch without a jump
          // in the waveform.
          phase += frequency(midi) / rate;
          if (phase >= 1.0) {
            // A very high pitch can pass more than one cycle per sample, so all whole cycles are
            // dropped. Noise draws a new value only here, which makes the note's pitch set how
            // fast it changes.
            phase -= std::floor(phase);
            held = noise.next();
          }
        }
      }
    }
  }
  std::vector<std::int16_t> out(total);
  for (std::size_t i = 0; i < total; ++i) {
    const double v = std::clamp(mix[i] * s.gain, -1.0, 1.0);
    out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
  }
  return out;
}

}  // namespace torvund::synth
