// Asset files a developer can get wrong in ways that used to crash, hang or read files that are
// not the game's: each gives one problem line naming the file and the place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/check.h"
#include "platform/assets/assets.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/fx/particle_effect.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What a fixture file is: text, or (for these markers) a pipe or a link.
constexpr const char* kFifo = "<fifo>";
// Lay takes a text that starts with this as a link and uses the rest as its target.
constexpr const char* kLinkPrefix = "<link>";

// One file to lay out. The text doubles as the kind of file, so a plain file cannot hold kFifo as
// its whole text or begin with kLinkPrefix.
struct File {
  std::string path;  // under the case's asset folder
  std::string text;  // its text, kFifo, or kLinkPrefix + where the link points
};

// The name is also the case's folder name, so it must be unique among the cases and valid in a
// path.
struct BadCase {
  const char* name;
  std::vector<File> files;  // on top of a list of one scene "A" in A.json, and that scene
  std::string problem;      // the one line; FOLDER stands for the case's asset folder
};

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// A scene whose objects nest `levels` deep through their children.
std::string NestedScene(int levels) {
  // Each level adds 27 characters and two levels of JSON nesting, the object and its children
  // list, inside an outer object and list that add two more. So 100 levels nest 202 deep as JSON.
  return R"({"objects": [)" + Repeat(R"({"name": "A", "children": [)", levels) +
         Repeat("]}", levels) + "]}";
}

std::string Link(const std::string& target) { return kLinkPrefix + target; }

// The folder a case's links leave for.
const std::string kOutside = ::testing::TempDir() + "cakeparty_bad_files_outside";

// Each case is laid out on disk, loaded through Check or Play, and its problem lines are compared
// whole. The expected lines hold exact columns and sizes, so changing a fixture's text, even by a
// space, can shift them.
class BadAssetFilesTest : public ::testing::Test {
 protected:
  // These files are well formed, so a case that links to one can fail only because of where the
  // file lies, not because of what it holds.
  static void SetUpTestSuite() {
    fs::create_directories(kOutside);
    std::ofstream(kOutside + "/scene.json") << R"({"objects": []})";
    std::ofstream(kOutside + "/sound.json") << R"({"layers": [{"wave": "sine", "freq": 440}]})";
    std::ofstream(kOutside + "/blob.svg") << R"(<svg width="4" height="4"></svg>)";
  }

  void SetUp() override { RegisterPlatformTypes(types_); }

  // A case's folder may hold a 17 MiB file, a pipe and links: none is left behind. (Each test
  // lays folders of its own, as ctest runs them side by side.)
  void TearDown() override {
    // remove_all deletes a link itself and does not follow it, so the files in kOutside survive
    // for the tests after this one.
    for (const std::string& folder : laid_) fs::remove_all(folder);
  }

  // Lays out the case's folder afresh and returns its path.
  std::string Lay(const BadCase& c) {
    const std::string folder = ::testing::TempDir() + "cakeparty_bad_files/" + c.name;
    // Check and Play each lay the folder, so a second call for the same case starts without the
    // first one's files.
    fs::remove_all(folder);
    laid_.push_back(folder);
    std::vector<File> files = {
        {"scenes/scenes.json", R"({"scenes": [{"name": "A", "file": "A.json"}]})"},
        {"scenes/A.json", R"({"objects": []})"}};
    // The case's files come after the two defaults, so a case that names scenes/A.json or
    // scenes/scenes.json replaces that default.
    files.insert(files.end(), c.files.begin(), c.files.end());
    for (const File& file : files) {
      const fs::path path = folder + "/" + file.path;
      fs::create_directories(path.parent_path());
      // The path may already hold a default file. mkfifo and create_symlink both fail on an
      // existing path, so it has to go first.
      fs::remove(path);
      if (file.text == kFifo) {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
      } else if (file.text.rfind(kLinkPrefix, 0) == 0) {
        // The target need not be a file of the test's own: /dev/zero is linked to as it stands.
        fs::create_symlink(file.text.substr(std::string(kLinkPrefix).size()), path);
      } else {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the assets are loaded.
        std::ofstream(path) << file.text;
      }
    }
    return folder;
  }

  // What --check says of the case's folder.
  std::vector<std::string> Check(const BadCase& c) {
    const std::string folder = Lay(c);
    std::unique_ptr<Assets> assets = Assets::Load(folder);
    return cakeparty::CheckAssets(types_, *assets);
  }

