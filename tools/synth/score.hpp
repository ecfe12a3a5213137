#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvund::synth {

enum class Wave { sine, square, triangle, saw, noise };

// How one voice sounds: an oscillator and its loudness over a note (attack, decay, sustain
// while the note is held, release after it).
struct Instrument {
  Wave wave = Wave::square;
  double duty = 0.5;  // square: the part of a cycle that is high
  double volume = 1.0;
  double attack = 0.005;       // seconds
  double decay = 0.05;         // seconds
  double sustain = 0.7;        // level 0..1
  double release = 0.05;       // seconds after the note ends
  double vibrato_rate = 0.0;   // Hz
  double vibrato_depth = 0.0;  // semitones
};

// One note of a track: pitches sounding together (none for a rest), from `start` for
// `length` beats, gliding by `glide` semitones over its length.
struct Note {
  std::vector<double> pitches;  // MIDI numbers (69 = A4 = 440 Hz), fractional allowed
  double glide = 0.0;
  double start = 0.0;   // beats
  double length = 0.0;  // beats
};

struct Track {
  std::string instrument;
  double volume = 1.0;
  std::vector<Note> notes;
  double length() const { return notes.empty() ? 0.0 : notes.back().start + notes.back().length; }
};

// A sound source (content/sound_src/NAME.json, docs/assets.md).
struct Score {
  int sample_rate = 44100;
  double tempo = 60.0;  // beats per minute; the default makes a beat one second
  double gain = 0.8;
  bool loop = false;  // music: the sound is exactly the score long and tails wrap round
  std::map<std::string, Instrument, std::less<>> instruments;
  std::vector<Track> tracks;

  double seconds_per_beat() const { return 60.0 / tempo; }
};

inline constexpr double kMaxSeconds = 600.0;

// Parses a score; `source` names it in messages. Throws tools::ToolError
// "source: 'tracks' > [1] > 'notes': ...".
Score parse_score(std::string_view json_text, const std::string& source);

// One note token of a track's "notes" text: "C5:0.5", "F#3", "Bb2:2", "C4+E4+G4:1",
// "C5>G5:0.25" (a glide), "r:1" (a rest); the length in beats defaults to 1. Returns false
// and sets `why` when the token is not a note.
bool parse_note(std::string_view token, Note& out, std::string& why);

}  // namespace torvund::synth
