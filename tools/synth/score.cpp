/*
 * Reads a JSON score into a Score, checking each value before it is stored. ScoreReader::read
 * takes the top-level settings, then the instruments, then the tracks, since a track may only name
 * an instrument already read. track() cuts its text into tokens, and parse_note turns each one
 * into a note of pitches, length and glide. The at_ stack holds the path to the value being read,
 * which fail() puts into the message. The first error throws, so no partly read score is returned.
 */
#include "tools/synth/score.hpp"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/common/tool_error.hpp"

namespace torvund::synth {
namespace {

using Json = nlohmann::json;

// MIDI number of a pitch name like "C4", "F#3", "Bb-1".
bool parse_pitch(std::string_view s, double& midi) {
  if (s.empty()) return false;
  // Semitones above C. The index starts at A, so A is 9 and B is 11, while C starts again at 0.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = s.front();
  // Only the first character is folded to upper case, so "bb3" is B flat 3: the second 'b' is read
  // as the flat sign.
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
    // The sign may cross the octave: Cb4 gives 5 * 12 - 1 = 59, the same as B3.
    semitone += s[i] == '#' ? 1 : -1;
    ++i;
  }
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must be left, so "C" and "C10" are both refused.
  if (i >= s.size() || s.size() - i > 1) return false;  // octaves -1..9
  if (s[i] < '0' || s[i] > '9') return false;
  const int octave = negative ? -(s[i] - '0') : s[i] - '0';
  if (octave < -1) return false;
  // Octave -1 starts at 0, hence the added 1: C4 is 5 * 12 + 0 = 60 and F#3 is 4 * 12 + 6 = 54.
  midi = (octave + 1) * 12 + semitone;
  return true;
}

class ScoreReader {
 public:
  ScoreReader(const std::string& source) : source_(source) {}

