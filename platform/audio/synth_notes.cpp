/*
 * Turns written music text into note values. SplitNoteList cuts a string into items, and
 * ParseNoteItem cuts one item into words, sending the pitches to NoteFrequency and the length to
 * NoteBeats. Bad text comes back as nullopt, and ParseNoteItem also fills in a message for the
 * author. The word helpers return views into the caller's text, which must outlive them, while
 * SplitNoteList returns owned strings.
 */
#include "platform/audio/synth_notes.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine::audio {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t begin = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > begin) words.push_back(text.substr(begin, i - begin));
  }
  return words;
}

// The whole text must be one integer: from_chars stops at the first odd character, so '4x' fails
// on ptr, while an empty or overflowing text fails on ec. A leading minus is accepted, a leading
// plus is not.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(std::string_view text) {
  // strtod needs a terminated string and accepts forms (hex, inf) that notes should not.
  std::string copy(text);
  if (copy.empty() || copy.find_first_not_of("0123456789.") != std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // The character check lets '1.2.3' and a lone '.' through; strtod does not consume all of
  // either, so the end pointer catches them.
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

bool IsRest(std::string_view word) { return word == "r" || word == "R" || word == "-"; }

}  // namespace

std::optional<double> NoteFrequency(std::string_view name) {
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  name.remove_prefix(1);
  if (name.front() == '#') {
    ++semitone;
    name.remove_prefix(1);
  } else if (name.front() == 'b') {
    --semitone;
    name.remove_prefix(1);
  }
  const std::optional<int> octave = ParseInt(name);
  if (!octave || *octave < -1 || *octave > 9) return std::nullopt;
  // Octave -1 begins at MIDI note 0, so A4 gives (4 + 1) * 12 + 9 = 69 and exactly 440 Hz. A flat
  // may take the semitone to -1: Cb4 gives 59, the same pitch as B3.
  const int midi = (*octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<double> NoteBeats(std::string_view text) {
  const size_t slash = text.find('/');
  const std::optional<int> top = ParseInt(text.substr(0, slash));
  if (!top || *top <= 0) return std::nullopt;
  int bottom = 1;
  if (slash != std::string_view::npos) {
    const std::optional<int> parsed = ParseInt(text.substr(slash + 1));
    if (!parsed || *parsed <= 0 || *parsed > 64) return std::nullopt;
    bottom = *parsed;
  }
  // '3/8' gives 4.0 * 3 / 8 = 1.5 beats, and '1' without a slash gives 4.
  return 4.0 * *top / bottom;
}

std::vector<std::string> SplitNoteList(std::string_view text) {
  std::vector<std::string> items;
  size_t begin = 0;
  // The loop runs one step past the last character so that the final item, which has no separator
  // after it, is flushed too. Empty items are dropped, which allows a trailing comma.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',' && text[i] != '|') continue;
    const std::string_view item = Trim(text.substr(begin, i - begin));
    if (!item.empty()) items.emplace_back(item);
    if (i < text.size() && text[i] == '|') items.emplace_back("|");
    begin = i + 1;
  }
  return items;
}

std::optional<Note> ParseNoteItem(std::string_view item, std::string& error) {
  const std::vector<std::string_view> words = SplitWords(item);
  if (words.size() < 2 || words.size() > 3) {
    error = "write a note and its length, like 'C5 1/4' (a rest is 'r 1/8')";
    return std::nullopt;
  }
  Note note;
  if (!IsRest(words[0])) {
    std::string_view pitches = words[0];
    // Each pass takes the name up to the next '+'; a trailing '+' leaves an empty name, which
    // fails as an unknown note.
    while (true) {
      const size_t plus = pitches.find('+');
      const std::string_view name = pitches.substr(0, plus);
      const std::optional<double> freq = NoteFrequency(name);
      if (!freq) {
        error = "unknown note '" + std::string(name) + "' (write C4, F#5, Bb3, or r for a rest)";
        return std::nullopt;
      }
      note.freqs.push_back(*freq);
      if (plus == std::string_view::npos) break;
      pitches.remove_prefix(plus + 1);
    }
  }
  const std::optional<double> beats = NoteBeats(words[1]);
  if (!beats) {
    error = "bad length '" + std::string(words[1]) +
            "' (write a fraction of a whole note like 1/4 or 3/8)";
    return std::nullopt;
  }
  note.beats = *beats;
  if (words.size() == 3) {
    const std::optional<double> velocity = ParseDouble(words[2]);
    // ParseDouble refuses a minus sign, so only the upper bound is left to check.
    if (!velocity || *velocity > 1.0) {
      error = "bad velocity '" + std::string(words[2]) + "' (a number from 0 to 1)";
      return std::nullopt;
    }
    note.velocity = *velocity;
  }
  return note;
}

}  // namespace engine::audio
