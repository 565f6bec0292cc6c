#pragma once
// The parsed form of a .sound.json recipe. Times and lengths of notes are in
// beats (60 beats a minute unless the recipe sets a tempo, so by default a
// beat is a second); envelope times are in seconds.
#include <optional>
#include <string>
#include <vector>

namespace pack {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { LowPass, HighPass, BandPass };

struct Envelope {
  double attack = 0.005, decay = 0.05, sustain = 0.8, release = 0.05;  // seconds; sustain is a level
};

struct Filter {
  FilterType type = FilterType::LowPass;
  double cutoff = 1000;  // Hz at the note's start
  double cutoffTo = 0;   // Hz at the note's end; 0 = no sweep
  double q = 0.707;
};

struct Note {
  double at = 0;           // beats from the start of the sound
  double length = 1;       // beats the key is held (the release follows)
  double frequency = 440;  // Hz at the start
  double frequencyTo = 0;  // Hz at the end of the hold; 0 = no sweep
  double volume = 1;
};

struct Voice {
  Waveform wave = Waveform::Sine;
  double duty = 0.5;  // square waves: share of the period spent high
  double volume = 1;
  double pan = 0;  // -1 left .. 1 right, stereo sounds only
  Envelope envelope;
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  std::optional<Filter> filter;
  std::vector<Note> notes;
};

struct SoundRecipe {
  int rate = 44100;  // 44100 or 22050
  bool stereo = false;
  double tempo = 60;   // beats a minute
  double length = 0;   // beats; 0 = until the last release ends
  bool loop = false;   // tails wrap to the start so that the sound repeats seamlessly
  double peak = 0.89;  // the loudest sample after normalising (about -1 dB)
  unsigned seed = 1;
  std::vector<Voice> voices;
};

// "A4", "C#5", "Eb3" or a number of Hz; nullopt for anything else.
std::optional<double> ParsePitch(const std::string& text);

// On failure returns false with a message naming the voice and field at fault.
bool ParseSoundRecipe(const std::string& text, SoundRecipe& recipe, std::string& error);

}  // namespace pack