  Score read(std::string_view text) {
    Json j;
    bool too_deep = false;
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    // The callback notes nesting beyond 16 and then drops whatever follows.
    j = Json::parse(
        text,
        [&](int depth, Json::parse_event_t, Json&) {
          if (depth > 16) too_deep = true;
          return !too_deep;
        },
        false);
    // Tested first, because dropped values could otherwise be reported as bad JSON.
    if (too_deep) fail("nested deeper than 16 levels");
    if (j.is_discarded()) fail("bad JSON");
    if (!j.is_object()) fail("expected an object");
    only(j, {"sampleRate", "tempo", "gain", "loop", "instruments", "tracks"});
    Score s;
    const double rate = number(j, "sampleRate", s.sample_rate, 8000, 96000);
    // A value such as 44100.0 passes; 44100.5 would lose its fraction in the cast below.
    if (std::floor(rate) != rate) fail("'sampleRate': expected a whole number");
    s.sample_rate = static_cast<int>(rate);
    s.tempo = number(j, "tempo", s.tempo, 1, 1000);
    s.gain = number(j, "gain", s.gain, 0, 4);
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) fail("'loop': expected true or false");
      s.loop = j["loop"].get<bool>();
    }
    if (!j.contains("instruments") || !j["instruments"].is_object() || j["instruments"].empty())
      fail("'instruments': expected an object of named instruments");
    for (const auto& [name, inst] : j["instruments"].items()) {
      // Pushed around each nested read, so errors inside name the instrument. A throw skips the
      // pop, which does no harm because the reader is not used again.
      at_.push_back("'instruments' > '" + name + "'");
      s.instruments[name] = instrument(inst);
      at_.pop_back();
    }
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty())
      fail("'tracks': expected a list of tracks");
    if (j["tracks"].size() > 64) fail("'tracks': more than 64 tracks");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
      at_.push_back("'tracks' > [" + std::to_string(i) + "]");
      s.tracks.push_back(track(j["tracks"][i], s));
      at_.pop_back();
    }
    // Tracks start together, so the longest one sets the length in beats. The limit is in seconds
    // and therefore depends on the tempo.
    double beats = 0.0;
    for (const auto& t : s.tracks) beats = std::max(beats, t.length());
    if (beats <= 0.0) fail("the score has no length");
    if (beats * s.seconds_per_beat() > kMaxSeconds)
      fail("longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds");
    return s;
  }

 private:
  // Joins the path and the problem into one line, such as "song.json: 'tracks' > [0] > 'notes':
  // note 3 'H4': ...".
  [[noreturn]] void fail(const std::string& what) const {
    std::string where;
    for (const auto& a : at_) where += (where.empty() ? "" : " > ") + a;
    throw tools::ToolError(source_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // Refuses keys outside the list, so a misspelt optional key is an error and does not quietly
  // leave the default in place.
  void only(const Json& j, std::initializer_list<const char*> keys) const {
    for (const auto& [key, v] : j.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) fail("unknown key '" + key + "'");
    }
  }

  // An absent key returns the fallback without a range check; a present one must be a number
  // within lo..hi, both ends included.
  double number(const Json& j, const char* key, double fallback, double lo, double hi) const {
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    if (!v.is_number()) fail(std::string("'") + key + "': expected a number, got " + v.dump());
    const double d = v.get<double>();
    // The bounds are printed through Json because it writes 0.01, where std::to_string would write
    // 0.010000.
    if (!(d >= lo && d <= hi))
      fail(std::string("'") + key + "': " + v.dump() + " is outside " + Json(lo).dump() + ".." + Json(hi).dump());
    return d;
  }

  Instrument instrument(const Json& j) const {
    if (!j.is_object()) fail("expected an object");
    only(j, {"wave", "duty", "volume", "attack", "decay", "sustain", "release", "vibratoRate", "vibratoDepth"});
    // Starts from the defaults of Instrument, which serve as fallbacks below, so each key may be
    // left out.
    Instrument in;
    if (j.contains("wave")) {
      const Json& w = j["wave"];
      const std::string name = w.is_string() ? w.get<std::string>() : "";
      if (name == "sine")
        in.wave = Wave::sine;
      else if (name == "square")
        in.wave = Wave::square;
      else if (name == "triangle")
        in.wave = Wave::triangle;
      else if (name == "saw")
        in.wave = Wave::saw;
      else if (name == "noise")
        in.wave = Wave::noise;
      else
        fail("'wave': expected sine, square, triangle, saw or noise, got " + w.dump());
    }
    in.duty = number(j, "duty", in.duty, 0.01, 0.99);
    in.volume = number(j, "volume", in.volume, 0, 4);
    in.attack = number(j, "attack", in.attack, 0, 10);
    in.decay = number(j, "decay", in.decay, 0, 10);
    in.sustain = number(j, "sustain", in.sustain, 0, 1);
    in.release = number(j, "release", in.release, 0, 10);
    in.vibrato_rate = number(j, "vibratoRate", in.vibrato_rate, 0, 100);
    in.vibrato_depth = number(j, "vibratoDepth", in.vibrato_depth, 0, 24);
    return in;
  }

  // Needs the score read so far to check the instrument name, and is not const because it pushes
  // onto at_.
  Track track(const Json& j, const Score& s) {
    if (!j.is_object()) fail("expected an object");
    only(j, {"instrument", "volume", "notes"});
    Track t;
    if (!j.contains("instrument") || !j["instrument"].is_string()) fail("'instrument': expected an instrument name");
    t.instrument = j["instrument"].get<std::string>();
    if (!s.instruments.contains(t.instrument)) fail("'instrument': no instrument named '" + t.instrument + "'");
    t.volume = number(j, "volume", t.volume, 0, 4);
    if (!j.contains("notes")) fail("'notes': missing");
    // A list of strings reads as one text, so long melodies can be written a bar per line.
    std::string text;
    const Json& n = j["notes"];
    if (n.is_string()) {
      text = n.get<std::string>();
    } else if (n.is_array()) {
      for (const auto& part : n) {
        if (!part.is_string()) fail("'notes': expected text or a list of texts");
        // The added space keeps the last note of one text apart from the first of the next: "C4"
        // and "D4" must not become "C4D4".
        text += part.get<std::string>() + " ";
      }
    } else {
      fail("'notes': expected text or a list of texts");
    }
    at_.push_back("'notes'");
    double beat = 0.0;
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '|')) ++i;
      const std::size_t start = i;
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '|') ++i;
      // Happens when only separators were left. i is then at the end of the text, so the loop
      // stops.
      if (i == start) continue;
      Note note;
      std::string why;
      if (!parse_note(std::string_view(text).substr(start, i - start), note, why))
        fail("note " + std::to_string(t.notes.size() + 1) + " '" + text.substr(start, i - start) + "': " + why);
      // Notes follow one another without gaps: lengths 1, 0.5 and 2 start at beats 0, 1 and 1.5.
      // Rests are stored as well and move the beat on in the same way.
      note.start = beat;
      beat += note.length;
      t.notes.push_back(std::move(note));
      // Checked inside the loop, so an overlong text stops here before the list grows further.
      if (t.notes.size() > 100000) fail("more than 100000 notes");
    }
    if (t.notes.empty()) fail("no notes");
    at_.pop_back();
    return t;
  }

  // Only a reference: the string must outlive the reader, which parse_score uses within one
  // expression.
  const std::string& source_;
  std::vector<std::string> at_;
};

}  // namespace

