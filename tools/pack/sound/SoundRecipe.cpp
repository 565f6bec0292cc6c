/*
 * Turns recipe JSON into a SoundRecipe, and note names into frequencies. ParseSoundRecipe checks
 * the root object, then hands each entry of 'voices' to ParseVoice, which goes down into envelope,
 * filter, notes and sequence. Listed notes and sequence text end up in the same Note list, with
 * times in beats and pitches in Hz. The helpers share one error string: the innermost writes the
 * cause and callers prefix the place. Some test whether it is still empty, so it must be empty on
 * entry.
 */
#include "tools/pack/sound/SoundRecipe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace pack {
namespace {

using nlohmann::json;

// A field missing from these sets is rejected, so a new one must be added here as well as read
// below. 'comment' is accepted and otherwise ignored.
const std::set<std::string> kRecipeFields{"rate", "stereo", "tempo",  "length", "loop",
                                          "peak", "seed",   "voices", "comment"};
const std::set<std::string> kVoiceFields{"wave",  "duty",     "volume", "pan",   "envelope", "vibrato", "filter",
                                         "notes", "sequence", "step",   "start", "repeat",   "gate",    "comment"};
const std::set<std::string> kNoteFields{"at", "len", "pitch", "to", "volume"};

// Catches misspelt fields, which would otherwise silently leave a default in place. Callers make
// sure that the node is an object first.
bool CheckFields(const json& node, const std::set<std::string>& allowed, std::string& error) {
  for (const auto& [key, value] : node.items()) {
    if (!allowed.contains(key)) {
      error = "unknown field '" + key + "'";
      return false;
    }
  }
  return true;
}

// A missing field is a success that leaves `value` alone, so the caller's initial value acts as
// the default. Range checks are left to the caller.
bool ReadNumber(const json& node, const char* name, double& value, std::string& error) {
  auto it = node.find(name);
  if (it == node.end()) return true;
  if (!it->is_number()) {
    error = std::string("'") + name + "' must be a number";
    return false;
  }
  value = it->get<double>();
  return true;
}

// Like ReadNumber, but also takes note names. An explicit 0 is refused even for 'to', where
// leaving the field out is the way to ask for no sweep.
bool ReadPitch(const json& node, const char* name, double& value, std::string& error) {
  auto it = node.find(name);
  if (it == node.end()) return true;
  std::optional<double> pitch;
  if (it->is_number()) pitch = it->get<double>();
  if (it->is_string()) pitch = ParsePitch(it->get<std::string>());
  if (!pitch || *pitch <= 0) {
    error = std::string("'") + name + "' must be a note name like \"C#5\" or a frequency in Hz";
    return false;
  }
  value = *pitch;
  return true;
}

bool ParseWave(const std::string& name, Waveform& wave) {
  static const std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                            {"square", Waveform::Square},
                                                            {"saw", Waveform::Saw},
                                                            {"triangle", Waveform::Triangle},
                                                            {"noise", Waveform::Noise}};
  for (const auto& [waveName, value] : kWaves) {
    if (name == waveName) {
      wave = value;
      return true;
    }
  }
  return false;
}

// Checks all four entries before converting them, then limits the third, which is a level while
// the others are seconds. [0.01, 0.1, 0.5, 0.2] passes; a sustain of 1.5 does not.
bool ParseEnvelope(const json& node, Envelope& envelope, std::string& error) {
  if (!node.is_array() || node.size() != 4) {
    error = "'envelope' must be [attack, decay, sustain, release]";
    return false;
  }
  for (const auto& value : node) {
    if (!value.is_number() || value.get<double>() < 0) {
      error = "'envelope' values must be numbers of at least 0";
      return false;
    }
  }
  envelope = {node[0].get<double>(), node[1].get<double>(), node[2].get<double>(), node[3].get<double>()};
  if (envelope.sustain > 1) {
    error = "'envelope' sustain must be a level from 0 to 1";
    return false;
  }
  return true;
}

