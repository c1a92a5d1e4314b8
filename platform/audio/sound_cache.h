#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/audio/synth.h"

namespace engine::audio {

// Synthesised clips kept on disk between runs, so that a sound is made once rather than at every
// start. An entry is found by the sound's name and a key made of its description, the sample
// rate and the synthesiser's version: a changed description, rate or synthesiser simply finds no
// entry and is made again. An entry that is not exactly what was written (cut short, another
// format, a length or checksum that does not match) reads as none, so it is made again rather
// than played. Entries are written whole to a temporary file and renamed into place, so a run
// that stops half-way through a write, or two games starting at once, never leave half a clip.
//
// One cache may be used from several threads at once: entries are only ever replaced whole.
class SoundCache {
 public:
  // Nothing is read or written with an empty folder.
  explicit SoundCache(std::string folder) : folder_(std::move(folder)) {}

  // Where the game keeps its cache: $CAKEPARTY_CACHE_DIR if set (tests point it at a folder of
  // their own), else $XDG_CACHE_HOME/cakeparty if that is an absolute path, else
  // ~/.cache/cakeparty; empty if none is known.
  static std::string UserFolder();
  // What identifies one rendering of a description.
  static uint64_t Key(const nlohmann::json& description, int sample_rate);

  const std::string& Folder() const { return folder_; }
  // The file an entry lives in.
  std::string PathFor(const std::string& name) const;

  // Removes the temporary files of writes that a killed game left half-done. Those of a game
  // still running beside this one are left to it.
  void RemoveLeftovers() const;

  // Only a regular file is read, and no longer a clip than the synthesiser makes.
  std::optional<PcmClip> Load(const std::string& name, const nlohmann::json& description,
                              int sample_rate) const;
  // Replaces the sound's entry. False (and the cache unchanged) if it cannot be written; the
  // game then just makes the sound again next time.
  bool Store(const std::string& name, const nlohmann::json& description, const PcmClip& clip) const;

 private:
  std::string folder_;
};

}  // namespace engine::audio
