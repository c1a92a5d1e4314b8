/*
 * Tests the cake album from its page arithmetic and its folder up to the running scene, using real
 * files in a temporary folder. MakePictures writes PNG headers whose width is 400 + i, so a
 * sprite's width tells which picture a tile shows. The scene fixtures point the runtime's
 * keepsakes at that folder and put lambdas in place of drawing and handing over. They then act by
 * taps, drags or direct calls and look at the objects, the files and the log events that result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/album/album_folder.h"
#include "game/album/album_pages.h"
#include "game/album/cake_album.h"
#include "game/flow/catalogue.h"
#include "platform/assets/picture_file.h"
#include "platform/system/app_services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::GameSceneRuntime;

// The first bytes of a PNG of `width` x `height`: all that is read of it apart from the
// rasteriser.
std::string PngHeader(int width, int height) {
  // The length is given because the literal holds zero bytes, at the first of which a plain C
  // string would end. The 16 bytes are eight of signature, four of chunk length and four of chunk
  // type.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (int value : {width, height}) {
    // PNG stores numbers with the highest byte first, so the shift runs from 24 down to 0: 557 is
    // 0x22D and becomes the bytes 00 00 02 2D.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xff);
  }
  // The chunk length written above is 13: eight bytes for width and height and these five. Again
  // the length is explicit, to keep the zeros.
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size is compared first: on a shorter text the unsigned subtraction would wrap round and
  // `compare` would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The folder takes the running test's name, so this works only while a test is running, which
// includes the construction of its fixture. The suite is not part of the name, so tests using it
// need different names across suites.
fs::path FreshFolder() {
  const fs::path folder =
      fs::temp_directory_path() /
      ("cakeparty_album_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Pictures left by an earlier run would change the counts and the order the tests expect.
  fs::remove_all(folder);
  fs::create_directories(folder / "album");
  return folder;
}

// Picture i of cake (i % 6), each taken a second after the one before, in November 2023.
void MakePictures(const fs::path& data, int count) {
  const AlbumFolder album((data / "album").string());
  // A fixed start keeps the file names the same on each run, and the second between pictures makes
  // i the order of age: the highest i is the newest.
  auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
  for (int i = 0; i < count; ++i) {
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // before the next path is asked for.
    std::ofstream(album.NewPath(when + std::chrono::seconds(i), i % 6), std::ios::binary)
        << PngHeader(400 + i, 300);
  }
}

// `on_each_page` needs one entry for each of `pages`, since the test indexes it by page without a
// check.
struct PagesCase {
  std::size_t pictures, per_page;
  std::size_t pages;
  std::vector<std::size_t> on_each_page;
};

TEST(AlbumPagesTest, PicturesFillPagesInOrderAndTheLastPageTakesWhatIsLeft) {
  // No pictures still make one page, an empty one. Seven at six a page leave one for the second
  // page, and twelve fill two pages exactly without an empty third.
  const PagesCase cases[] = {
      {0, 6, 1, {0}},    {1, 6, 1, {1}},     {6, 6, 1, {6}},
      {7, 6, 2, {6, 1}}, {12, 6, 2, {6, 6}}, {60, 6, 10, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
  };
  for (const PagesCase& c : cases) {
    AlbumPages pages(c.pictures, c.per_page);
    EXPECT_EQ(pages.PageCount(), c.pages) << c.pictures;
    EXPECT_EQ(pages.Empty(), c.pictures == 0);
    EXPECT_FALSE(pages.HasPrevious());
    std::size_t expected_first = 0;
    for (std::size_t page = 0; page < c.pages; ++page) {
      EXPECT_EQ(pages.Page(), page);
      std::size_t shown = 0, picture = 0;
      // PictureAt gives the picture's index through its second argument and false for the first
      // slot without one, so `shown` ends as the count on this page. With 7 pictures, slot 0 of
      // the second page holds picture 6.
      while (pages.PictureAt(shown, picture)) {
        EXPECT_EQ(picture, expected_first + shown);
        ++shown;
      }
      EXPECT_EQ(shown, c.on_each_page[page]) << c.pictures << " page " << page;
      expected_first += shown;
      EXPECT_EQ(pages.HasNext(), page + 1 < c.pages);
      // Next turns the page as well as answering, so everything about the current page is checked
      // before it. On the last page it returns false and the page stays, as the check after the
      // loop confirms.
      EXPECT_EQ(pages.Next(), page + 1 < c.pages);
    }
    EXPECT_EQ(pages.Page(), c.pages - 1) << "no turning past the last page";
    EXPECT_EQ(pages.HasPrevious(), c.pages > 1);
  }
}

TEST(AlbumFolderTest, NamesSortByTimeNeverRepeatAndOnlyTheNewestAreKept) {
  const fs::path data = FreshFolder();
  const AlbumFolder album((data / "album").string());
  const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
  // Three pictures within the same millisecond still get names of their own, in order.
  std::vector<std::string> taken;
  for (int cake : {2, 2, 4}) {
    taken.push_back(album.NewPath(when, cake));
    std::ofstream(taken.back()) << PngHeader(10, 10);
  }
  // 1,800,000,000 seconds after the epoch is 08:00:00 on 15 January 2027 in UTC, so this holds
  // only if names are written in UTC and not in the machine's own time zone.
  EXPECT_EQ(fs::path(taken[0]).filename(), "20270115-080000-000-cake2.png");
  EXPECT_EQ(album.NewestFirst(), (std::vector<std::string>{taken[2], taken[1], taken[0]}));
  // The newest picture of all, taken[2], is of cake 4, so the answer for cake 2 is the one before
  // it. A cake without pictures gives an empty path.
  EXPECT_EQ(album.LatestOf(2), taken[1]);
  EXPECT_EQ(album.LatestOf(0), "");

  album.KeepNewest(2);
  EXPECT_EQ(album.NewestFirst(), (std::vector<std::string>{taken[2], taken[1]}));
}

TEST(AlbumFolderTest, WithoutADataFolderNothingIsKept) {
  EXPECT_FALSE(AlbumFolder::Of(engine::Keepsakes{}).Kept());
  EXPECT_TRUE(AlbumFolder::Of(engine::Keepsakes{}).NewestFirst().empty());
}

TEST(PictureFileTest, APngBecomesASpriteOfItsOwnSizeAndAnythingElseIsRefused) {
  const fs::path data = FreshFolder();
  std::ofstream(data / "cake.png", std::ios::binary) << PngHeader(557, 647);
  std::ofstream(data / "note.png") << "not a picture";
  std::string error;
  const std::optional<engine::Sprite> sprite =
      engine::SpriteFromPngFile((data / "cake.png").string(), &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->width_px, 557);
  EXPECT_EQ(sprite->height_px, 647);
  // The sprite's SVG carries the file itself as base64, and the eight signature bytes of a PNG
  // encode to this beginning.
  EXPECT_NE(sprite->svg.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos);
  EXPECT_FALSE(engine::SpriteFromPngFile((data / "note.png").string(), &error));
  EXPECT_EQ(error, (data / "note.png").string() + ": not a PNG picture");
  EXPECT_FALSE(engine::SpriteFromPngFile((data / "none.png").string(), &error));
}

class KeepCakePictureTest : public ::testing::Test {
 protected:
  // Returns the runtime's own keepsakes by reference, so what a test assigns here is what
  // KeepCakePicture finds through the world.
  engine::Keepsakes& Keepsakes() { return rt_.runtime().app().keepsakes; }
  std::vector<std::string> Logs() {
    std::vector<std::string> lines;
    for (const auto& e : rt_.Events("log")) lines.push_back(e.fields["line"].get<std::string>());
    return lines;
  }

  fs::path data_ = FreshFolder();
  // Members are built in the order they are declared, so the runtime has to stand before the cake
  // created in its world.
  GameSceneRuntime rt_;
  engine::Object& cake_ = rt_.world().CreateObject("Cake");
};

TEST_F(KeepCakePictureTest, APictureJoinsTheAlbumSilentlyAndOnlyTheNewestSixtyStay) {
  MakePictures(data_, 60);
  // The oldest path is read now, while the file still exists; afterwards it must be the one that
  // made room for the new picture.
  const std::string oldest = AlbumFolder((data_ / "album").string()).NewestFirst().back();
  Keepsakes().data_folder = data_.string();
  const engine::Object* drawn = nullptr;
  // Stands in for the renderer: it writes a small PNG at the path it is given and reports success,
  // which is enough for the picture to count as kept.
  Keepsakes().draw_alone = [&](const engine::Object& subject, const std::string& path,
                               std::string*) {
    drawn = &subject;
    std::ofstream(path, std::ios::binary) << PngHeader(10, 10);
    return true;
  };
  KeepCakePicture(rt_.world(), cake_, 4);
  EXPECT_EQ(drawn, &cake_);
  const std::vector<std::string> album = AlbumFolder((data_ / "album").string()).NewestFirst();
  EXPECT_EQ(album.size(), AlbumFolder::kKept);
  // The last picture made beforehand was number 59, of cake 59 % 6 = 5, so a name for cake 4 in
  // front can only be the new one.
  EXPECT_TRUE(EndsWith(album.front(), "-cake4.png")) << album.front();
  EXPECT_FALSE(fs::exists(oldest));
  EXPECT_TRUE(Logs().empty());
}

TEST_F(KeepCakePictureTest, APictureThatCannotBeKeptCostsOneLogLine) {
  Keepsakes().data_folder = data_.string();
  // A drawing that fails returns false and puts its reason in `error`; that reason ends the log
  // line expected below.
  Keepsakes().draw_alone = [](const engine::Object&, const std::string&, std::string* error) {
    *error = "nothing of Cake shows";
    return false;
  };
  KeepCakePicture(rt_.world(), cake_, 1);
  EXPECT_EQ(Logs(),
            (std::vector<std::string>{"The cake's picture was not kept: nothing of Cake shows"}));

  // A data folder whose album cannot be made: a file is in its way.
  rt_.ClearEvents();
  fs::remove_all(data_ / "album");
  std::ofstream(data_ / "album") << "in the way";
  KeepCakePicture(rt_.world(), cake_, 1);
  EXPECT_EQ(Logs().size(), 1u);
}

TEST_F(KeepCakePictureTest, WithoutADataFolderNothingIsDrawnOrSaid) {
  bool drawn = false;
  Keepsakes().draw_alone = [&](const engine::Object&, const std::string&, std::string*) {
    // Assigns and returns true in one go, so a call would be noticed even though it reports
    // success.
    return drawn = true;
  };
  KeepCakePicture(rt_.world(), cake_, 1);
  EXPECT_FALSE(drawn);
  EXPECT_TRUE(Logs().empty());
}

class CakeAlbumTest : public ::testing::Test {
 protected:
  // The pictures and the data folder are in place before the scene loads, because tests look at
  // the page straight after this call without running a frame.
  void Open(int pictures) {
    MakePictures(data_, pictures);
    rt_.runtime().app().keepsakes.data_folder = data_.string();
    rt_.Load(scenes::kCakeAlbum);
  }
  CakeAlbum& Album() { return rt_.Get<CakeAlbum>("CakeAlbum"); }
  bool Shows(const std::string& target) { return rt_.Find(target, false).ActiveInHierarchy(); }
  // The width of each picture the page shows, in order: pictures were made 400 + i wide.
  std::vector<float> Widths() {
    std::vector<float> widths;
    for (const auto& tile : Album().tiles) {
      // A page that is not full leaves its spare tiles inactive, and these are not part of what it
      // shows.
      if (!tile->ActiveInHierarchy()) continue;
      widths.push_back(tile->Child(0)->GetComponent<engine::Image>()->GetSprite()->width_px);
    }
    return widths;
  }

  fs::path data_ = FreshFolder();
  GameSceneRuntime rt_;
};

TEST_F(CakeAlbumTest, WithNoPictureTheEmptyShelfShowsAndNothingElse) {
  // Here the data folder is set but its album is empty, which is a different case from having no
  // data folder at all.
  Open(0);
  EXPECT_TRUE(Shows("EmptyShelf"));
  for (const auto& tile : Album().tiles) EXPECT_FALSE(tile->ActiveInHierarchy());
  EXPECT_FALSE(Shows("Previous"));
  EXPECT_FALSE(Shows("Next"));
  EXPECT_FALSE(Shows("BigView"));
  EXPECT_EQ(rt_.Get<engine::Image>("EmptyShelf").GetSprite()->name, "album_empty");
}

TEST_F(CakeAlbumTest, PagesShowTheNewestFirstAndTurnWithTheArrowsOrASwipe) {
  Open(8);
  EXPECT_FALSE(Shows("EmptyShelf"));
  // Of pictures 0 to 7 the newest is 7, so the first page runs from width 407 down to 402. Their
  // cakes are i % 6: 7 gives 1, 6 gives 0, then 5 down to 2. Pictures 1 and 0 remain for the
  // second page.
  EXPECT_EQ(Widths(), (std::vector<float>{407, 406, 405, 404, 403, 402}));
  EXPECT_EQ(Album().ShownCakes(), "1 0 5 4 3 2");
  EXPECT_FALSE(Shows("Previous"));
  ASSERT_TRUE(Shows("Next"));

  rt_.Tap("#NextPage");
  rt_.Frame();
  EXPECT_EQ(Widths(), (std::vector<float>{401, 400}));
  EXPECT_TRUE(Shows("Previous"));
  EXPECT_FALSE(Shows("Next"));

  // A swipe to the right, across the space between the tiles, turns back.
  rt_.finger().Drag({-3, -4.3f, 0}, {1, -4.3f, 0}, 0.3);
  rt_.Frame();
  EXPECT_EQ(Album().Page(), 0);
  EXPECT_EQ(Widths().size(), 6u);
  // A short slide is no swipe.
  rt_.finger().Drag({1, -4.3f, 0}, {0, -4.3f, 0}, 0.3);
  // This slide covers one unit where the swipe above covered four, in the same 0.3 seconds. It
  // goes left, towards a next page that exists, so staying on page 0 shows that the distance was
  // too short.
  rt_.Frame();
  EXPECT_EQ(Album().Page(), 0);
}

TEST_F(CakeAlbumTest, ATapShowsAPictureBigInItsShapeAndATapClosesIt) {
  Open(3);
  // The target is the button whose click calls ShowBig with 1, the second slot. The three pictures
  // stand as 402, 401, 400, so the one 401 wide must open.
  rt_.Tap("#ShowBig(1)");
  rt_.Frame();
  ASSERT_TRUE(Shows("BigView"));
  const engine::Image& big = rt_.Get<engine::Image>("BigView/Picture");
  EXPECT_EQ(big.GetSprite()->width_px, 401);
  // Only the ratio is compared: the view may choose its own size as long as the 401 by 300 shape
  // is kept.
  EXPECT_FLOAT_EQ(big.Size().x / big.Size().y, 401.0f / 300.0f);
  rt_.Tap("BigView/Picture");
  rt_.Frame();
  EXPECT_FALSE(Shows("BigView"));
}

TEST_F(CakeAlbumTest, ThePictureShownBigIsKeptInThePicturesFolderAndTheTextSaysWhere) {
  Open(2);
  // Nothing creates this folder beforehand, so keeping the picture has to make both it and the
  // "Cake Party" folder inside.
  const fs::path pictures = data_ / "Pictures";
  rt_.runtime().app().keepsakes.pictures_folder = [pictures] { return pictures.string(); };
  rt_.Tap("#ShowBig(0)");
  rt_.Frame();
  Album().KeepForFridge();
  // The sprite's `source` is the path it was read from. Slot 0 is the picture shown big, and the
  // copy keeps its file name.
  const std::string newest =
      Album().tiles[0]->Child(0)->GetComponent<engine::Image>()->GetSprite()->source;
  EXPECT_TRUE(fs::exists(pictures / "Cake Party" / fs::path(newest).filename()));
  EXPECT_EQ(rt_.Get<engine::Text>("BigView/Saved").GetText(),
            "Saved in " + (pictures / "Cake Party").string());
}

TEST_F(CakeAlbumTest, APicturesFolderThatCannotBeWrittenIsSaidAndLoggedOnce) {
  Open(1);
  // With an ordinary file where the pictures folder should be, no folder can be made inside it.
  std::ofstream(data_ / "file") << "in the way";
  rt_.runtime().app().keepsakes.pictures_folder = [this] { return (data_ / "file").string(); };
  rt_.Tap("#ShowBig(0)");
  rt_.Frame();
  // Events from loading and tapping are dropped, so the one log line counted below belongs to the
  // keeping alone.
  rt_.ClearEvents();
  Album().KeepForFridge();
  EXPECT_EQ(rt_.Get<engine::Text>("BigView/Saved").GetText(), "The picture could not be saved.");
  EXPECT_EQ(rt_.Events("log").size(), 1u);
}

// A page has no pictures folder: the browser is handed the picture (a download) and the line
// says it is with the downloads; a hand-over that fails says so and logs it once.
TEST_F(CakeAlbumTest, WhereTheDeviceKeepsPicturesItsOwnWayThePictureIsHandedOver) {
  Open(2);
  std::vector<std::string> handed;
  bool accepts = true;
  // `handed` and `accepts` are captured by reference, so the same function can be made to refuse
  // later in the test by changing the flag.
  rt_.runtime().app().keepsakes.hand_over = [&](const std::string& png, std::string* error) {
    handed.push_back(png);
    if (!accepts) *error = "no room";
    return accepts;
  };
  rt_.Tap("#ShowBig(0)");
  rt_.Frame();
  Album().KeepForFridge();
  const std::string newest =
      Album().tiles[0]->Child(0)->GetComponent<engine::Image>()->GetSprite()->source;
  ASSERT_EQ(handed.size(), 1u);
  // Compares the files themselves and not how their paths are spelled: the album's own picture is
  // handed over, not a copy.
  EXPECT_TRUE(fs::equivalent(handed[0], newest));
  EXPECT_EQ(rt_.Get<engine::Text>("BigView/Saved").GetText(), "The picture is in your downloads.");

  accepts = false;
  rt_.ClearEvents();
  // The second attempt, with the view still open, must replace the earlier message of success.
  Album().KeepForFridge();
  EXPECT_EQ(rt_.Get<engine::Text>("BigView/Saved").GetText(), "The picture could not be saved.");
  ASSERT_EQ(rt_.Events("log").size(), 1u);
  // The whole event is searched as text, so the test asks only that the reason given by
  // `hand_over` reaches the log, not how the line is worded.
  EXPECT_NE(rt_.Events("log")[0].fields.dump().find("no room"), std::string::npos);
}

}  // namespace
}  // namespace game
