/*
 * Checks the sound synthesiser by its results: a JSON recipe is written to a scratch folder,
 * turned into Ogg Vorbis bytes, decoded back to 16-bit samples and measured. Because that encoding
 * is lossy, decoded sound is judged by length, sign changes and rough peaks with tolerances, while
 * exact bytes are compared for repeated runs and for WAV input. The exact peak level is read from
 * the rendered samples before encoding. Broken sources must fail with a message that names the
 * file and the fault, and pitch names are parsed directly, without making a sound.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/tools/art/ArtTestFiles.h"
#include "tools/pack/sound/SoundRecipe.h"
#include "tools/pack/sound/SoundSynth.h"
#include "tools/pack/sound/Synthesiser.h"

namespace pack {
namespace {

using test::ScratchFolder;

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  // Samples are interleaved, so a frame is one sample per channel: 44100 stereo samples are 22050
  // frames.
  size_t Frames() const { return samples.size() / size_t(channels); }
  int Peak() const {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
  }
  // Sign changes of channel `channel` in frames [from, to).
  int Crossings(size_t from, size_t to, int channel = 0) const {
    int count = 0;
    // Starts one frame late because each frame is compared with the one before it. Zero counts as
    // not negative, so a wave that touches zero from above and rises again adds nothing. A plain
    // tone crosses twice a cycle: 440 Hz gives about 880 in one second.
    for (size_t i = from + 1; i < to; ++i)
      count += (samples[(i - 1) * channels + channel] < 0) != (samples[i * channels + channel] < 0);
    return count;
  }
};

// Decodes Ogg Vorbis bytes from memory.
struct MemoryStream {
  // A reference, not a copy: the bytes must outlive the stream.
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
};
// Follows the contract of fread: it returns whole items, not bytes, and 0 once the data is used
// up. The request is cut to what is left, so the copy cannot run past the end of the bytes.
size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
  auto& m = *static_cast<MemoryStream*>(source);
  const size_t n = std::min(size * count, m.bytes.size() - m.at);
  std::memcpy(into, m.bytes.data() + m.at, n);
  m.at += n;
  return size ? n / size : 0;
}

Wav Decode(const std::vector<uint8_t>& bytes) {
  Wav wav;
  MemoryStream stream{bytes};
  OggVorbis_File file;
  // Without a seek function vorbisfile treats the source as a plain forward stream, which is
  // enough for one pass. Without a close function it leaves the memory to the caller.
  const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  const int opened = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks);
  EXPECT_EQ(opened, 0) << "not an Ogg Vorbis stream";
  // EXPECT_EQ records the failure but carries on, so a stream that did not open has to leave here,
  // before ov_info uses the file.
  if (opened != 0) return wav;
  const vorbis_info* info = ov_info(&file, -1);
  wav.channels = info->channels;
  wav.rate = int(info->rate);
  // Vorbis stores no bit depth; 16 is simply the sample width requested from ov_read below.
  wav.bits = 16;
  char buffer[8192];
  int section = 0;
  // The arguments ask for little-endian, two-byte, signed samples. One call may return far less
  // than the buffer holds, hence the loop; 0 at the end and a negative error code both stop it.
  for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
    const size_t first = wav.samples.size();
    // The result of ov_read is in bytes: 4096 bytes add 2048 samples, which in stereo are 1024
    // frames.
    wav.samples.resize(first + size_t(got) / 2);
    std::memcpy(wav.samples.data() + first, buffer, size_t(got));
  }
  ov_clear(&file);
  return wav;
}

Wav Synthesise(const ScratchFolder& folder, const std::string& recipe) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(SynthesiseSound(folder.Write("test.sound.json", recipe), bytes, error)) << error;
  return Decode(bytes);
}

// 0.89 * 32767 is 29162.6, rounded up.
constexpr int kDefaultPeak = 29163;  // 0.89 of full scale

TEST(SoundSynth, RecipeWithNoiseGivesTheSameBytesEveryTime) {
  ScratchFolder folder;
  const auto file = folder.Write("hit.sound.json", R"({"seed": 7, "voices": [
      {"wave": "noise", "envelope": [0.001, 0.1, 0, 0.05], "filter": {"type": "bandpass", "cutoff": 3000, "to": 500, "q": 2},
       "notes": [{"at": 0, "len": 0.2, "pitch": 9000}]},
      {"wave": "square", "duty": 0.3, "notes": [{"at": 0.05, "len": 0.1, "pitch": "A5", "to": "A3"}]}]})");
  std::vector<uint8_t> first, second;
  std::string error;
  ASSERT_TRUE(SynthesiseSound(file, first, error)) << error;
  ASSERT_TRUE(SynthesiseSound(file, second, error)) << error;
  // Whole files are compared, so the Ogg framing has to repeat as well as the samples.
  EXPECT_EQ(first, second);
  // These two recipes differ in the seed alone, so a difference in the bytes can come from nothing
  // else.
  const auto otherSeed = folder.Write(
      "other.sound.json", R"({"seed": 8, "voices": [{"wave": "noise", "notes": [{"len": 0.2, "pitch": 9000}]}]})");
  const auto sameSeed = folder.Write(
      "same.sound.json", R"({"seed": 7, "voices": [{"wave": "noise", "notes": [{"len": 0.2, "pitch": 9000}]}]})");
  std::vector<uint8_t> a, b;
  ASSERT_TRUE(SynthesiseSound(otherSeed, a, error));
  ASSERT_TRUE(SynthesiseSound(sameSeed, b, error));
  EXPECT_NE(a, b) << "the seed changes the noise";
}

TEST(SoundSynth, LengthFollowsNotesTempoAndRate) {
  ScratchFolder folder;
  struct Case {
    const char* recipe;
    int rate, channels;
    size_t frames;
  } cases[] = {
      // Last note ends at 0.5 + 0.25 s, then a 0.25 s release.
      {R"({"voices": [{"envelope": [0.01, 0, 1, 0.25], "notes": [{"at": 0.5, "len": 0.25, "pitch": "A4"}]}]})", 44100,
       1, 44100},
      // Two beats at 120 a minute, at the lower rate, in stereo: the set length wins.
      {R"({"rate": 22050, "stereo": true, "tempo": 120, "length": 2, "voices": [{"sequence": "C4 D4 E4 F4 G4 A4", "step": 1}]})",
       22050, 2, 22050},
      // A sequence of four steps of half a beat at 240 a minute with a 0.125 s release: 0.5 s + 0.125 s.
      {R"({"tempo": 240, "voices": [{"envelope": [0.01, 0, 1, 0.125], "gate": 1, "step": 0.5, "sequence": "C5 - E5:2"}]})",
       44100, 1, 27563},
  };
  for (const Case& c : cases) {
    const Wav wav = Synthesise(folder, c.recipe);
    EXPECT_EQ(wav.rate, c.rate) << c.recipe;
    EXPECT_EQ(wav.channels, c.channels) << c.recipe;
    EXPECT_EQ(wav.bits, 16) << c.recipe;
    // One frame of slack covers rounding: in the last case 0.625 s * 44100 is 27562.5 frames. In
    // the second, six one-beat steps would last 3 s, but the set length of two beats cuts them to
    // 1 s, or 22050 frames.
    EXPECT_NEAR(double(wav.Frames()), double(c.frames), 1.0) << c.recipe;
  }
}

// The normalising is the synthesiser's: checked on its samples, before the
// lossy encoding rounds them.
float RenderedPeak(const std::string& text) {
  SoundRecipe recipe;
  RenderedSound sound;
  std::string error;
  // The && keeps a recipe that did not parse from being rendered. The peak then stays 0, so the
  // caller's comparison fails too.
  EXPECT_TRUE(ParseSoundRecipe(text, recipe, error) && RenderRecipe(recipe, sound, error)) << error;
  float peak = 0;
  for (float s : sound.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(SoundSynth, LoudestSampleSitsAtThePeakAndNothingClips) {
  // Eight loud voices on top of one another would clip many times over without normalising.
  std::string voices;
  for (int i = 0; i < 8; ++i)
    voices += std::string(i ? "," : "") + R"({"wave": "square", "volume": 4, "notes": [{"len": 0.3, "pitch": "C3"}]})";
  // The recipe sets no peak, so this also pins down the default of 0.89.
  EXPECT_NEAR(RenderedPeak(R"({"voices": [)" + voices + "]}"), 0.89f, 1e-4f);
  // Normalising works upwards as well: a voice at volume 0.01 is raised to the peak of 0.25 that
  // the recipe asks for.
  EXPECT_NEAR(RenderedPeak(R"({"peak": 0.25, "voices": [{"volume": 0.01, "notes": [{"len": 0.3, "pitch": "C3"}]}]})"),
              0.25f, 1e-4f);
}

TEST(SoundSynth, PitchesSweepsAndPanLandWhereTheRecipeSays) {
  ScratchFolder folder;
  const Wav tone =
      Synthesise(folder, R"({"voices": [{"envelope": [0.001, 0, 1, 0.01], "notes": [{"len": 1, "pitch": "A4"}]}]})");
  EXPECT_NEAR(tone.Crossings(0, 44100), 880, 4) << "A4 is 440 Hz";

  const Wav sweep = Synthesise(
      folder, R"({"voices": [{"envelope": [0.001, 0, 1, 0.01], "notes": [{"len": 1, "pitch": 200, "to": 800}]}]})");
  // Each window is a tenth of a second, 4410 frames, at either end of the note.
  const int early = sweep.Crossings(0, 4410), late = sweep.Crossings(44100 - 4410, 44100);
  // Two crossings a cycle at 200 Hz for 0.1 s make 40. The pitch is already rising, and for an
  // even climb in octaves its mean over that tenth is (4^0.1 - 1) / (0.1 * ln 4), about 1.07 times
  // the start, so about 43 are expected.
  EXPECT_NEAR(early, 2 * 200 * 0.1 * 1.07, 8);
  EXPECT_GT(late, early * 3) << "the sweep ends two octaves up";

  const Wav panned =
      Synthesise(folder, R"({"stereo": true, "voices": [{"pan": -1, "notes": [{"len": 0.2, "pitch": "A4"}]}]})");
  int rightPeak = 0;
  // The right channel is the odd sample of each pair. A peak of 1 is tolerated, as the lossy
  // encoding may leave a trace.
  for (size_t i = 0; i < panned.Frames(); ++i)
    rightPeak = std::max(rightPeak, std::abs(int(panned.samples[i * 2 + 1])));
  EXPECT_LT(rightPeak, 2) << "hard left leaves the right channel silent";
}

TEST(SoundSynth, LoopingMusicWrapsItsTailsToTheStartSoTheJoinIsSeamless) {
  ScratchFolder folder;
  // A note held across the end of a two-beat loop with a long release.
  const Wav loop = Synthesise(folder, R"({"length": 2, "loop": true, "voices": [
      {"wave": "triangle", "envelope": [0.01, 0, 1, 0.5], "notes": [{"at": 1.5, "len": 0.5, "pitch": "C4"}]}]})");
  // The length is exactly two seconds, with no release added after it. The note ends at 2.0 s and
  // its 0.5 s release belongs in the first half second of the loop. ASSERT stops the test here if
  // the length is wrong, as the loop below indexes the first 4410 samples.
  ASSERT_EQ(loop.Frames(), 88200u);
  int headPeak = 0;
  for (size_t i = 0; i < 4410; ++i) headPeak = std::max(headPeak, std::abs(int(loop.samples[i])));
  EXPECT_GT(headPeak, kDefaultPeak / 4) << "the release sounds on at the start of the loop";
  const int jump = std::abs(loop.samples.front() - loop.samples.back());
  // Played in a loop, the last sample is followed by the first. A full-level triangle at 261.6 Hz
  // moves by about 4 * 29163 * 261.6 / 44100, or 692, per sample, so 1200 lets the wave's own
  // slope through but not a click.
  EXPECT_LT(jump, 1200) << "no step where the end meets the start";
}

TEST(SoundSynth, BrokenSourcesFailWithAMessageNamingTheFault) {
  struct Case {
    const char* name;
    const char* content;
    const char* expected;
  } cases[] = {
      {"a.sound.json", "{\"voices\": [", "not valid JSON"},
      {"b.sound.json", R"({"voices": []})", "non-empty 'voices'"},
      {"c.sound.json", R"({"voices": [{"wave": "organ", "notes": [{"pitch": "A4"}]}]})", "voice 0: 'wave' must be"},
      {"d.sound.json", R"({"voices": [{"notes": [{"pitch": "H4"}]}]})", "note 0: 'pitch' must be a note name"},
      {"e.sound.json", R"({"voices": [{"sequence": "C4 X9"}]})", "sequence step 'X9'"},
      {"f.sound.json", R"({"loop": true, "voices": [{"notes": [{"pitch": "A4"}]}]})", "looping sound needs a 'length'"},
      {"g.sound.json", R"({"rate": 48000, "voices": [{"notes": [{"pitch": "A4"}]}]})", "'rate' must be 44100 or 22050"},
      {"h.sound.json", R"({"voices": [{"volume": 0, "notes": [{"pitch": "A4"}]}]})", "makes no sound"},
      {"i.sound.json", R"({"voices": [{"notes": [{"pitch": "A4", "length": 2}]}]})", "note 0: unknown field 'length'"},
      {"j.sound.json", R"({"voices": [{"envelope": [0.1, 0.1, 2, 0.1], "notes": [{"pitch": "A4"}]}]})", "sustain"},
      {"k.sound.json", R"({"voices": [{"notes": [{"at": 400, "pitch": "A4"}]}]})", "more than the 300 s"},
      {"l.wav", "RIFX....WAVE", "not a WAV file"},
      {"m.ogg", "RIFF", "not an Ogg file"},
      {"n.mp3", "ID3", "not a sound source"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    // Starts with a byte in it, so that the emptiness check below proves a failed call clears the
    // output.
    std::vector<uint8_t> wav{1};
    std::string error;
    EXPECT_FALSE(SynthesiseSound(folder.Write(c.name, c.content), wav, error)) << c.name;
    EXPECT_TRUE(wav.empty()) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << c.name << ": " << error;
    // The expected text is a fragment, so the rest of a message may be reworded without touching
    // the table.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
  }
  // The explicit length is needed because the text holds zero bytes, at which a plain C string
  // would end. The size field of 4 counts just the four letters of WAVE.
  const std::string realWav("RIFF\x04\0\0\0WAVE", 12);
  std::vector<uint8_t> wav;
  std::string error;
  ASSERT_TRUE(SynthesiseSound(folder.Write("real.wav", realWav), wav, error)) << error;
  EXPECT_EQ(std::string(wav.begin(), wav.end()), realWav) << "WAV files pass through unchanged";
}

TEST(SoundSynth, PitchNamesReadAsEqualTemperament) {
  struct Case {
    const char* text;
    double hz;
  } valid[] = {{"A4", 440},      {"A5", 880},     {"C4", 261.626}, {"C#5", 554.365},
               {"Bb3", 233.082}, {"c4", 261.626}, {"123.5", 123.5}};
  // Names count semitones from A4 at 440 Hz: C4 is nine below, 440 * 2^(-9/12) = 261.626, and C#5
  // is four above, 554.365. Lower-case letters are accepted, and a bare number is taken as hertz.
  for (const Case& c : valid) {
    ASSERT_TRUE(ParsePitch(c.text).has_value()) << c.text;
    EXPECT_NEAR(*ParsePitch(c.text), c.hz, 0.01) << c.text;
  }
  // A name needs a known letter and a one-digit octave, so "C#" and "A10" are refused; a negative
  // frequency is refused too.
  for (const char* text : {"", "H4", "C", "C#", "A10", "4x", "-3"}) EXPECT_FALSE(ParsePitch(text).has_value()) << text;
}

}  // namespace
}  // namespace pack