  // What playing the scene says of it.
  std::vector<std::string> Play(const BadCase& c) {
    const std::string folder = Lay(c);
    std::unique_ptr<Assets> assets = Assets::Load(folder);
    World world(types_);
    // The problems of loading come first and those of building the scene after them; tests that
    // expect both rely on this order.
    std::vector<std::string> problems = assets->Problems();
    SceneBuildResult built = BuildSceneFile(world, *assets, folder + "/scenes", "A.json");
    problems.insert(problems.end(), built.problems.begin(), built.problems.end());
    return problems;
  }

  // Fails on a second problem line as well as on a wrong one, since the whole list is compared.
  void ExpectOneProblem(const BadCase& c, const std::vector<std::string>& problems) {
    const std::string folder = ::testing::TempDir() + "cakeparty_bad_files/" + c.name;
    std::string expected = c.problem;
    // The search resumes after the inserted path, not inside it, so a folder whose own path holds
    // "FOLDER" cannot make the loop endless. The 6 below is the length of that word.
    for (std::size_t at = expected.find("FOLDER"); at != std::string::npos;
         at = expected.find("FOLDER", at + folder.size())) {
      expected.replace(at, 6, folder);
    }
    EXPECT_EQ(problems, std::vector<std::string>{expected}) << c.name;
  }

  TypeRegistry types_;
  std::vector<std::string> laid_;
};

const std::string kJsonOf = ": not valid JSON at ";
// The position given is that of the bracket that opens level 257. For "objects" the text before
// the first "[" is 12 characters and is level 1 already, so 255 brackets reach level 256 at column
// 267 and column 268 is one too many.
const std::string kTooDeep = ": lists and objects nest deeper than 256 levels";

TEST_F(BadAssetFilesTest, SceneFiles) {
  // Two limits are at work. With 30000 nested children the JSON limit strikes first: 13 characters
  // and 127 levels of 27 make 3442, so column 3443 opens level 257. With 100 the JSON passes and
  // the limit of 64 objects strikes, at the child of the 64th "A". Prefabs share that limit: 30
  // levels of "B" leave room for 34 of the prefab's 40. Its file is NestedScene without the 13
  // characters in front and the 2 behind, which leaves a bare object.
  const BadCase cases[] = {
      {"number_too_large",
       {{"scenes/A.json", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})"}},
       "FOLDER/scenes/A.json" + kJsonOf +
           "line 1, column 41 (byte 41): number overflow parsing '1e400'"},
      {"negative_number_too_large",
       {{"scenes/A.json", "{\"objects\": [\n  {\"name\": \"A\", \"rotation\": -2e308}]}"}},
       "FOLDER/scenes/A.json" + kJsonOf +
           "line 2, column 29 (byte 43): number overflow parsing '-2e308'"},
      {"children_nested_30000_deep",
       {{"scenes/A.json", NestedScene(30000)}},
       "FOLDER/scenes/A.json" + kJsonOf + "line 1, column 3443 (byte 3443)" + kTooDeep},
      {"arrays_nested_100000_deep",
       {{"scenes/A.json", R"({"objects": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}"}},
       "FOLDER/scenes/A.json" + kJsonOf + "line 1, column 268 (byte 268)" + kTooDeep},
      {"children_nested_100_deep",
       {{"scenes/A.json", NestedScene(100)}},
       "FOLDER/scenes/A.json: " + Repeat("A/", 64) +
           "[0]: objects nest deeper than 64 levels (prefabs' included); this one and those "
           "below it are left out"},
      {"prefab_nested_in_a_nested_scene",
       {{"prefabs/Deep.json", NestedScene(40).substr(13, NestedScene(40).size() - 15)},
        {"scenes/A.json", R"({"objects": [)" + Repeat(R"({"name": "B", "children": [)", 30) +
                              R"({"prefab": "Deep"})" + Repeat("]}", 30) + "]}"}},
       "FOLDER/prefabs/Deep.json (placed at FOLDER/scenes/A.json: " +
           Repeat("B/", 30).substr(0, 59) + "/Deep): " + Repeat("A/", 34) +
           "[0]: objects nest deeper than 64 levels (prefabs' included); this one and those "
           "below it are left out"},
  };
  // Checking and playing must say the same, so each case goes through both.
  for (const BadCase& c : cases) {
    ExpectOneProblem(c, Check(c));
    ExpectOneProblem(c, Play(c));
  }
}