bool ParseFilter(const json& node, Filter& filter, std::string& error) {
  if (!node.is_object() || !CheckFields(node, {"type", "cutoff", "to", "q"}, error)) {
    // An error that is still empty means the object test failed and CheckFields never ran, so the
    // general message is used.
    if (error.empty()) error = "'filter' must be an object";
    error = "filter: " + error;
    return false;
  }
  const std::string type = node.value("type", std::string("lowpass"));
  if (type == "lowpass")
    filter.type = FilterType::LowPass;
  else if (type == "highpass")
    filter.type = FilterType::HighPass;
  else if (type == "bandpass")
    filter.type = FilterType::BandPass;
  else {
    error = "filter: 'type' must be lowpass, highpass or bandpass";
    return false;
  }
  if (!ReadNumber(node, "cutoff", filter.cutoff, error) || !ReadNumber(node, "to", filter.cutoffTo, error) ||
      !ReadNumber(node, "q", filter.q, error)) {
    error = "filter: " + error;
    return false;
  }
  // A 'to' of 0 is allowed because it stands for no sweep, whereas the starting cutoff and q must
  // be positive.
  if (filter.cutoff <= 0 || filter.cutoffTo < 0 || filter.q <= 0) {
    error = "filter: 'cutoff' and 'q' must be above 0";
    return false;
  }
  return true;
}

bool ParseNote(const json& node, Note& note, std::string& error) {
  if (!node.is_object() || !CheckFields(node, kNoteFields, error)) {
    if (error.empty()) error = "must be an object";
    return false;
  }
  // ReadPitch accepts a missing field, so without this test a note with no pitch would quietly
  // play at the default 440 Hz.
  if (!node.contains("pitch")) {
    error = "needs a 'pitch'";
    return false;
  }
  if (!ReadNumber(node, "at", note.at, error) || !ReadNumber(node, "len", note.length, error) ||
      !ReadPitch(node, "pitch", note.frequency, error) || !ReadPitch(node, "to", note.frequencyTo, error) ||
      !ReadNumber(node, "volume", note.volume, error)) {
    return false;
  }
  if (note.at < 0 || note.length <= 0) {
    error = "'at' must not be negative and 'len' must be above 0";
    return false;
  }
  return true;
}

// A sequence is a line of steps: "C5 E5:2 - G4+B4 C5>C6". A step is a rest
// ("-"), a pitch, a chord joined by "+", or a sweep "from>to"; ":n" holds it n steps.
bool ParseSequence(const std::string& text, double start, double step, double gate, int repeat,
                   std::vector<Note>& notes, std::string& error) {
  // Holds one run through the line, which is copied once for each repeat at the end. For "C5 E5:2
  // -" with step 0.5, gate 0.9 and start 0, C5 lies at beat 0 for 0.45 beats and E5 at 0.5 for
  // 0.9. The position ends at 4 steps, so a second pass begins 2 beats later.
  std::vector<Note> pass;
  std::istringstream words(text);
  double position = 0;  // in steps
  for (std::string token; words >> token;) {
    double steps = 1;
    std::string body = token;
    if (auto colon = token.find(':'); colon != std::string::npos) {
      body = token.substr(0, colon);
      char* end = nullptr;
      steps = std::strtod(token.c_str() + colon + 1, &end);
      // Text left over, as in "C5:2x", fails the first test. "C5:" has no number to read, gives 0
      // and fails the second.
      if (*end != '\0' || steps <= 0) {
        error = "sequence step '" + token + "' has a bad length after ':'";
        return false;
      }
    }
    // A rest adds no note but still moves the position on below.
    if (body != "-") {
      std::string target;
      // The target is cut off before the chord is split, so in "C4+E4>C5" both notes sweep to C5.
      if (auto arrow = body.find('>'); arrow != std::string::npos) {
        target = body.substr(arrow + 1);
        body = body.substr(0, arrow);
      }
      // No target gives 0, the value for no sweep, while an unreadable one gives nullopt and is
      // reported in the loop below.
      std::optional<double> to = target.empty() ? std::optional<double>(0) : ParsePitch(target);
      std::istringstream chord(body);
      for (std::string pitchText; std::getline(chord, pitchText, '+');) {
        std::optional<double> pitch = ParsePitch(pitchText);
        if (!pitch || !to) {
          error = "sequence step '" + token + "' is not a note (use names like C5, F#4, Bb3, or '-' to rest)";
          return false;
        }
        // The gate shortens how long the note is held, not the distance to the next one, which
        // leaves a gap between steps. Notes of a chord share the same start and length.
        pass.push_back({start + position * step, steps * step * gate, *pitch, *to, 1});
      }
    }
    position += steps;
  }
  // Repeats follow one another, each as long as the whole line.
  for (int r = 0; r < repeat; ++r) {
    // Copies each note, so the shift for one repeat never builds on the one before.
    for (Note note : pass) {
      note.at += r * position * step;
      notes.push_back(note);
    }
  }
  return true;
}

