#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth_description.h"

namespace engine::audio {

// "A4" is 440 Hz; accepts a sharp or flat after the letter ("F#5", "Bb3"), octaves -1 to 9.
std::optional<double> NoteFrequency(std::string_view name);

// A fraction of a whole note ("1/4", "3/8", "1") as quarter-note beats.
std::optional<double> NoteBeats(std::string_view text);

// Splits written notes at commas and bar lines; each bar line comes back as its own "|" item so
// the caller can check that it falls on a bar boundary.
std::vector<std::string> SplitNoteList(std::string_view text);

// One item: "C5 1/4", a chord "C5+E5+G5 1/2", a rest "r 1/8", an optional velocity after the
// length ("G5 1/4 0.6"). The returned note's beat is left at zero for the caller to place.
std::optional<Note> ParseNoteItem(std::string_view item, std::string& error);

}  // namespace engine::audio