TEST_F(BadAssetFilesTest, SceneLists) {
  // The cases differ in how a scene's file leaves the folder: by "..", from the root, or by a
  // link. A link to /dev/zero is reported for its place, and the pipe, which lies inside, for its
  // kind. Opening either to read could hang.
  const std::string list = "FOLDER/scenes/scenes.json: scenes[0]: file ";
  const std::string outside = " lies outside ";
  const BadCase cases[] = {
      {"file_up_and_out",
       {{"scenes/scenes.json",
         R"({"scenes": [{"name": "A", "file": "../../../../../../../etc/passwd"}]})"}},
       list + "\"../../../../../../../etc/passwd\" of scene \"A\"" + outside},
      {"file_from_root",
       {{"scenes/scenes.json", R"({"scenes": [{"name": "A", "file": "/etc/passwd"}]})"}},
       list + "\"/etc/passwd\" of scene \"A\"" + outside},
      {"link_to_a_scene_elsewhere",
       {{"scenes/A.json", Link(kOutside + "/scene.json")}},
       list + "\"A.json\" of scene \"A\"" + outside},
      {"link_to_dev_zero",
       {{"scenes/A.json", Link("/dev/zero")}},
       list + "\"A.json\" of scene \"A\"" + outside},
      {"pipe",
       {{"scenes/A.json", kFifo}},
       list + "\"A.json\" of scene \"A\" is not a regular file (a folder, a device or a pipe)"},
      {"list_number_too_large",
       {{"scenes/scenes.json", R"({"scenes": [{"name": "A", "file": "A.json", "x": 1e999}]})"}},
       "FOLDER/scenes/scenes.json" + kJsonOf +
           "line 1, column 50 (byte 50): number overflow parsing '1e999'"},
      {"list_nested_too_deep",
       {{"scenes/scenes.json", R"({"scenes": )" + Repeat("[", 300) + Repeat("]", 300) + "}"}},
       "FOLDER/scenes/scenes.json" + kJsonOf + "line 1, column 267 (byte 267)" + kTooDeep},
  };
  for (const BadCase& c : cases) {
    std::vector<std::string> problems = Check(c);
    // The folder the file left is named after "lies outside"; the rest of the line is fixed.
    for (std::string& p : problems) {
      // Keeps the phrase and cuts what follows it. Lines without the phrase, such as those on bad
      // JSON, are compared in full.
      if (std::size_t at = p.find(outside); at != std::string::npos) p.resize(at + outside.size());
    }
    ExpectOneProblem(c, problems);
  }
}

TEST_F(BadAssetFilesTest, VariantTemplates) {
  // The path goes into the JSON unescaped, so it must hold no quotes or backslashes.
  auto family = [](const std::string& template_path) {
    return File{"art/variants.json", R"({"blob": {"template": ")" + template_path +
                                         R"(", "slots": [], "variants": {"blob_a": {}}}})"};
  };
  // Relative templates start from art/. Three steps up lead from there to the case's folder, to
  // cakeparty_bad_files and to the temporary folder, where kOutside lies. The line quotes the path
  // as joined, with its ".." left in. One from the root is refused by its form, with a message of
  // its own.
  const std::string at = "FOLDER/art/variants.json: family \"blob\": template \"";
  const std::string outside = "\": lies outside ";
  const BadCase cases[] = {
      {"template_up_and_out",
       {family("../../../cakeparty_bad_files_outside/blob.svg")},
       at + "FOLDER/art/../../../cakeparty_bad_files_outside/blob.svg" + outside},
      {"template_up_to_dev_zero",
       {family("../../../../../../../../dev/zero")},
       at + "FOLDER/art/../../../../../../../../dev/zero" + outside},
      {"template_from_root",
       {family("/dev/zero")},
       "FOLDER/art/variants.json: family \"blob\": template \"/dev/zero\" should be a path under "
       "art/, "
       "not from /"},
      // In a folder of its own: in art/ itself the link would be named as a sprite too.
      {"template_link_to_dev_zero",
       {family("templates/zero.svg"), {"art/templates/zero.svg", Link("/dev/zero")}},
       at + "FOLDER/art/templates/zero.svg" + outside},
      {"template_pipe",
       {family("templates/pipe.svg"), {"art/templates/pipe.svg", kFifo}},
       at + "FOLDER/art/templates/pipe.svg\": is not a regular file (a folder, a device or a "
            "pipe), so it is not read"},
      {"variants_number_too_large",
       {{"art/variants.json", R"({"blob": {"x": 1e400}})"}},
       "FOLDER/art/variants.json" + kJsonOf +
           "line 1, column 16 (byte 16): number overflow parsing "
           "'1e400'"},
  };
  for (const BadCase& c : cases) {
    std::vector<std::string> problems = Check(c);
    for (std::string& p : problems) {
      if (std::size_t at = p.find(outside); at != std::string::npos) p.resize(at + outside.size());
    }
    ExpectOneProblem(c, problems);
  }
}

