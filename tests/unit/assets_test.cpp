/*
 * Tests Assets::Load, which reads a folder of SVG art, colour variants made from templates, and
 * sound descriptions. Loading gives back an object even when files are bad, and the faults are
 * collected as text in Problems(). Two tests load good folders, one a folder that does not exist,
 * and a parameterised test writes a small broken folder for each case and compares the whole list
 * of problems.
 */
#include "platform/assets/assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/json_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The source folder comes from a macro set by the build, so the fixtures are found whatever the
// working directory is.
const std::string kBasic = std::string(CAKEPARTY_SOURCE_DIR) + "/tests/fixtures/assets_basic";

TEST(AssetsTest, FixtureFolderLoadsSpritesVariantsAndSounds) {
  auto assets = Assets::Load(kBasic);
  EXPECT_EQ(assets->Problems(), std::vector<std::string>{});

  const Sprite* dot = assets->FindSprite("dot");
  ASSERT_NE(dot, nullptr);
  // The size is the root element's, not the one quoted inside the comment before it.
  EXPECT_EQ(dot->width_px, 24);
  EXPECT_EQ(dot->height_px, 16);
  // A plain sprite keeps the text of its file unchanged, unlike a variant, whose text has its
  // slots filled in.
  EXPECT_EQ(dot->svg, *ReadTextFile(kBasic + "/art/dot.svg"));
  EXPECT_EQ(dot->source, kBasic + "/art/dot.svg");

  const Sprite* bar = assets->FindSprite("bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->width_px, 40);
  // Sizes may be fractions. 8.5 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(bar->height_px, 8.5f);

  const Sprite* red = assets->FindSprite("blob_red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->width_px, 30);
  EXPECT_EQ(red->height_px, 20);
  EXPECT_NE(red->svg.find("fill=\"#E84A5F\" stroke=\"#A12B3D\""), std::string::npos);
  // The edge colour #A12B3D also appears as the stroke checked above, which shows that a slot used
  // more than once is filled in at each of these places.
  EXPECT_NE(red->svg.find("<circle cx=\"10\" cy=\"7\" r=\"2\" fill=\"#A12B3D\"/>"),
            std::string::npos);
  // No "{{" may remain, because the renderer would otherwise meet a slot name where a colour
  // belongs.
  EXPECT_EQ(red->svg.find("{{"), std::string::npos);
  const Sprite* blue = assets->FindSprite("blob_blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_NE(blue->svg.find("#5C6BC0"), std::string::npos);

  // Templates are only the material of variants.
  EXPECT_EQ(assets->FindSprite("blob"), nullptr);
  // The four are dot, bar, blob_red and blob_blue; the template itself is not counted.
  EXPECT_EQ(assets->Sprites().size(), 4u);

  const SoundAsset* tick = assets->FindSound("tick");
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->description["layers"][0]["freq"], 880);
  EXPECT_EQ(assets->Sounds().size(), 1u);
}

// Guards the real game data: a broken file in the shipped folder fails this test with its problem
// text in the output.
TEST(AssetsTest, ShippedAssetFolderLoadsWithoutProblems) {
  auto assets = Assets::Load(CAKEPARTY_ASSETS_DIR);
  EXPECT_EQ(assets->Problems(), std::vector<std::string>{});
  EXPECT_NE(assets->FindSprite("cake_strawberry"), nullptr);
}

// A missing folder still yields an object that can be asked for its problems, and gives one
// message for the folder.
TEST(AssetsTest, MissingFolderIsAProblem) {
  auto assets = Assets::Load(kBasic + "/nowhere");
  ASSERT_EQ(assets->Problems().size(), 1u);
  EXPECT_EQ(assets->Problems()[0], kBasic + "/nowhere: no such asset folder");
}

const char* const kGoodTemplate =
    "<svg width=\"30\" height=\"20\"><rect fill=\"{{body}}\" stroke=\"{{edge}}\"/></svg>";

// One broken folder. The name becomes part of both the temporary folder and the test name, so it
// must be unique and use only letters, digits and underscores.
struct BadFileCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // path under the folder, text
  std::string problem;                                     // after "<folder>/"
};

// Pairs a variants file with the template it refers to. The default template is sound, so a case
// that passes only the variants has its fault there.
std::vector<std::pair<std::string, std::string>> WithVariants(
    const std::string& variants, const std::string& svg = kGoodTemplate) {
  return {{"art/templates/blob.svg", svg}, {"art/variants.json", variants}};
}

// Left open on purpose: two braces are still unclosed, and each case adds the variants object and
// closes everything. After the colours of blob_red come four braces, for the variant, the
// variants, the family and the file.
const std::string kFamilyStart =
    R"({"blob": {"template": "templates/blob.svg", "slots": ["body", "edge"], "variants": )";

// Empty, because it only gives the tests below access to their case through GetParam().
class AssetsBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(AssetsBadFileTest, IsReportedWithItsFile) {
  const BadFileCase& c = GetParam();
  const fs::path folder = fs::temp_directory_path() / (std::string("cakeparty_assets_") + c.name);
  fs::remove_all(folder);
  for (const auto& [path, text] : c.files) {
    // The paths are nested, as in "art/templates/blob.svg", and ofstream does not create missing
    // folders.
    fs::create_directories((folder / path).parent_path());
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(folder / path) << text;
  }
  auto assets = Assets::Load(folder.string());
  // The whole list is compared, so an extra or follow-on problem fails the case too. Two faults in
  // one start tag are therefore expected as a single entry joined by "; ", as in neither_size.
  EXPECT_EQ(assets->Problems(), std::vector<std::string>{folder.string() + "/" + c.problem});
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsBadFileTest,
    ::testing::Values(
        BadFileCase{"unclosed_root",
                    {{"art/a.svg", "<svg width=\"10\" height=\"10\"\n<rect/>"}},
                    "art/a.svg: not well formed: attribute \"<rect\" of <svg> has no value"},
        BadFileCase{"cut_off_root",
                    {{"art/a.svg", "<?xml version=\"1.0\"?>\n<svg width=\"10\""}},
                    "art/a.svg: not well formed: the <svg> start tag is not closed"},
        BadFileCase{"unquoted_attribute",
                    {{"art/a.svg", "<svg width=10 height=\"10\"></svg>"}},
                    "art/a.svg: not well formed: attribute \"width\" of <svg> is not quoted"},
        BadFileCase{"unclosed_comment",
                    {{"art/a.svg", "<!-- <svg width=\"1\" height=\"1\">"}},
                    "art/a.svg: not well formed: a declaration or comment is not closed"},
        BadFileCase{"other_root",
                    {{"art/a.svg", "<html width=\"10\" height=\"10\"></html>"}},
                    "art/a.svg: the root element is <html>, not <svg>"},
        BadFileCase{"no_width",
                    {{"art/a.svg", "<svg height=\"10\"></svg>"}},
                    "art/a.svg: the <svg> element has no width"},
        BadFileCase{"percent_height",
                    {{"art/a.svg", "<svg width=\"10\" height=\"100%\"></svg>"}},
                    "art/a.svg: height \"100%\" is not a positive number of pixels"},
        BadFileCase{"neither_size",
                    {{"art/a.svg", "<svg width=\"wide\"/>"}},
                    "art/a.svg: width \"wide\" is not a positive number of pixels; the <svg> "
                    "element has no height"},
        BadFileCase{"variant_missing_slot",
                    WithVariants(kFamilyStart + R"({"blob_red": {"body": "#E84A5F"}}}})"),
                    "art/variants.json: family \"blob\": variant \"blob_red\": missing slot "
                    "\"edge\""},
        BadFileCase{
            "variant_unknown_slot",
            WithVariants(kFamilyStart + R"({"blob_red": {"body": "#E84A5F", "edge": "#000000",)"
                                        R"( "rim": "#FFFFFF"}}}})"),
            "art/variants.json: family \"blob\": variant \"blob_red\": unknown slot "
            "\"rim\" (the slots are \"body\", \"edge\")"},
        BadFileCase{
            "variant_not_a_colour",
            WithVariants(kFamilyStart + R"({"blob_red": {"body": "red", "edge": "#000000"}}}})"),
            "art/variants.json: family \"blob\": variant \"blob_red\": slot \"body\" "
            "should be a colour \"#RRGGBB\", not \"red\""},
        BadFileCase{
            "token_left_over",
            WithVariants(kFamilyStart + R"({"blob_red": {"body": "#E84A5F", "edge": "#000000"}}}})",
                         "<svg width=\"30\" height=\"20\"><rect fill=\"{{body}}\" "
                         "stroke=\"{{edge}}\" filter=\"{{shine}}\"/></svg>"),
            "art/templates/blob.svg: {{shine}} would be left after substitution: it is "
            "not one of the slots of family \"blob\""},
        BadFileCase{
            "template_missing",
            {{"art/variants.json",
              R"({"blob": {"template": "templates/nope.svg", "slots": [], "variants": {}}})"}},
            "art/variants.json: family \"blob\": template \"" +
                (fs::temp_directory_path() / "cakeparty_assets_template_missing").string() +
                "/art/templates/nope.svg\" is missing"},
        BadFileCase{"variants_not_json",
                    {{"art/variants.json", "{\"blob\": {\"template\": }"}},
                    "art/variants.json: not valid JSON at line 1, column 23 (byte 23): syntax "
                    "error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        BadFileCase{"sound_not_json",
                    {{"sounds/pop.json", "{\n  \"duration\": 0.1,\n  \"gain\" 0.5\n}"}},
                    "sounds/pop.json: not valid JSON at line 3, column 12 (byte 33): syntax "
                    "error while parsing object separator - unexpected number literal; "
                    "expected ':'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
