/*
 * Reads one layer of sound from JSON: its wave, pitch, timing, envelope, modulation, filters and
 * overtones. ParseLayer is the entry point and passes nested objects to small parsers, along with
 * a path that locates errors. The wave is read first because it decides which other keys make
 * sense, and the role decides whether pitch and timing keys are read or refused. Errors go to the
 * checker while parsing carries on with defaults, so a filled Layer does not mean that the input
 * was valid.
 */
#include "platform/audio/synth_parse_layer.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/audio/synth_notes.h"

namespace engine::audio {
namespace {

using nlohmann::json;

// Shorter ramps than this click audibly, so they are lengthened rather than refused.
constexpr double kMinRampSeconds = 0.002;
constexpr double kMinFreq = 20.0;
constexpr double kMaxFreq = 20000.0;
constexpr double kMaxSeconds = 60.0;
constexpr size_t kMaxPartials = 16;
constexpr size_t kMaxFilters = 4;

constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves = {{
    {"sine", Wave::kSine},
    {"triangle", Wave::kTriangle},
    {"square", Wave::kSquare},
    {"saw", Wave::kSaw},
    {"noise", Wave::kNoise},
}};

constexpr std::array<std::pair<std::string_view, FilterType>, 3> kFilterTypes = {{
    {"lowpass", FilterType::kLowPass},
    {"highpass", FilterType::kHighPass},
    {"bandpass", FilterType::kBandPass},
}};

// Finds a name in a table and returns its enum value. The list of choices grows while the search
// goes on, so it is complete exactly when nothing matched and the message needs it. An absent key
// gives nullopt without an error, which leaves the caller to pick a default or complain.
template <typename T, size_t N>
std::optional<T> Lookup(JsonChecker& checker, const json& object, std::string_view key,
                        const std::string& path,
                        const std::array<std::pair<std::string_view, T>, N>& names,
                        std::string_view what) {
  const std::optional<std::string> name = checker.String(object, key, path);
  if (!name) return std::nullopt;
  std::string choices;
  for (const auto& [text, value] : names) {
    if (text == *name) return value;
    choices += choices.empty() ? "" : ", ";
    choices += text;
  }
  checker.Error(JoinPath(path, key),
                "unknown " + std::string(what) + " '" + *name + "' (" + choices + ")");
  return std::nullopt;
}

// A pitch is either Hz or a note name, because tuned effects read better as notes.
std::optional<double> Frequency(JsonChecker& checker, const json& object, std::string_view key,
                                const std::string& path) {
  auto it = object.find(std::string(key));
  if (it == object.end()) return std::nullopt;
  // Both forms return as soon as they succeed; an unknown note, a number out of range and a value
  // of another type all fall through to the one error below.
  if (it->is_string()) {
    const std::optional<double> freq = NoteFrequency(it->get<std::string>());
    if (freq) return freq;
  } else if (it->is_number()) {
    const double freq = it->get<double>();
    if (freq >= kMinFreq && freq <= kMaxFreq) return freq;
  }
  checker.Error(JoinPath(path, key),
                "must be a frequency from 20 to 20000 Hz or a note name "
                "like 'A4', got " +
                    it->dump());
  return std::nullopt;
}

AdsrEnvelope ParseEnvelope(JsonChecker& checker, const json& json, const std::string& path) {
  AdsrEnvelope envelope;
  if (!checker.CheckObject(json, path, {"attack", "decay", "sustain", "release"})) {
    return envelope;
  }
  envelope.attack = checker.Number(json, "attack", path, 0, 10, "seconds").value_or(0.005);
  envelope.decay = checker.Number(json, "decay", path, 0, 30, "seconds").value_or(0.0);
  envelope.sustain = checker.Number(json, "sustain", path, 0, 1).value_or(1.0);
  envelope.release = checker.Number(json, "release", path, 0, 10, "seconds").value_or(0.05);
  // An attack of 0 is accepted and becomes 0.002 s, so the ramp has some length even when the
  // author asks for none. Decay is not raised.
  envelope.attack = std::max(envelope.attack, kMinRampSeconds);
  envelope.release = std::max(envelope.release, kMinRampSeconds);
  return envelope;
}

// Serves vibrato, tremolo and filter wobble, which differ here only in the largest depth and its
// unit. The default depth of 0 leaves the effect off in RenderVoice, so giving just a rate changes
// nothing.
Lfo ParseLfo(JsonChecker& checker, const json& json, const std::string& path, double max_depth,
             std::string_view depth_unit) {
  Lfo lfo;
  if (!checker.CheckObject(json, path, {"rate", "depth"})) return lfo;
  lfo.rate = checker.Number(json, "rate", path, 0, 30, "Hz").value_or(5.0);
  lfo.depth = checker.Number(json, "depth", path, 0, max_depth, depth_unit).value_or(0.0);
  return lfo;
}

Filter ParseFilter(JsonChecker& checker, const json& json, const std::string& path) {
  Filter filter;
  if (!checker.CheckObject(json, path,
                           {"type", "cutoff", "cutoff_end", "slide_time", "q", "wobble"})) {
    return filter;
  }
  if (!json.contains("type"))
    checker.Error(JoinPath(path, "type"), "missing (lowpass, highpass, bandpass)");
  filter.type =
      Lookup(checker, json, "type", path, kFilterTypes, "filter type").value_or(FilterType::kNone);
  if (!json.contains("cutoff")) checker.Error(JoinPath(path, "cutoff"), "missing (Hz)");
  filter.cutoff = checker.Number(json, "cutoff", path, kMinFreq, kMaxFreq, "Hz").value_or(1000);
  // Ending at the starting cutoff means no slide, which lets RenderVoice leave the filter's cutoff
  // alone unless it wobbles.
  filter.cutoff_end =
      checker.Number(json, "cutoff_end", path, kMinFreq, kMaxFreq, "Hz").value_or(filter.cutoff);
  // The accepted range starts at 0, so -1 can only mean that no usable time was given; RenderVoice
  // then stretches the slide over the voice's gate.
  filter.slide_time =
      checker.Number(json, "slide_time", path, 0, kMaxSeconds, "seconds").value_or(-1.0);
  filter.q = checker.Number(json, "q", path, 0.1, 20).value_or(0.7071);
  if (json.contains("wobble")) {
    filter.wobble = ParseLfo(checker, json["wobble"], JoinPath(path, "wobble"), 4, "octaves");
  }
  return filter;
}

// Holds the overtones only; RenderVoice adds the fundamental itself at ratio 1. An empty list is
// accepted, and an entry that is not an object is skipped while the others are kept.
std::vector<Partial> ParsePartials(JsonChecker& checker, const json& json,
                                   const std::string& path) {
  std::vector<Partial> partials;
  if (!json.is_array() || json.size() > kMaxPartials) {
    checker.Error(path, "must be a list of up to 16 objects like {\"ratio\": 4, \"gain\": 0.3}");
    return partials;
  }
  for (size_t i = 0; i < json.size(); ++i) {
    const std::string item_path = IndexPath(path, i);
    if (!checker.CheckObject(json[i], item_path, {"ratio", "gain", "decay"})) continue;
    Partial partial;
    if (!json[i].contains("ratio")) checker.Error(JoinPath(item_path, "ratio"), "missing");
    partial.ratio = checker.Number(json[i], "ratio", item_path, 0.25, 32).value_or(2.0);
    partial.gain = checker.Number(json[i], "gain", item_path, 0, 1).value_or(0.5);
    // Zero, the default, makes RenderVoice hold the overtone's own level constant instead of
    // letting it fade.
    partial.decay = checker.Number(json[i], "decay", item_path, 0, 30, "seconds").value_or(0.0);
    partials.push_back(partial);
  }
  return partials;
}

Repeat ParseRepeat(JsonChecker& checker, const json& json, const std::string& path) {
  Repeat repeat;
  if (!checker.CheckObject(json, path, {"count", "interval", "jitter", "gain_step"})) {
    return repeat;
  }
  repeat.count = static_cast<int>(checker.Integer(json, "count", path, 1, 64).value_or(1));
  repeat.interval = checker.Number(json, "interval", path, 0, 10, "seconds").value_or(0.0);
  repeat.jitter = checker.Number(json, "jitter", path, 0, 1, "seconds").value_or(0.0);
  repeat.gain_step = checker.Number(json, "gain_step", path, 0, 1).value_or(1.0);
  return repeat;
}

}  // namespace

Layer ParseLayer(JsonChecker& checker, const json& json, const std::string& path, LayerRole role) {
  Layer layer;
  if (!checker.CheckObject(
          json, path,
          {"wave", "duty", "freq", "freq_end", "slide_time", "start", "length", "gain", "envelope",
           "vibrato", "tremolo", "filter", "partials", "repeat"})) {
    return layer;
  }
  // An absent or unknown wave becomes sine, so the checks below treat it as a pitched wave.
  layer.wave = Lookup(checker, json, "wave", path, kWaves, "wave").value_or(Wave::kSine);
  const bool noise = layer.wave == Wave::kNoise;

  if (role == LayerRole::kInstrument) {
    // The refused keys are not read either, so these fields keep the values that a new Layer has.
    for (const char* key : {"freq", "freq_end", "slide_time", "start", "length", "repeat"}) {
      if (json.contains(key)) {
        checker.Error(JoinPath(path, key),
                      "not used in an instrument; the notes give its pitch and timing");
      }
    }
  } else {
    if (noise) {
      // These keys are reported but still read below, so a badly typed value gets its own error as
      // well.
      for (const char* key : {"freq", "freq_end", "slide_time"}) {
        if (json.contains(key)) {
          checker.Error(JoinPath(path, key), "noise has no pitch; shape it with a filter instead");
        }
      }
    } else if (!json.contains("freq")) {
      checker.Error(JoinPath(path, "freq"), "missing; give a frequency in Hz or a note like 'C5'");
    }
    // For noise without a freq the 440 Hz is just a filler, since RenderVoice does not use the
    // pitch of a noise layer.
    layer.freq = Frequency(checker, json, "freq", path).value_or(440.0);
    layer.freq_end = Frequency(checker, json, "freq_end", path).value_or(layer.freq);
    layer.slide_time =
        checker.Number(json, "slide_time", path, 0, kMaxSeconds, "seconds").value_or(-1.0);
    layer.start = checker.Number(json, "start", path, 0, kMaxSeconds, "seconds").value_or(0.0);
    // As with slide_time, -1 lies outside the accepted range and marks a length that was not
    // given.
    layer.length = checker.Number(json, "length", path, 0, kMaxSeconds, "seconds").value_or(-1.0);
    if (json.contains("repeat")) {
      layer.repeat = ParseRepeat(checker, json["repeat"], JoinPath(path, "repeat"));
    }
  }

  // Tests for the key itself, since the value alone cannot show whether a duty was written or
  // defaulted.
  if (json.contains("duty") && layer.wave != Wave::kSquare) {
    checker.Error(JoinPath(path, "duty"), "only a square wave has a duty");
  }
  layer.duty = checker.Number(json, "duty", path, 0.05, 0.95).value_or(0.5);
  layer.gain = checker.Number(json, "gain", path, 0, 1).value_or(1.0);
  if (json.contains("envelope")) {
    layer.envelope = ParseEnvelope(checker, json["envelope"], JoinPath(path, "envelope"));
  }
  if (json.contains("vibrato")) {
    // Reported, yet still parsed, so that mistakes inside the object show up in the same pass.
    if (noise) checker.Error(JoinPath(path, "vibrato"), "noise has no pitch to wobble");
    layer.vibrato = ParseLfo(checker, json["vibrato"], JoinPath(path, "vibrato"), 12, "semitones");
  }
  if (json.contains("tremolo")) {
    layer.tremolo = ParseLfo(checker, json["tremolo"], JoinPath(path, "tremolo"), 1, "");
  }
  if (json.contains("filter")) {
    const nlohmann::json& filter = json["filter"];
    const std::string filter_path = JoinPath(path, "filter");
    // Order matters in a list: RenderVoice feeds the output of each filter into the next. A single
    // object is treated as a list of one.
    if (filter.is_array() && !filter.empty() && filter.size() <= kMaxFilters) {
      for (size_t i = 0; i < filter.size(); ++i) {
        layer.filters.push_back(ParseFilter(checker, filter[i], IndexPath(filter_path, i)));
      }
    } else if (filter.is_array()) {
      checker.Error(filter_path, "a list of filters must hold 1 to 4 of them");
    } else {
      layer.filters.push_back(ParseFilter(checker, filter, filter_path));
    }
  }
  if (json.contains("partials")) {
    if (noise) checker.Error(JoinPath(path, "partials"), "noise has no pitch to add overtones to");
    layer.partials = ParsePartials(checker, json["partials"], JoinPath(path, "partials"));
  }
  return layer;
}

}  // namespace engine::audio
