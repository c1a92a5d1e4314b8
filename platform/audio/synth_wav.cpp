/*
 * Builds a complete mono 16-bit WAV in memory and writes it out in one piece. EncodeWav lays down
 * a 44-byte header and then the samples, all through the Put helpers, which append the low byte
 * first whatever the machine's own byte order, as RIFF requires.
 */
#include <fstream>

#include "platform/audio/synth.h"

namespace engine::audio {
namespace {

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const PcmClip& clip) {
  constexpr uint16_t kBitsPerSample = 16;
  constexpr uint16_t kBytesPerSample = kBitsPerSample / 8;
  // Three samples make 6 data bytes, so the finished clip is 50 bytes long.
  const uint32_t data_bytes = static_cast<uint32_t>(clip.samples.size() * kBytesPerSample);
  const uint32_t rate = static_cast<uint32_t>(clip.sample_rate);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the tag before it and its own four bytes: 44 - 8 = 36, plus the
  // samples.
  PutU32(out, 36 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // integer PCM
  PutU16(out, 1);  // mono
  PutU32(out, rate);
  PutU32(out, rate * kBytesPerSample);
  PutU16(out, kBytesPerSample);
  PutU16(out, kBitsPerSample);
  PutTag(out, "data");
  PutU32(out, data_bytes);
  for (int16_t sample : clip.samples) PutU16(out, static_cast<uint16_t>(sample));
  return out;
}

bool WriteWav(const PcmClip& clip, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace engine::audio
