/*
 * Reads a whole sound description from JSON, either an effect made of layers or a tune made of
 * tracks. ParseDescription handles the shared keys and picks the branch; a tune goes through
 * ParseTune, then ParseTrack and ParseNotes, and only after the tracks have been read is the
 * tune's length settled and repeating patterns copied out to fill it. Problems go to one
 * JsonChecker while reading mostly carries on with default values, so a returned description
 * should be used only if no errors were added.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/synth_description.h"
#include "platform/audio/synth_json_checks.h"
#include "platform/audio/synth_notes.h"
#include "platform/audio/synth_parse_layer.h"

namespace engine::audio {
namespace {

using nlohmann::json;

constexpr double kMaxDuration = 60.0;
constexpr double kMaxTuneSeconds = 120.0;
constexpr size_t kMaxLayers = 64;
constexpr size_t kMaxTracks = 16;
constexpr double kBeatEpsilon = 1e-9;

// Note lengths such as 1/12 are inexact in binary, so sums are compared within a small tolerance
// instead of exactly. The unit must not be zero; callers pass at least one beat per bar, or a
// track length already found to be positive.
bool IsWholeMultiple(double value, double unit) {
  const double ratio = value / unit;
  return std::fabs(ratio - std::round(ratio)) < kBeatEpsilon;
}

// The beats count rests too, so they give the full written length even though the notes leave
// rests out.
struct ParsedNotes {
  std::vector<Note> notes;
  double beats = 0.0;
};

// Notes may be one string or a list of strings (one bar or phrase per line reads best).
ParsedNotes ParseNotes(JsonChecker& checker, const json& json, const std::string& path,
                       int beats_per_bar) {
  ParsedNotes parsed;
  std::vector<std::string> items;
  if (json.is_string()) {
    items = SplitNoteList(json.get<std::string>());
  } else if (json.is_array()) {
    for (size_t i = 0; i < json.size(); ++i) {
      if (!json[i].is_string()) {
        checker.Error(IndexPath(path, i), "must be a string like \"C5 1/4, E5 1/4\"");
        continue;
      }
      for (std::string& item : SplitNoteList(json[i].get<std::string>())) {
        items.push_back(std::move(item));
      }
    }
  } else {
    checker.Error(path, "must be a string like \"C5 1/4, E5 1/8, r 1/8\" or a list of them");
    return parsed;
  }
  // Counts notes and rests, including unreadable ones, but not bar lines; zero at the end
  // therefore means that no item was found.
  size_t index = 0;
  for (const std::string& item : items) {
    if (item == "|") {
      // A bar line passes at any whole number of bars from the start: with 4 beats per bar, 8
      // beats pass and 7.5 do not. A bar line before the first note passes as well, at 0 beats.
      if (!IsWholeMultiple(parsed.beats, beats_per_bar)) {
        checker.Error(path, "bar line after " + FormatNumber(parsed.beats) +
                                " beats is not at the end of a bar of " +
                                std::to_string(beats_per_bar) + " beats");
      }
      continue;
    }
    std::string error;
    std::optional<Note> note = ParseNoteItem(item, error);
    if (!note) {
      checker.Error(IndexPath(path, index), "'" + item + "': " + error);
    } else {
      // Time moves on by the length of each readable item, and a rest does only that. An
      // unreadable item adds no time, so one mistake can also make a later bar line report an
      // error.
      note->beat = parsed.beats;
      parsed.beats += note->beats;
      if (!note->freqs.empty()) parsed.notes.push_back(*note);
    }
    ++index;
  }
  if (index == 0) checker.Error(path, "has no notes");
  return parsed;
}

// A beats value of zero means that no note or rest could be read; ParseTune relies on this to
// leave the track out of its fit checks and repetition.
struct ParsedTrack {
  Track track;
  double beats = 0.0;
  bool repeat = false;
};

ParsedTrack ParseTrack(JsonChecker& checker, const json& json, const std::string& path,
                       int beats_per_bar) {
  ParsedTrack parsed;
  if (!checker.CheckObject(json, path, {"instrument", "notes", "gain", "repeat"})) return parsed;
  if (json.contains("instrument")) {
    parsed.track.instrument = ParseLayer(checker, json["instrument"], JoinPath(path, "instrument"),
                                         LayerRole::kInstrument);
  } else {
    checker.Error(JoinPath(path, "instrument"),
                  "missing; give a layer such as {\"wave\": \"sine\"}");
  }
  if (json.contains("notes")) {
    ParsedNotes notes = ParseNotes(checker, json["notes"], JoinPath(path, "notes"), beats_per_bar);
    parsed.track.notes = std::move(notes.notes);
    parsed.beats = notes.beats;
  } else {
    checker.Error(JoinPath(path, "notes"), "missing; write notes like \"C5 1/4, E5 1/4\"");
  }
  parsed.track.gain = checker.Number(json, "gain", path, 0, 1).value_or(1.0);
  parsed.repeat = checker.Bool(json, "repeat", path).value_or(false);
  return parsed;
}

// A repeating track is a short pattern (a bass figure, a beat) played until the tune ends.
void RepeatPattern(ParsedTrack& parsed, double tune_beats) {
  // The notes are copied first because the loop appends to the same vector. A pattern of 4 beats
  // in a tune of 16 gives 4 copies; the first is already in place, and the others are shifted by
  // 4, 8 and 12 beats. Rounding is enough because the caller has checked that the pattern fits a
  // whole number of times.
  const std::vector<Note> pattern = parsed.track.notes;
  const int copies = static_cast<int>(std::lround(tune_beats / parsed.beats));
  for (int copy = 1; copy < copies; ++copy) {
    for (Note note : pattern) {
      note.beat += copy * parsed.beats;
      parsed.track.notes.push_back(note);
    }
  }
}

Tune ParseTune(JsonChecker& checker, const json& json, const std::string& path) {
  Tune tune;
  if (!checker.CheckObject(json, path, {"bpm", "beats_per_bar", "bars", "tracks"})) return tune;
  if (!json.contains("bpm"))
    checker.Error(JoinPath(path, "bpm"), "missing; give the tempo in beats per minute");
  tune.bpm = checker.Number(json, "bpm", path, 30, 300, "beats per minute").value_or(120.0);
  tune.beats_per_bar =
      static_cast<int>(checker.Integer(json, "beats_per_bar", path, 1, 16).value_or(4));
  // Stays empty when the key is absent or wrong; the length then comes from the tracks.
  const std::optional<long long> bars = checker.Integer(json, "bars", path, 1, 64);

  const std::string tracks_path = JoinPath(path, "tracks");
  auto tracks_json = json.find("tracks");
  if (tracks_json == json.end() || !tracks_json->is_array() || tracks_json->empty() ||
      tracks_json->size() > kMaxTracks) {
    checker.Error(tracks_path,
                  "must be a list of 1 to 16 tracks, each with an instrument and notes");
    return tune;
  }
  std::vector<ParsedTrack> tracks;
  // Tracks that play once set the length; patterns only do when every track repeats.
  double longest_once = 0.0;
  double longest_pattern = 0.0;
  for (size_t i = 0; i < tracks_json->size(); ++i) {
    tracks.push_back(
        ParseTrack(checker, (*tracks_json)[i], IndexPath(tracks_path, i), tune.beats_per_bar));
    double& longest = tracks.back().repeat ? longest_pattern : longest_once;
    longest = std::max(longest, tracks.back().beats);
  }
  const double longest = longest_once > 0.0 ? longest_once : longest_pattern;
  const double bar_beats = tune.beats_per_bar;
  // Rounds up to whole bars: 10 beats at 4 per bar give ceil(2.5) = 3. Subtracting the epsilon
  // keeps a sum that lands a hair above 8 beats from adding a third bar, and the minimum of 1
  // covers tracks with no readable notes.
  tune.bars = bars ? static_cast<int>(*bars)
                   : std::max(1, static_cast<int>(std::ceil(longest / bar_beats - kBeatEpsilon)));
  const double tune_beats = tune.bars * bar_beats;
  // This needs a second pass, since the tune's length can depend on the longest track.
  for (size_t i = 0; i < tracks.size(); ++i) {
    ParsedTrack& track = tracks[i];
    const std::string notes_path = JoinPath(IndexPath(tracks_path, i), "notes");
    if (track.beats <= 0.0) {
      // Already reported while reading the notes.
    } else if (track.repeat && !IsWholeMultiple(tune_beats, track.beats)) {
      checker.Error(notes_path, "a repeating pattern of " + FormatNumber(track.beats) +
                                    " beats does not fit evenly into the tune's " +
                                    FormatNumber(tune_beats) + " beats");
    } else if (!track.repeat && track.beats > tune_beats + kBeatEpsilon) {
      checker.Error(notes_path, "lasts " + FormatNumber(track.beats) +
                                    " beats, more than the tune's " + FormatNumber(tune_beats) +
                                    " (bars: " + std::to_string(tune.bars) + ")");
    } else if (track.repeat) {
      RepeatPattern(track, tune_beats);
    }
    tune.tracks.push_back(std::move(track.track));
  }
  if (tune.Seconds() > kMaxTuneSeconds) {
    checker.Error(path, "lasts " + FormatNumber(tune.Seconds()) + " s; keep a tune under " +
                            FormatNumber(kMaxTuneSeconds) + " s");
  }
  return tune;
}

void ParseLayers(JsonChecker& checker, const json& json, SoundDescription& sound) {
  if (!json.is_array() || json.empty() || json.size() > kMaxLayers) {
    checker.Error("layers", "must be a list of 1 to 64 layers");
    return;
  }
  for (size_t i = 0; i < json.size(); ++i) {
    const std::string path = IndexPath("layers", i);
    sound.layers.push_back(ParseLayer(checker, json[i], path, LayerRole::kEffect));
    const Layer& layer = sound.layers.back();
    // Needs the clip's duration, so ParseDescription must set it before the layers are read.
    if (layer.start >= sound.duration) {
      checker.Error(JoinPath(path, "start"), FormatNumber(layer.start) +
                                                 " s is at or past the end of the " +
                                                 FormatNumber(sound.duration) + " s clip");
    }
  }
}

}  // namespace

SoundDescription ParseDescription(const json& json, std::vector<std::string>& errors) {
  JsonChecker checker(errors);
  SoundDescription sound;
  if (!checker.CheckObject(
          json, "", {"comment", "duration", "gain", "fade", "loop", "seed", "layers", "tune"})) {
    return sound;
  }
  // Only the type is checked; the text itself is not kept.
  checker.String(json, "comment", "");
  sound.gain = checker.Number(json, "gain", "", 0, 1).value_or(0.5);
  sound.seed =
      static_cast<uint64_t>(checker.Integer(json, "seed", "", 0, 4294967295LL).value_or(1));
  const bool has_layers = json.contains("layers");
  sound.has_tune = json.contains("tune");
  // Equal flags mean that both keys are present or neither is.
  if (has_layers == sound.has_tune) {
    checker.Error("", "needs exactly one of 'layers' (an effect) or 'tune' (notes on tracks)");
    return sound;
  }
  if (sound.has_tune) {
    if (json.contains("duration")) {
      checker.Error("duration", "leave it out of a tune; its length is a whole number of bars");
    }
    sound.tune = ParseTune(checker, json["tune"], "tune");
    sound.duration = sound.tune.Seconds();
    // A tune loops unless told otherwise, while an effect plays once by default. The fade check
    // below uses this value, so a tune that gives a fade must also set loop to false.
    sound.loop = checker.Bool(json, "loop", "").value_or(true);
  } else {
    if (!json.contains("duration"))
      checker.Error("duration", "missing; give the clip length in seconds");
    sound.duration =
        checker.Number(json, "duration", "", 0.01, kMaxDuration, "seconds").value_or(1.0);
    sound.loop = checker.Bool(json, "loop", "").value_or(false);
    ParseLayers(checker, json["layers"], sound);
  }
  sound.fade = checker.Number(json, "fade", "", 0, 1, "seconds").value_or(0.01);
  if (sound.loop && json.contains("fade")) {
    checker.Error("fade", "a looping sound has no end to fade");
  }
  return sound;
}

}  // namespace engine::audio
