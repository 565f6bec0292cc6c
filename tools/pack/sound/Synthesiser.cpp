/*
 * Note times are given in beats, turned into seconds by the tempo and then into frames.
 * RenderRecipe sizes a zeroed buffer, and RenderNote adds each note to it through MixTarget,
 * passing oscillator samples through the optional filter and then the envelope. Oscillator and
 * Biquad carry state from one sample to the next, so a note needs fresh instances and must be
 * rendered in order from its first sample. Fading and scaling wait until the last note is in,
 * because both act on the finished mix.
 */
#include "tools/pack/sound/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pack {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMaxSeconds = 300;    // nothing the game plays is longer
constexpr double kMinAttack = 0.001;   // seconds; keeps note starts free of clicks
constexpr double kMinRelease = 0.005;  // seconds; keeps note ends free of clicks

// A small seeded generator so that noise is the same on every pack.
class NoiseSource {
 public:
  // The xorshift steps in Next would stay at zero for ever from a zero state, so a zero seed is
  // swapped for a fixed non-zero one.
  explicit NoiseSource(uint32_t seed) : m_state(seed ? seed : 0x6d2b79f5u) {}
  double Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state / double(UINT32_MAX) * 2.0 - 1.0;
  }

 private:
  uint32_t m_state;
};

// Softens the jumps of square and saw waves (polyBLEP) so high notes do not buzz.
double BandLimitStep(double phase, double increment) {
  // The correction runs from -1 up to 0 in the step after the wrap, and from 0 up to 1 in the step
  // before it. A saw at phase 0 gives -1 - (-1) = 0 and just below phase 1 about 1 - 1 = 0, so
  // both sides of the jump meet.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Holds a reference to the voice, which must outlive it. The phase is accumulated rather than
// computed from the time, so sweeps and vibrato bend the pitch without a jump in the wave.
class Oscillator {
 public:
  Oscillator(const Voice& voice, uint32_t seed) : m_voice(voice), m_noise(seed) {}

  // One sample at `frequency` Hz; `increment` is frequency / rate.
  double Next(double increment) {
    double value = 0;
    switch (m_voice.wave) {
      case Waveform::Sine: value = std::sin(kTwoPi * m_phase); break;
      case Waveform::Triangle: value = 1.0 - 4.0 * std::abs(m_phase - 0.5); break;
      case Waveform::Saw: value = 2.0 * m_phase - 1.0 - BandLimitStep(m_phase, increment); break;
      case Waveform::Square: {
        value = m_phase < m_voice.duty ? 1.0 : -1.0;
        value += BandLimitStep(m_phase, increment);
        // The falling edge lies at `duty`, so the phase is measured again from there: duty 0.25
        // and phase 0.1 give -0.15, which wraps to 0.85.
        double falling = m_phase - m_voice.duty;
        if (falling < 0) falling += 1.0;
        value -= BandLimitStep(falling, increment);
        break;
      }
      case Waveform::Noise: value = m_held; break;
    }
    m_phase += increment;
    if (m_phase >= 1.0) {
      m_phase -= std::floor(m_phase);
      m_held = m_noise.Next();  // noise holds each random value for one period of its pitch
    }
    // From half the sample rate upwards each sample draws a new value, even if the phase did not
    // wrap, as after a first step of 0.6.
    if (m_voice.wave == Waveform::Noise && increment >= 0.5) m_held = m_noise.Next();
    return value;
  }

 private:
  const Voice& m_voice;
  NoiseSource m_noise;
  double m_phase = 0;
  double m_held = 0;
};

// A resonant two-pole filter (the usual audio-cookbook biquad).
class Biquad {
 public:
  // Replaces the coefficients but keeps the past samples, so a sweep can retune the filter in the
  // middle of a note.
  void Tune(const Filter& filter, double cutoff, double rate) {
    // The upper limit (19845 Hz at a rate of 44100) keeps w below pi, where sin(w) and so alpha
    // stay positive for a positive q.
    const double w = kTwoPi * std::clamp(cutoff, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * filter.q), c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (filter.type) {
      case FilterType::LowPass:
        b0 = b2 = (1 - c) / 2;
        b1 = 1 - c;
        break;
      case FilterType::HighPass:
        b0 = b2 = (1 + c) / 2;
        b1 = -(1 + c);
        break;
      case FilterType::BandPass:
        b0 = alpha;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2 * c / a0;
    m_a2 = (1 - alpha) / a0;
  }
  double Process(double x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
  }

 private:
  double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
  double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// The envelope level `t` seconds into a note held for `hold` seconds.
double EnvelopeLevel(const Envelope& envelope, double t, double hold) {
  const double attack = std::max(envelope.attack, kMinAttack);
  const double release = std::max(envelope.release, kMinRelease);
  // With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75. A zero
  // decay never reaches the division.
  auto held = [&](double time) {
    if (time < attack) return time / attack;
    if (time < attack + envelope.decay) return 1.0 - (1.0 - envelope.sustain) * (time - attack) / envelope.decay;
    return envelope.sustain;
  };
  if (t < hold) return held(t);
  // The release starts from the level reached at `hold`, not from the sustain: a note held for
  // half its attack fades from 0.5.
  return held(hold) * std::max(0.0, 1.0 - (t - hold) / release);
}

// Exponential sweep, so that a sweep sounds even across octaves.
double SweptValue(double from, double to, double progress) {
  // A target of zero or less means no sweep. Otherwise 200 to 800 passes 400 halfway, and the
  // clamp holds the target during the release, when progress exceeds 1.
  if (to <= 0 || to == from) return from;
  return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

// Notes may ring past the end of the buffer. With `wrap` the tail is folded onto the start, so
// frame 1030 of 1000 lands on 30 and a loop joins up; without it the tail is dropped.
struct MixTarget {
  std::vector<float>& samples;
  int channels;
  size_t frames;
  bool wrap;
  void Add(size_t frame, double left, double right) {
    if (frame >= frames) {
      if (!wrap) return;
      frame %= frames;
    }
    samples[frame * channels] += float(left);
    if (channels == 2) samples[frame * 2 + 1] += float(right);
  }
};

void RenderNote(const Voice& voice, const Note& note, uint32_t seed, double secondsPerBeat, int rate, MixTarget& mix) {
  const double hold = note.length * secondsPerBeat;
  const double duration = hold + std::max(voice.envelope.release, kMinRelease);
  const size_t first = size_t(std::llround(note.at * secondsPerBeat * rate));
  const size_t count = size_t(std::ceil(duration * rate));
  const double gain = voice.volume * note.volume;
  // Equal-power pan; mono sounds ignore it.
  const double angle = (voice.pan + 1) * std::numbers::pi / 4;
  // The factor sqrt2 makes a centred voice exactly 1 on both sides, as in mono; a voice panned
  // fully to one side gets about 1.41 there.
  const double leftGain = mix.channels == 2 ? std::cos(angle) * std::numbers::sqrt2 : 1.0;
  const double rightGain = std::sin(angle) * std::numbers::sqrt2;

  Oscillator oscillator(voice, seed);
  Biquad filter;
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    double frequency = SweptValue(note.frequency, note.frequencyTo, t / hold);
    if (voice.vibratoDepth != 0) {
      // The depth is in semitones: a depth of 12 doubles the frequency at the top of the swing.
      frequency *= std::pow(2.0, voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoRate * t) / 12.0);
    }
    double value = oscillator.Next(frequency / rate);
    if (voice.filter) {
      // Tuning costs a sine and a cosine, so it is done once in 16 samples. Sample 0 is included,
      // so the filter is set before its first use.
      if (i % 16 == 0)
        filter.Tune(*voice.filter, SweptValue(voice.filter->cutoff, voice.filter->cutoffTo, t / hold), rate);
      value = filter.Process(value);
    }
    value *= gain * EnvelopeLevel(voice.envelope, t, hold);
    mix.Add(first + i, value * leftGain, value * rightGain);
  }
}

// The release floor must match the one in RenderNote, or the last tail would be cut off. Without
// notes the result is 0, and RenderRecipe then makes one silent frame and fails.
double NaturalLengthSeconds(const SoundRecipe& recipe, double secondsPerBeat) {
  double end = 0;
  for (const Voice& voice : recipe.voices) {
    for (const Note& note : voice.notes) {
      end = std::max(end, (note.at + note.length) * secondsPerBeat + std::max(voice.envelope.release, kMinRelease));
    }
  }
  return end;
}

// Recipes with a set length that are not loops end with a short fade instead of a cut.
void FadeTail(std::vector<float>& samples, int channels, int rate) {
  const size_t frames = samples.size() / channels;
  const size_t fade = std::min(frames, size_t(kMinRelease * rate));
  for (size_t i = 0; i < fade; ++i) {
    // i counts back from the end, so the last frame gets level 0 and earlier ones rise towards 1.
    const float level = float(i) / float(fade);
    for (int c = 0; c < channels; ++c) samples[(frames - 1 - i) * channels + c] *= level;
  }
}

}  // namespace

bool RenderRecipe(const SoundRecipe& recipe, RenderedSound& sound, std::string& error) {
  const double secondsPerBeat = 60.0 / recipe.tempo;
  const double seconds =
      recipe.length > 0 ? recipe.length * secondsPerBeat : NaturalLengthSeconds(recipe, secondsPerBeat);
  // Checked before the buffer is allocated, so this failure leaves `sound` untouched; the silence
  // failure further down leaves it filled.
  if (seconds > kMaxSeconds) {
    error = "lasts " + std::to_string(int(seconds)) + " s, more than the " + std::to_string(int(kMaxSeconds)) +
            " s a sound may last";
    return false;
  }
  sound.rate = recipe.rate;
  sound.channels = recipe.stereo ? 2 : 1;
  const size_t frames = std::max<size_t>(1, size_t(std::llround(seconds * recipe.rate)));
  sound.samples.assign(frames * sound.channels, 0.0f);
  MixTarget mix{sound.samples, sound.channels, frames, recipe.loop};

  for (size_t v = 0; v < recipe.voices.size(); ++v) {
    for (size_t n = 0; n < recipe.voices[v].notes.size(); ++n) {
      // The seed depends on the recipe's seed and the two indices, with unsigned wrap-around, so
      // reordering voices or notes changes their noise.
      const uint32_t seed = recipe.seed * 2654435761u + uint32_t(v) * 40503u + uint32_t(n) * 9973u + 1u;
      RenderNote(recipe.voices[v], recipe.voices[v].notes[n], seed, secondsPerBeat, recipe.rate, mix);
    }
  }
  // Must precede the peak search: if the loudest sample were in the faded tail, the result would
  // end up below the peak.
  if (recipe.length > 0 && !recipe.loop) FadeTail(sound.samples, sound.channels, recipe.rate);

  float loudest = 0;
  for (float sample : sound.samples) loudest = std::max(loudest, std::abs(sample));
  if (loudest < 1e-6f) {
    error = "makes no sound (check the volumes, the envelope's sustain and the note lengths)";
    return false;
  }
  const float scale = float(recipe.peak) / loudest;
  for (float& sample : sound.samples) sample *= scale;
  return true;
}

}  // namespace pack