// Fills a voice that starts out with its defaults, checking ranges as it goes. On failure the
// voice may be half filled and has to be dropped.
bool ParseVoice(const json& node, Voice& voice, std::string& error) {
  if (!node.is_object() || !CheckFields(node, kVoiceFields, error)) {
    if (error.empty()) error = "must be an object";
    return false;
  }
  if (auto wave = node.find("wave");
      wave != node.end() && (!wave->is_string() || !ParseWave(wave->get<std::string>(), voice.wave))) {
    error = "'wave' must be sine, square, saw, triangle or noise";
    return false;
  }
  if (!ReadNumber(node, "duty", voice.duty, error) || !ReadNumber(node, "volume", voice.volume, error) ||
      !ReadNumber(node, "pan", voice.pan, error)) {
    return false;
  }
  // Both ends of duty are excluded, since a square wave that is high for none or all of its period
  // would be a constant level.
  if (voice.duty <= 0 || voice.duty >= 1 || voice.pan < -1 || voice.pan > 1 || voice.volume < 0) {
    error = "'duty' must lie between 0 and 1, 'pan' between -1 and 1, 'volume' not below 0";
    return false;
  }
  if (node.contains("envelope") && !ParseEnvelope(node["envelope"], voice.envelope, error)) return false;
  if (auto vibrato = node.find("vibrato"); vibrato != node.end()) {
    if (!vibrato->is_array() || vibrato->size() != 2 || !(*vibrato)[0].is_number() || !(*vibrato)[1].is_number()) {
      error = "'vibrato' must be [rate in Hz, depth in semitones]";
      return false;
    }
    voice.vibratoRate = (*vibrato)[0].get<double>();
    voice.vibratoDepth = (*vibrato)[1].get<double>();
  }
  if (node.contains("filter")) {
    // Creates the filter with its defaults first, so an empty object means a low-pass at 1000 Hz
    // with q 0.707.
    voice.filter.emplace();
    if (!ParseFilter(node["filter"], *voice.filter, error)) return false;
  }
  // 'notes' and 'sequence' may be used together. Sequence notes are added after the listed ones,
  // so the list is not necessarily in order of time.
  if (auto notes = node.find("notes"); notes != node.end()) {
    if (!notes->is_array()) {
      error = "'notes' must be a list";
      return false;
    }
    for (size_t i = 0; i < notes->size(); ++i) {
      Note note;
      if (!ParseNote((*notes)[i], note, error)) {
        error = "note " + std::to_string(i) + ": " + error;
        return false;
      }
      voice.notes.push_back(note);
    }
  }
  if (auto sequence = node.find("sequence"); sequence != node.end()) {
    // These four shape only a sequence and are not even type-checked without one. By default a
    // step is one beat, held for 0.9 of it.
    double start = 0, step = 1, gate = 0.9, repeat = 1;
    if (!sequence->is_string() || !ReadNumber(node, "start", start, error) || !ReadNumber(node, "step", step, error) ||
        !ReadNumber(node, "gate", gate, error) || !ReadNumber(node, "repeat", repeat, error)) {
      if (error.empty()) error = "'sequence' must be a string of notes";
      return false;
    }
    // 'repeat' is read as a double like other numbers, so 2.5 has to be refused here before the
    // cast to int would cut it to 2.
    if (start < 0 || step <= 0 || gate <= 0 || gate > 1 || repeat < 1 || repeat != std::floor(repeat)) {
      error =
          "'start' must not be negative, 'step' above 0, 'gate' in (0, 1] and 'repeat' a whole number of at least 1";
      return false;
    }
    if (!ParseSequence(sequence->get<std::string>(), start, step, gate, int(repeat), voice.notes, error)) return false;
  }
  // Also catches a sequence made only of rests, which parses well but yields no notes.
  if (voice.notes.empty()) {
    error = "has no 'notes' and no 'sequence'";
    return false;
  }
  return true;
}

}  // namespace