TEST_F(BadAssetFilesTest, SoundsAndArt) {
  // The size in sound_too_large is 17 MiB, or 17825792 bytes, plus 22 characters before the filler
  // and 2 after it: 17825816. The filler sits in a string, so the file would be valid JSON if it
  // were read.
  const BadCase cases[] = {
      {"sound_number_too_large",
       {{"sounds/pop.json", R"({"layers": [{"wave": "sine", "freq": 1e999}]})"}},
       "FOLDER/sounds/pop.json" + kJsonOf +
           "line 1, column 38 (byte 38): number overflow parsing "
           "'1e999'"},
      {"sound_nested_too_deep",
       {{"sounds/pop.json", R"({"layers": )" + Repeat("[", 1000) + Repeat("]", 1000) + "}"}},
       "FOLDER/sounds/pop.json" + kJsonOf + "line 1, column 267 (byte 267)" + kTooDeep},
      {"sound_link_elsewhere",
       {{"sounds/pop.json", Link(kOutside + "/sound.json")}},
       "FOLDER/sounds/pop.json: lies outside "},
      {"sound_too_large",
       {{"sounds/pop.json", R"({"layers": [], "//": ")" + std::string(17 << 20, 'x') + "\"}"}},
       "FOLDER/sounds/pop.json: is 17825816 bytes, more than the 16 MiB an asset file may hold"},
      {"art_link_elsewhere",
       {{"art/blob.svg", Link(kOutside + "/blob.svg")}},
       "FOLDER/art/blob.svg: lies outside "},
  };
  for (const BadCase& c : cases) {
    std::vector<std::string> problems = Check(c);
    for (std::string& p : problems) {
      // Here the phrase follows the file's path directly, so the colon is part of what is searched
      // for and kept.
      if (std::size_t at = p.find(": lies outside "); at != std::string::npos) {
        p.resize(at + std::string(": lies outside ").size());
      }
    }
    ExpectOneProblem(c, problems);
  }
}

// A pipe or a device where a scene's sound, sprite or prefab should be: the scene's problem says
// what the file is, not that there is no such asset.
TEST_F(BadAssetFilesTest, APipeOrADeviceInAnAssetsPlaceIsNamedForWhatItIs) {
  const std::string not_regular =
      "is not a regular file (a folder, a device or a pipe), so it is "
      "not read";
  const std::string scene = "FOLDER/scenes/A.json: ";
  // Holds a list because a bad sound or sprite gives two lines, one from loading the assets and
  // one from the scene that uses it. A bad prefab gives only the scene's line. The BadCase's own
  // problem stays empty and is not compared.
  struct Case {
    BadCase files;
    std::vector<std::string> problems;
  };
  // Wraps one object as a whole scene. Each scene below uses the asset by name, which is what
  // brings out its second line.
  auto uses = [](const std::string& object) { return R"({"objects": [)" + object + "]}"; };
  const std::string sound =
      uses(R"({"name": "S", "components": [{"type": "AudioSource", "clip": "pop"}]})");
  const std::string sprite =
      uses(R"({"name": "I", "components": [{"type": "Image", "sprite": "blob"}]})");
  const std::string prefab = uses(R"({"prefab": "cover"})");
  const Case cases[] = {
      {{"sound_fifo", {{"scenes/A.json", sound}, {"sounds/pop.json", kFifo}}, ""},
       {"FOLDER/sounds/pop.json: " + not_regular,
        scene + "S: AudioSource.clip: sound \"pop\" cannot be used: FOLDER/sounds/pop.json: " +
            not_regular}},
      {{"sound_dev_zero", {{"scenes/A.json", sound}, {"sounds/pop.json", Link("/dev/zero")}}, ""},
       {"FOLDER/sounds/pop.json: lies outside ",
        scene + "S: AudioSource.clip: sound \"pop\" cannot be used: FOLDER/sounds/pop.json: lies "
                "outside "}},
      {{"sprite_fifo", {{"scenes/A.json", sprite}, {"art/blob.svg", kFifo}}, ""},
       {"FOLDER/art/blob.svg: " + not_regular,
        scene + "I: Image.sprite: sprite \"blob\" cannot be used: FOLDER/art/blob.svg: " +
            not_regular}},
      {{"prefab_fifo", {{"scenes/A.json", prefab}, {"prefabs/cover.json", kFifo}}, ""},
       {scene + "cover: FOLDER/prefabs/cover.json: " + not_regular}},
  };
  for (const Case& c : cases) {
    // Played rather than checked, so the lines are those of loading followed by those of building
    // the scene.
    std::vector<std::string> problems = Play(c.files);
    const std::string folder = ::testing::TempDir() + "cakeparty_bad_files/" + c.files.name;
    std::vector<std::string> expected;
    // A copy, since the folder is written into it.
    for (std::string line : c.problems) {
      for (std::size_t at = line.find("FOLDER"); at != std::string::npos;
           at = line.find("FOLDER", at + folder.size())) {
        line.replace(at, 6, folder);
      }
      expected.push_back(line);
    }
    // Where a link leads outside depends on the machine; only that it does is compared.
    for (std::string& p : problems) {
      std::size_t at = p.find(": lies outside ");
      if (at != std::string::npos) p.resize(at + std::string(": lies outside ").size());
    }
    // Compares the order too: the asset's own line has to come before the scene's.
    EXPECT_EQ(problems, expected) << c.files.name;
  }
}

// Numbers a field's type cannot hold: converting them would be undefined or wrap around.
TEST_F(BadAssetFilesTest, NumbersBeyondTheirFields) {
  // Takes the rest of an object's fields after its name, without the closing brackets.
  auto scene = [](const std::string& object) {
    return File{"scenes/A.json", R"({"objects": [{"name": "P", )" + object + "}]}"};
  };
  auto effect = [&](const std::string& fields) {
    return scene(R"("components": [{"type": "ParticleEffect", )" + fields + "}]");
  };
  // Builds an animator with one state and one track, so the messages speak of state "s" and track
  // 0, and only the keys vary.
  auto key = [&](const std::string& keys) {
    return scene(R"("components": [{"type": "Animator", "states": [{"name": "s", "tracks": [)"
                 R"({"property": "alpha", "keys": )" +
                 keys + "}]}]}]");
  };
  const std::string at = "FOLDER/scenes/A.json: P: ";
  // The JSON itself is valid here: 1e300 fits a double, unlike the 1e400 of the tests above, but
  // not a float, which ends near 3.4e38. 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, a
  // value that looks fine. 18446744073709551615 is the largest unsigned 64-bit number, and
  // 2147483648 is one more than an int holds.
  const BadCase cases[] = {
      {"position_beyond_a_float",
       {scene(R"("position": [1e300, 0])")},
       at + "position: expected [x, y] or [x, y, z], got [1e+300,0]"},
      {"rotation_beyond_a_float",
       {scene(R"("rotation": -1e39)")},
       at + "rotation: expected a number of degrees, got -1e+39"},
      {"range_beyond_a_float",
       {effect(R"("lifetime": [0, 1e300])")},
       at + "ParticleEffect.lifetime: expected a number or [min, max], got [0,1e+300]"},
      {"whole_number_beyond_an_int",
       {effect(R"("max_particles": 4294967297)")},
       at + "ParticleEffect.max_particles: expected a whole number, got 4294967297"},
      {"burst_count_beyond_an_int",
       {effect(R"("bursts": [{"time": 0, "count": 18446744073709551615}])")},
       at + "ParticleEffect.bursts: a burst's count of 18446744073709551615 is more than any "
            "effect holds"},
      {"key_time_beyond_a_float",
       {key("[[0, 1], [1e300, 0]]")},
       at + "Animator.states: state \"s\": track 0: key 1: should be [time, value]"},
      {"operation_arg_beyond_an_int",
       {scene(R"("components": [{"type": "ParticleEffect"}, {"type": "Button", "on_click": [)"
              R"({"target": "P", "operation": "Play", "arg": 2147483648}]}])")},
       at + "Button.on_click: \"arg\" 2147483648 is beyond the whole numbers an operation takes"},
  };
  for (const BadCase& c : cases) ExpectOneProblem(c, Check(c));
}

// Sizes no effect can give: it plays as many as it can hold instead of asking for the memory.
TEST(BadParticleSizesTest, AnEffectHoldsWhatItCan) {
  testing::TestRuntime rt;
  testing::FakeFieldContext ctx(rt.world(), rt.world().assets());
  // 2000000000 still fits an int, so the fields are accepted without an error and the limit has to
  // be kept while the effect plays.
  ParticleEffect& effect =
      ctx.Add<ParticleEffect>(rt.world().CreateObject("Confetti"), nlohmann::json::parse(R"({
        "max_particles": 2000000000, "rate": 1e30, "lifetime": 10,
        "bursts": [{"time": 0, "count": 2000000000}]})"));
  EXPECT_TRUE(ctx.errors.empty());
  rt.Run(0.5);
  // The burst and the rate each ask for far more than 10000, and with a lifetime of 10 s none has
  // died after 0.5 s, so the count is the effect's own ceiling and not max_particles.
  EXPECT_EQ(effect.AliveCount(), 10000);
}

}  // namespace
}  // namespace engine
