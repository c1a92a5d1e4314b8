/*
 * Checks the synthesizer from JSON description to 16-bit samples: clip length, seams, peak level,
 * envelope shape, error reports, WAV encoding and giving up part way. Most tests build a
 * description with the small JSON helpers, pass it through MustSynthesize, which records any
 * errors as a test failure, and then look at the samples. The tests for bad input and cancelling
 * call Synthesize directly, since there a result that is not ok is the expected one. One test
 * reads the sound files from disk and is skipped when their folder cannot be found.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/synth_envelope.h"
#include "platform/audio/synth_voice.h"

namespace engine::audio {
namespace {

using nlohmann::json;

// The headroom every clip keeps under full scale, however loud its description asks to be.
constexpr double kPeakCeiling = 0.75 * 32767;

// Samples are widened to int before abs, so -32768 gives 32768, which an int16_t cannot hold. An
// empty clip has a peak of 0.
int Peak(const PcmClip& clip) {
  int peak = 0;
  for (int16_t sample : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

// Each error goes on its own indented line, and an empty list gives an empty string, so the result
// can be appended to any failure message.
std::string Joined(const std::vector<std::string>& errors) {
  std::string text;
  for (const std::string& error : errors) text += "\n  " + error;
  return text;
}

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one. After a failure the caller still gets the result and carries on with it.
SynthResult MustSynthesize(const json& description, int sample_rate = 44100) {
  SynthResult result = Synthesize(description, sample_rate);
  EXPECT_TRUE(result.ok()) << description.dump() << Joined(result.errors);
  return result;
}

// Works on its own copy of the description, so one base can serve several cases; a key that is
// already there is overwritten.
json With(json description, const std::string& key, const json& value) {
  description[key] = value;
  return description;
}

// Mixes noise under a moving filter with a gliding square wave with vibrato, so a repeat run also
// covers the parts whose state changes from sample to sample.
json NoisyEffect(int seed) {
  return With(json::parse(R"({
    "duration": 0.4,
    "layers": [
      {"wave": "noise", "filter": {"type": "bandpass", "cutoff": 800, "cutoff_end": 3000}},
      {"wave": "square", "duty": 0.3, "freq": "C5", "freq_end": "C6", "vibrato": {"rate": 6, "depth": 1}}
    ]})"),
              "seed", seed);
}

// The 1.5 s release is three beats at 120 bpm, so notes near the end ring on past the loop's last
// bar, which the wrapping test relies on.
json SimpleTune(const std::string& notes, int bars) {
  return json{
      {"tune",
       {{"bpm", 120},
        {"bars", bars},
        {"tracks",
         {{{"instrument",
            {{"wave", "triangle"}, {"envelope", {{"decay", 2}, {"sustain", 0}, {"release", 1.5}}}}},
           {"notes", notes}}}}}}};
}

// The second seed shows that the seed reaches the noise; without it, a synthesizer that ignored
// the seed would pass as well.
TEST(SynthTest, SameDescriptionGivesSameSamples) {
  const PcmClip first = MustSynthesize(NoisyEffect(7)).clip;
  const PcmClip again = MustSynthesize(NoisyEffect(7)).clip;
  const PcmClip other_seed = MustSynthesize(NoisyEffect(8)).clip;
  EXPECT_EQ(first.samples, again.samples);
  EXPECT_NE(first.samples, other_seed.samples);
}

TEST(SynthTest, ClipHasExactlyTheRequestedLength) {
  struct Case {
    json description;
    int sample_rate;
    size_t samples;
  };
  // Lengths round to the nearest sample: 0.0101 s at 22050 Hz is 222.7, so 223, while 1.23457 s at
  // 48000 Hz is 59259.4, so 59259. In the last case the layer would run to 2.25 s, yet the clip
  // stays at 0.3 s.
  const std::vector<Case> cases = {
      {{{"duration", 0.5}, {"layers", {{{"freq", 440}}}}}, 44100, 22050},
      {{{"duration", 0.0101}, {"layers", {{{"freq", 440}}}}}, 22050, 223},
      {{{"duration", 1.23457}, {"layers", {{{"wave", "noise"}}}}}, 48000, 59259},
      {{{"duration", 2}, {"loop", true}, {"layers", {{{"freq", 110}}}}}, 44100, 88200},
      {{{"duration", 0.3}, {"layers", {{{"freq", 440}, {"start", 0.25}, {"length", 2}}}}},
       8000,
       2400},
  };
  for (const Case& c : cases) {
    const SynthResult result = MustSynthesize(c.description, c.sample_rate);
    EXPECT_EQ(result.clip.samples.size(), c.samples) << c.description.dump();
    EXPECT_EQ(result.clip.sample_rate, c.sample_rate);
  }
}

TEST(SynthTest, TuneLastsWholeBars) {
  struct Case {
    json description;
    double seconds;
  };
  // At 120 bpm a beat is half a second.
  const std::vector<Case> cases = {
      {SimpleTune("C5 1/4, E5 1/4", 2), 4.0},
      {json::parse(R"({"tune": {"bpm": 120, "tracks": [
          {"instrument": {}, "notes": "C5 1/4, E5 1/4, G5 1/2, C6 1/4"}]}})"),
       4.0},
      {json::parse(R"({"tune": {"bpm": 90, "beats_per_bar": 3, "tracks": [
          {"instrument": {}, "notes": ["C5 3/4 |", "E5 1/4, r 1/2"]},
          {"instrument": {}, "notes": "C3 1/4", "repeat": true}]}})"),
       4.0},
  };
  // The first tune has two beats of notes but asks for 2 bars, 8 beats or 4 s. The second has five
  // beats, which round up to 2 bars. The third has 6 beats of 2/3 s each, again 4 s, with its
  // one-beat second track repeated to fill them.
  for (const Case& c : cases) {
    const SynthResult result = MustSynthesize(c.description);
    EXPECT_DOUBLE_EQ(result.clip.Seconds(), c.seconds) << c.description.dump();
  }
}

TEST(SynthTest, NotesRingingPastTheLoopEndWrapToTheStart) {
  const PcmClip one_bar = MustSynthesize(SimpleTune("r 1/2, G5 1/4, C6 1/4", 1)).clip;
  // The first bar is a rest, so only the wrapped tail can sound there.
  EXPECT_GT(std::abs(one_bar.samples[100]), 100);
  // Playing the one-bar loop twice must sound exactly like writing the bar out twice.
  const PcmClip two_bars =
      MustSynthesize(SimpleTune("r 1/2, G5 1/4, C6 1/4, r 1/2, G5 1/4, C6 1/4", 2)).clip;
  // Equal lengths must be settled first, since the loop below takes its index range from one clip
  // and wraps it round the other.
  ASSERT_EQ(two_bars.samples.size(), 2 * one_bar.samples.size());
  for (size_t n = 0; n < two_bars.samples.size(); ++n) {
    // The two clips are rounded to integers separately, so they may differ by 1. ASSERT stops at
    // the first mismatch instead of reporting thousands.
    ASSERT_NEAR(two_bars.samples[n], one_bar.samples[n % one_bar.samples.size()], 1) << n;
  }
}

TEST(SynthTest, LoopingEffectHasNoStepAtTheSeam) {
  // 110 Hz fits a whole number of cycles into 2 s, so the seam lands mid-wave, not at a zero.
  const PcmClip clip =
      MustSynthesize(
          {{"duration", 2}, {"loop", true}, {"layers", {{{"freq", 110}, {"gain", 0.5}}}}})
          .clip;
  // A sine moves at most 2 * pi * freq / rate times its peak per sample. For a peak of 16384 that
  // is 256, and the 2 added for rounding makes 258, so the seam may step no more than neighbouring
  // samples do.
  const int largest_step = static_cast<int>(2 * std::numbers::pi * 110 / 44100 * Peak(clip)) + 2;
  EXPECT_LE(std::abs(clip.samples.back() - clip.samples.front()), largest_step);
  // A silent clip would have no step either, so the sound must also be there.
  EXPECT_GT(Peak(clip), 0.2 * 32767);
}

// The layer asks for 5 s in a 0.2 s clip, so it is still sounding when the clip stops; the end has
// to be faded to exactly 0, or it would click.
TEST(SynthTest, OneShotEndsInSilence) {
  const PcmClip clip =
      MustSynthesize(
          {{"duration", 0.2}, {"layers", {{{"wave", "saw"}, {"freq", 300}, {"length", 5}}}}})
          .clip;
  EXPECT_EQ(clip.samples.back(), 0);
}

TEST(SynthTest, PeakStaysUnderTheCeilingAndQuietSoundsStayQuiet) {
  struct Case {
    json description;
    double min_peak;
    double max_peak;
  };
  json loud_layers = json::array();
  // Twelve equal square waves in step add up to far more than full scale, which forces the clip to
  // be turned down.
  for (int i = 0; i < 12; ++i) loud_layers.push_back({{"wave", "square"}, {"freq", 220}});
  // Each case has a lower bound too. The loud ones must land between 0.7 and 0.75 of full scale,
  // so they are not turned down further than needed. The one with gain 0.1 must stay near 3277,
  // which fails if quiet clips are raised to the ceiling.
  const std::vector<Case> cases = {
      {{{"duration", 0.5}, {"gain", 1}, {"layers", loud_layers}}, 0.7 * 32767, kPeakCeiling},
      {{{"duration", 0.5}, {"gain", 0.1}, {"layers", {{{"freq", 440}}}}},
       0.095 * 32767,
       0.1 * 32767 + 1},
      {With(SimpleTune("C4+E4+G4+C5+E5+G5 1/1", 1), "gain", 1), 0.7 * 32767, kPeakCeiling},
  };
  for (const Case& c : cases) {
    const int peak = Peak(MustSynthesize(c.description).clip);
    EXPECT_GE(peak, c.min_peak) << c.description.dump();
    EXPECT_LE(peak, c.max_peak) << c.description.dump();
  }
}

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  // With these times the attack ends at 0.1 s, the decay at 0.3 s, and the release runs from the
  // gate at 1.0 s to 1.4 s. The checks sit on those corners and between them.
  const AdsrEnvelope envelope{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.4};
  const double gate = 1.0;
  EXPECT_DOUBLE_EQ(envelope.Level(0.0, gate), 0.0);
  EXPECT_NEAR(envelope.Level(0.05, gate), 0.5, 1e-9);
  EXPECT_NEAR(envelope.Level(0.1, gate), 1.0, 1e-9);
  EXPECT_NEAR(envelope.Level(0.3, gate), 0.5, 1e-9);
  EXPECT_NEAR(envelope.Level(0.9, gate), 0.5, 1e-9);
  EXPECT_NEAR(envelope.Level(gate + 0.4, gate), 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(envelope.Level(5.0, gate), 0.0);
  double previous = 1.0;
  // From the top of the attack on, the level may only fall or hold; the small allowance absorbs
  // floating-point error.
  for (double t = 0.1; t <= gate + 0.4; t += 0.01) {
    const double level = envelope.Level(t, gate);
    EXPECT_LE(level, previous + 1e-12) << t;
    previous = level;
  }
  // Let go during the attack, the release starts from where the level had got to.
  EXPECT_LT(envelope.Level(0.051, 0.05), 0.5);
  // The gate closes at 0.05 s with the level at 0.5. One millisecond into a 0.4 s release it has
  // barely dropped, so a release starting from full level or from sustain's own timing would show.
  EXPECT_GT(envelope.Level(0.051, 0.05), 0.4);
}

TEST(SynthTest, BadDescriptionsAreReportedWithThePath) {
  // Here error is only the start of the expected message, so the wording after it can change
  // freely. The path in front, such as layers[0].filter[1].cutoff, has to match exactly.
  struct Case {
    std::string description;
    std::string error;
    int sample_rate = 44100;
  };
  // The last case guards the total work: 64 repeats of 60 s in each of two layers make 7680 s,
  // although every single value is within its range.
  const std::vector<Case> cases = {
      {R"({"duration": 1, "layers": [{"freq": 440}, {"wave": "sqare", "freq": 440}]})",
       "layers[1].wave: unknown wave 'sqare' (sine, triangle, square, saw, noise)"},
      {R"({"duration": 1, "layers": [{"freq": 440, "atack": 0.1}]})",
       "layers[0].atack: unknown key"},
      {R"({"layers": [{"freq": 440}]})", "duration: missing"},
      {R"({"duration": -1, "layers": [{"freq": 440}]})",
       "duration: must be a number from 0.01 to 60 (seconds), got -1"},
      {R"({"duration": "1", "layers": [{"freq": 440}]})", "duration: must be a number"},
      {R"({"duration": 1, "layers": [{"freq": 440, "envelope": {"sustain": 2}}]})",
       "layers[0].envelope.sustain: must be a number from 0 to 1, got 2"},
      {R"({"duration": 1, "layers": [{"freq": "H4"}]})", "layers[0].freq: must be a frequency"},
      {R"({"duration": 1, "layers": [{"wave": "sine"}]})", "layers[0].freq: missing"},
      {R"({"duration": 1, "layers": [{"wave": "noise", "freq": 440}]})",
       "layers[0].freq: noise has no pitch"},
      {R"({"duration": 1, "layers": [{"freq": 440, "duty": 0.2}]})",
       "layers[0].duty: only a square wave has a duty"},
      {R"({"duration": 1, "layers": [{"wave": "noise", "filter": {"type": "lowpas", "cutoff": 500}}]})",
       "layers[0].filter.type: unknown filter type 'lowpas' (lowpass, highpass, bandpass)"},
      {R"({"duration": 1, "layers": [{"wave": "noise", "filter": [{"type": "lowpass", "cutoff": 500},
           {"type": "highpass"}]}]})",
       "layers[0].filter[1].cutoff: missing"},
      {R"({"duration": 1, "layers": [{"freq": 440, "start": 2}]})",
       "layers[0].start: 2 s is at or past the end of the 1 s clip"},
      {R"({"duration": 1, "layers": [{"freq": 440, "repeat": {"count": 2.5}}]})",
       "layers[0].repeat.count: must be a whole number"},
      {R"({"duration": 1, "layers": []})", "layers: must be a list"},
      {R"([1, 2])", "description: must be a JSON object"},
      {R"({"duration": 1})", "description: needs exactly one of 'layers'"},
      {R"({"duration": 4, "tune": {"bpm": 120, "tracks": [{"instrument": {}, "notes": "C5 1"}]}})",
       "duration: leave it out of a tune"},
      {R"({"tune": {"bpm": 120, "tracks": [{"instrument": {}, "notes": "C5 1/4, H5 1/4"}]}})",
       "tune.tracks[0].notes[1]: 'H5 1/4': unknown note 'H5'"},
      {R"({"tune": {"bpm": 120, "tracks": [{"instrument": {}, "notes": ["C5 1/0"]}]}})",
       "tune.tracks[0].notes[0]: 'C5 1/0': bad length '1/0'"},
      {R"({"tune": {"bpm": 120, "tracks": [{"instrument": {}, "notes": "C5"}]}})",
       "tune.tracks[0].notes[0]: 'C5': write a note and its length"},
      {R"({"tune": {"bpm": 120, "bars": 1, "tracks": [{"instrument": {}, "notes": "C5 1, D5 1"}]}})",
       "tune.tracks[0].notes: lasts 8 beats, more than the tune's 4"},
      {R"({"tune": {"bpm": 120, "tracks": [{"instrument": {}, "notes": "C5 3/4 | D5 1/4"}]}})",
       "tune.tracks[0].notes: bar line after 3 beats is not at the end of a bar of 4 beats"},
      {R"({"tune": {"bpm": 120, "tracks": [{"instrument": {}, "notes": "C5 1"},
           {"instrument": {}, "notes": "C3 3/4", "repeat": true}]}})",
       "tune.tracks[1].notes: a repeating pattern of 3 beats does not fit evenly"},
      {R"({"tune": {"bpm": 120, "tracks": [{"instrument": {"freq": 440}, "notes": "C5 1"}]}})",
       "tune.tracks[0].instrument.freq: not used in an instrument"},
      {R"({"tune": {"tracks": [{"instrument": {}, "notes": "C5 1"}]}})", "tune.bpm: missing"},
      {R"({"duration": 1, "layers": [{"freq": 440}]})", "sample_rate: must be from 8000", 0},
      {R"({"duration": 60, "layers": [{"freq": 440, "repeat": {"count": 64}},
           {"wave": "noise", "repeat": {"count": 64}}]})",
       "description: its notes and layers add up to 7680 s"},
  };
  for (const Case& c : cases) {
    SynthResult result;
    ASSERT_NO_THROW(result = Synthesize(json::parse(c.description), c.sample_rate));
    EXPECT_FALSE(result.ok()) << c.description;
    EXPECT_TRUE(result.clip.samples.empty()) << c.description;
    // Comparing with rfind at position 0 is a prefix test. One matching error is enough, so a
    // description may raise others besides.
    const bool found = std::any_of(result.errors.begin(), result.errors.end(),
                                   [&](const std::string& e) { return e.rfind(c.error, 0) == 0; });
    EXPECT_TRUE(found) << c.description << "\nwanted: " << c.error
                       << "\ngot:" << Joined(result.errors);
  }
}

TEST(SynthTest, EveryProblemIsReportedAtOnce) {
  const SynthResult result = Synthesize(json::parse(
      R"({"duration": 1, "gain": 3, "layers": [{"wave": "sqare", "freq": 440}, {"freq": -5}]})"));
  // The gain, the misspelt wave and the negative frequency give one error each. An exact count
  // also rules out follow-on errors, such as a complaint about the frequency of the layer whose
  // wave is unknown.
  EXPECT_EQ(result.errors.size(), 3u) << Joined(result.errors);
}

TEST(SynthTest, WavHeaderDescribesTheSamples) {
  const PcmClip clip{.sample_rate = 22050, .samples = {0, 1000, -1000, 32767}};
  const std::vector<uint8_t> wav = EncodeWav(clip);
  // The header takes 44 bytes and four 16-bit samples take 8.
  ASSERT_EQ(wav.size(), 44u + 8u);
  // Reads four bytes, lowest first. The top byte is made unsigned before the shift, as shifting it
  // by 24 as an int could reach the sign bit.
  auto u32 = [&](size_t at) {
    return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
           static_cast<uint32_t>(wav[at + 3]) << 24;
  };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes, the tag and the size field itself: 52 - 8 = 44.
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(u32(40), 8u);
  // Samples start at byte 44, two bytes each, so the second is at 46 and the third at 48. The cast
  // back to int16_t restores the sign of -1000.
  EXPECT_EQ(static_cast<int16_t>(wav[46] | wav[47] << 8), 1000);
  EXPECT_EQ(static_cast<int16_t>(wav[48] | wav[49] << 8), -1000);
}

std::filesystem::path FindSoundsFolder() {
#ifdef CAKEPARTY_ASSETS_DIR
  return std::filesystem::path(CAKEPARTY_ASSETS_DIR) / "sounds";
#else
  std::filesystem::path folder = std::filesystem::current_path();
  // Looks in the current folder and up to five above it, so the test can run from within a build
  // folder. An empty path tells the caller that nothing was found.
  for (int up = 0; up < 6; ++up, folder = folder.parent_path()) {
    if (std::filesystem::is_directory(folder / "assets" / "sounds")) {
      return folder / "assets" / "sounds";
    }
  }
  return {};
#endif
}

TEST(SynthTest, EveryShippedSoundSynthesisesSoftly) {
  const std::filesystem::path folder = FindSoundsFolder();
  if (folder.empty())
    GTEST_SKIP() << "assets/sounds is not above " << std::filesystem::current_path();
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    std::ifstream file(entry.path());
    // With exceptions turned off, a broken file comes back as a discarded value, so the next line
    // can name the file in its failure.
    const json description = json::parse(file, nullptr, false);
    ASSERT_FALSE(description.is_discarded()) << entry.path() << " is not valid JSON";
    const SynthResult result = Synthesize(description);
    ASSERT_TRUE(result.ok()) << entry.path() << Joined(result.errors);
    EXPECT_GT(Peak(result.clip), 0.05 * 32767) << entry.path() << " is nearly silent";
    // A clip that had to be turned down peaks at the ceiling, about 24575, so anything that close
    // counts as too loud and the fix belongs in the file's gain.
    EXPECT_LT(Peak(result.clip), kPeakCeiling - 1)
        << entry.path() << " is loud enough to be turned down; lower its gain";
    EXPECT_LE(result.clip.Seconds(), 16.0) << entry.path();
  }
  // An empty folder would otherwise pass without a single sound checked.
  EXPECT_GT(count, 0);
}

// A caller's "give up?" that says yes from its `trip`th asking on, and counts the askings.
struct CountingCancel {
  int trip;
  int asked = 0;
  std::function<bool()> Query() {
    // The function holds a pointer to this object, which must therefore outlive it. Once the
    // answer is yes it stays yes, and asked goes on counting, so a question too many shows up.
    return [this] { return ++asked >= trip; };
  }
};

TEST(SynthCancelTest, GivesUpAtTheFirstBlockAfterBeingToldAndKeepsNothing) {
  const json cases[] = {
      NoisyEffect(3),
      SimpleTune("C5 1/4, E5 1/4, G5 1/4, C6 1/4 | G5 1 | C5+E5+G5 1", 3),
  };
  for (const json& description : cases) {
    // Set too high to be reached, so this run finishes and its count shows how many questions a
    // whole rendering asks.
    CountingCancel never{1 << 30};
    const std::function<bool()> never_query = never.Query();
    const SynthResult whole = Synthesize(description, 44100, never_query);
    ASSERT_TRUE(whole.ok()) << description.dump() << Joined(whole.errors);
    // Asked once a block of every voice, so a quit waits for one block at most, however long
    // the sound.
    EXPECT_GE(never.asked, static_cast<long>(whole.clip.samples.size()) / kCancelBlockSamples);
    EXPECT_EQ(whole.clip.samples, MustSynthesize(description).clip.samples)
        << "asking changes nothing";

    // Gives up at the first question, the second, half way and at the very last one, where nearly
    // everything is rendered and must still be thrown away.
    for (int trip : {1, 2, never.asked / 2, never.asked}) {
      CountingCancel cancel{trip};
      const SynthResult given_up = Synthesize(description, 44100, cancel.Query());
      EXPECT_TRUE(given_up.cancelled) << trip;
      EXPECT_FALSE(given_up.ok());
      // No errors together with the cancelled flag lets a caller tell giving up from a bad
      // description, as ok() is false for both.
      EXPECT_TRUE(given_up.errors.empty()) << Joined(given_up.errors);
      EXPECT_TRUE(given_up.clip.samples.empty()) << "half a sound is never handed out";
      EXPECT_EQ(cancel.asked, trip) << "not one block rendered after the yes";
    }
  }
}

}  // namespace
}  // namespace engine::audio