// Text starting with a digit is read as Hz, anything else as letter, optional accidental and
// octave. The whole text must be used up, so "440Hz" and "A4x" both give nullopt.
std::optional<double> ParsePitch(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (std::isdigit(static_cast<unsigned char>(text[0]))) {
    char* end = nullptr;
    double hz = std::strtod(text.c_str(), &end);
    if (*end != '\0' || hz <= 0) return std::nullopt;
    return hz;
  }
  // Octaves start at C, so A and B sit at the top of theirs, 9 and 11 semitones up.
  static const int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = char(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  size_t i = 1;
  // Only a lower-case b after the letter is a flat, so "Bb3" is 11 - 1 = 10. Going below 0 is
  // fine: "Cb4" becomes number 59, the same as B3.
  if (i < text.size() && (text[i] == '#' || text[i] == 'b')) semitone += text[i++] == '#' ? 1 : -1;
  if (i >= text.size()) return std::nullopt;
  char* end = nullptr;
  long octave = std::strtol(text.c_str() + i, &end, 10);
  if (*end != '\0' || octave < 0 || octave > 9) return std::nullopt;
  // A4 gives 5 * 12 + 9 = 69 and so exactly 440 Hz; C5 gives 72, three semitones higher, about
  // 523.25 Hz.
  const int midi = int(octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Fields absent from the JSON keep what the caller's recipe already holds, so pass a fresh one to
// get the defaults. After a failure it may be partly overwritten.
bool ParseSoundRecipe(const std::string& text, SoundRecipe& recipe, std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "is not valid JSON";
    return false;
  }
  if (!root.is_object() || !CheckFields(root, kRecipeFields, error)) {
    error = root.is_object() ? "has an " + error : "must be a JSON object with 'voices'";
    return false;
  }
  // The recipe keeps these as integers but ReadNumber fills doubles, so they go through locals.
  // Testing the rate before the cast stops 44100.5 from passing as 44100.
  double rate = recipe.rate, seed = recipe.seed;
  if (!ReadNumber(root, "rate", rate, error) || !ReadNumber(root, "tempo", recipe.tempo, error) ||
      !ReadNumber(root, "length", recipe.length, error) || !ReadNumber(root, "peak", recipe.peak, error) ||
      !ReadNumber(root, "seed", seed, error)) {
    return false;
  }
  if (rate != 44100 && rate != 22050) {
    error = "'rate' must be 44100 or 22050";
    return false;
  }
  recipe.rate = int(rate);
  recipe.seed = unsigned(seed);
  recipe.stereo = root.value("stereo", false);
  recipe.loop = root.value("loop", false);
  if (recipe.tempo <= 0 || recipe.length < 0 || recipe.peak <= 0 || recipe.peak > 1) {
    error = "'tempo' must be above 0, 'length' not negative and 'peak' in (0, 1]";
    return false;
  }
  // Length 0 normally lets the last release decide the end, but a loop needs a fixed point at
  // which its tails wrap round.
  if (recipe.loop && recipe.length <= 0) {
    error = "a looping sound needs a 'length' in beats";
    return false;
  }
  if (!root.contains("voices") || !root["voices"].is_array() || root["voices"].empty()) {
    error = "needs a non-empty 'voices' list";
    return false;
  }
  recipe.voices.clear();
  for (size_t i = 0; i < root["voices"].size(); ++i) {
    Voice voice;
    if (!ParseVoice(root["voices"][i], voice, error)) {
      // Prefixes add up on the way out, as in "voice 0: note 2: needs a 'pitch'", with both
      // indexes counted from 0.
      error = "voice " + std::to_string(i) + ": " + error;
      return false;
    }
    recipe.voices.push_back(std::move(voice));
  }
  return true;
}

}  // namespace pack
