#include "platform/audio/sound_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A folder of its own for each test, gone afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = (fs::temp_directory_path() /
             ("cakeparty_" + std::string(test->test_suite_name()) + "_" + test->name()))
                .string();
    fs::remove_all(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

json Blip(double freq) {
  return {{"duration", 0.05},
          {"layers", {{{"wave", "triangle"}, {"freq", freq}, {"envelope", {{"decay", 0.02}}}}}}};
}

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SoundCacheTest : public ::testing::Test {
 protected:
  SoundCacheTest() : cache_(folder_.path()) {
    SynthResult made = Synthesize(description_, 22050);
    EXPECT_TRUE(made.ok());
    clip_ = made.clip;
  }

  TempFolder folder_;
  SoundCache cache_;
  json description_ = Blip(660);
  PcmClip clip_;
};

TEST_F(SoundCacheTest, AStoredClipComesBackSampleForSample) {
  EXPECT_FALSE(cache_.Load("blip", description_, 22050)) << "nothing stored yet";
  ASSERT_TRUE(cache_.Store("blip", description_, clip_));
  std::optional<PcmClip> kept = cache_.Load("blip", description_, 22050);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->sample_rate, 22050);
  EXPECT_EQ(kept->samples, clip_.samples);
  // Only the entry is left behind: the temporary file it was written to has been renamed.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder_.path() + "/sounds")) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"blip.clip"});
}

TEST_F(SoundCacheTest, AChangedDescriptionOrRateFindsNothing) {
  ASSERT_TRUE(cache_.Store("blip", description_, clip_));
  json louder = description_;
  louder["gain"] = 0.6;
  json commented = description_;
  commented["comment"] = "a comment is part of the description too";
  EXPECT_FALSE(cache_.Load("blip", Blip(880), 22050));
  EXPECT_FALSE(cache_.Load("blip", louder, 22050));
  EXPECT_FALSE(cache_.Load("blip", commented, 22050));
  EXPECT_FALSE(cache_.Load("blip", description_, 44100));
  EXPECT_FALSE(cache_.Load("other", description_, 22050));
  // The new rendering replaces the old one.
  ASSERT_TRUE(cache_.Store("blip", louder, clip_));
  EXPECT_TRUE(cache_.Load("blip", louder, 22050));
  EXPECT_FALSE(cache_.Load("blip", description_, 22050));
}

TEST_F(SoundCacheTest, AnEntryThatIsNotExactlyWhatWasWrittenReadsAsNone) {
  ASSERT_TRUE(cache_.Store("blip", description_, clip_));
  const std::string path = cache_.PathFor("blip");
  const std::vector<char> good = ReadAll(path);
  constexpr std::size_t kHeader = 48;
  ASSERT_EQ(good.size(), kHeader + 2 * clip_.samples.size());

  struct Damage {
    const char* what;
    std::function<void(std::vector<char>&)> apply;
  };
  const Damage damages[] = {
      {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 2); }},
      {"cut inside the header", [](std::vector<char>& b) { b.resize(20); }},
      {"empty", [](std::vector<char>& b) { b.clear(); }},
      {"longer than it says", [](std::vector<char>& b) { b.push_back(0), b.push_back(0); }},
      {"another file's magic", [](std::vector<char>& b) { b[0] = 'X'; }},
      {"another layout", [](std::vector<char>& b) { b[8] = 9; }},
      {"another synthesiser", [](std::vector<char>& b) { b[12] ^= 0x40; }},
      {"another key", [](std::vector<char>& b) { b[24] ^= 1; }},
      {"a count that does not match", [](std::vector<char>& b) { b[32] ^= 1; }},
      {"a sample changed", [](std::vector<char>& b) { b[kHeader + 7] ^= 0x10; }},
      {"a checksum changed", [](std::vector<char>& b) { b[40] ^= 1; }},
  };
  for (const Damage& damage : damages) {
    std::vector<char> bytes = good;
    damage.apply(bytes);
    WriteAll(path, bytes);
    EXPECT_FALSE(cache_.Load("blip", description_, 22050)) << damage.what;
  }
  WriteAll(path, good);
  EXPECT_TRUE(cache_.Load("blip", description_, 22050)) << "the damage was all there was";
}

TEST(SoundCacheFolderTest, WithoutAFolderNothingIsKept) {
  SoundCache none("");
  PcmClip clip;
  clip.samples = {1, 2, 3};
  EXPECT_FALSE(none.Store("blip", Blip(660), clip));
  EXPECT_FALSE(none.Load("blip", Blip(660), 44100));
}

TEST(SoundCacheFolderTest, TheUserFolderFollowsTheEnvironment) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"CAKEPARTY_CACHE_DIR", "XDG_CACHE_HOME", "HOME"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  setenv("HOME", "/home/player", 1);
  unsetenv("XDG_CACHE_HOME");
  unsetenv("CAKEPARTY_CACHE_DIR");
  EXPECT_EQ(SoundCache::UserFolder(), "/home/player/.cache/cakeparty");
  setenv("XDG_CACHE_HOME", "/var/cache/player", 1);
  EXPECT_EQ(SoundCache::UserFolder(), "/var/cache/player/cakeparty");
  setenv("CAKEPARTY_CACHE_DIR", "/tmp/test_cache", 1);
  EXPECT_EQ(SoundCache::UserFolder(), "/tmp/test_cache");
  for (const Saved& s : saved) {
    if (s.value) {
      setenv(s.name, s.value->c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}

}  // namespace
}  // namespace engine::audio