// Cuts the token from the outside in: the length after ':', then the glide target after '>', then
// the pitches between '+'. "C4+E4>G4:0.5" gives pitches 60 and 64, a length of 0.5 and a glide of
// 67 - 60 = 7. On false, why holds the reason and out may be partly filled, so the caller must not
// use it.
bool parse_note(std::string_view token, Note& out, std::string& why) {
  out = Note{};
  out.length = 1.0;
  std::string_view pitch = token;
  if (const auto colon = token.find(':'); colon != std::string_view::npos) {
    pitch = token.substr(0, colon);
    // Copied because strtod needs a terminated string, which a view into the token does not give.
    const std::string len(token.substr(colon + 1));
    char* end = nullptr;
    const double v = std::strtod(len.c_str(), &end);
    // The end test refuses trailing characters, as in "2x". Writing !(v > 0.0) in place of v <=
    // 0.0 also refuses NaN.
    if (len.empty() || end != len.c_str() + len.size() || !(v > 0.0) || v > 1000.0) {
      why = "the length after ':' must be a number of beats above 0";
      return false;
    }
    out.length = v;
  }
  // A rest is a note without pitches. The length is already set, so "r:2" is silent for two beats.
  if (pitch == "r" || pitch == "-") return true;
  std::string_view target;
  if (const auto arrow = pitch.find('>'); arrow != std::string_view::npos) {
    target = pitch.substr(arrow + 1);
    pitch = pitch.substr(0, arrow);
  }
  while (!pitch.empty()) {
    const auto plus = pitch.find('+');
    const std::string_view one = pitch.substr(0, plus);
    double midi = 0.0;
    if (!parse_pitch(one, midi)) {
      why = "'" + std::string(one) + "' is not a pitch (C4, F#3, Bb2) or r for a rest";
      return false;
    }
    out.pitches.push_back(midi);
    // No further '+', so the piece just read was the last one.
    if (plus == std::string_view::npos) break;
    pitch = pitch.substr(plus + 1);
  }
  // Catches tokens such as ":2" or ">G4", and makes the front() below valid.
  if (out.pitches.empty()) {
    why = "no pitch";
    return false;
  }
  if (!target.empty()) {
    double to = 0.0;
    if (!parse_pitch(target, to)) {
      why = "glide target '" + std::string(target) + "' is not a pitch";
      return false;
    }
    // In semitones from the first pitch, also for a chord; a lower target gives a negative value,
    // so C5>C4 is -12.
    out.glide = to - out.pitches.front();
  }
  return true;
}

Score parse_score(std::string_view json_text, const std::string& source) { return ScoreReader(source).read(json_text); }

}  // namespace torvund::synth
