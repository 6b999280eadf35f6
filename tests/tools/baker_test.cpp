/*
 * Runs the program art-baker on small SVG sheets in a scratch folder and checks what it makes and
 * what it refuses. The fixture writes a sheet, starts the program through the shell and returns
 * its complaint, so that an empty string means success. The tests then load the sprites with the
 * app's own resource code, look at the files left behind, or search the complaint.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "driver/disk.h"
#include "platform/core/resources.h"
#include "platform/media/sprite.h"

namespace zumi {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Baker : public testing::Test {
 protected:
  /// Each gives what the baker complained of, or nothing when it succeeded.
  std::string Bake(const std::string& sheet, const std::string& contents) {
    Files::Write(_folder / (sheet + ".svg"),
                 "<svg xmlns='http://www.w3.org/2000/svg' fill='red'>" + contents + "</svg>");
    // For the sheet "a" this runs "bake root a.svg a.txt"; the tests hand such text files to
    // `prune` later.
    return Run(fmt::format("bake root {0}.svg {0}.txt", sheet));
  }
  std::string Run(const std::string& arguments) {
    const Files::Path baker = std::filesystem::read_symlink("/proc/self/exe").replace_filename("art-baker");
    const std::string command =
        fmt::format("cd '{}' && '{}' {} 2>log", _folder.Path().string(), baker.string(), arguments);
    // The prefix keeps the result from being empty when the program fails without a word.
    return std::system(command.c_str()) == 0 ? "" : "failed: " + *Files::Read(_folder / "log");
  }

  ScratchFolder _folder;
};

TEST_F(Baker, MakesSpritesThatLoadWithTheirMeasurementsAndAreFreedWhenUnused) {
  // The black background belongs to no sprite and must not show in one. `flag` draws a shape that
  // another sprite defines, and its transform moves it on the sheet without changing its
  // measurements.
  ASSERT_EQ(Bake("sheet", R"(
    <rect width='900' height='900' fill='black'/>
    <g data-sprite='Baked/other' data-box='0 0 4 4'><rect id='bar' x='-10' y='-60' width='40' height='20'/></g>
    <g data-sprite='Baked/flag' data-box='-10 -60 40 80' data-border='1 2 3 4' data-scale='0.5'
       transform='translate(300 300)'><use href='#bar' opacity='0.5'/></g>)"),
            "");
  Resources::AddRoot(_folder / "root");
  const std::size_t bytesBefore = Texture::BytesAlive();

  SpritePtr flag = SpriteAtlas::Load("Baked")->GetSprite("flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag, Sprite::Load("Baked/flag"));
  EXPECT_EQ(flag->Name(), "flag");
  EXPECT_EQ(flag->Size(), Vec2(40, 80));
  // The origin lies 10 of 40 units from the left of the box and 20 of 80 from its bottom, hence a
  // quarter each way.
  EXPECT_EQ(flag->Pivot(), Vec2(0.25f, 0.25f));
  EXPECT_EQ(flag->Border(), (Edges{1, 2, 3, 4}));
  const auto pixels = flag->GetTexture()->ReadPixels();
  EXPECT_EQ(pixels->size, Vec2i(20, 40));
  // At half scale the box is 20 by 40 pixels and the bar fills the top 10 rows: row 5 is red at
  // half opacity, row 15 is empty.
  EXPECT_EQ(pixels->At(10, 5), Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(pixels->At(10, 15), Color::Clear());
  EXPECT_FALSE(Sprite::Load("Baked/missing"));
  EXPECT_FALSE(SpriteAtlas::Load("NoSuchFolder"));

  EXPECT_EQ(Texture::BytesAlive(), bytesBefore + 20 * 40 * 4);
  // The last reference held here, so the 3200 bytes of its texture must go with it.
  flag.reset();
  EXPECT_EQ(Texture::BytesAlive(), bytesBefore);
}

TEST_F(Baker, RemovesWhatNoSheetHasAndRefusesASpriteInTwoSheets) {
  const auto sprite = [](const char* path) { return fmt::format("<g data-sprite='{}' data-box='0 0 4 4'/>", path); };
  Bake("a", sprite("Old/gone") + sprite("moved"));
  Bake("b", sprite("moved"));
  EXPECT_THAT(Run("prune root a.txt b.txt"), AllOf(HasSubstr("[moved]"), HasSubstr("a.svg"), HasSubstr("b.svg")));

  // Now "moved" is in sheet b alone and "Old/gone" in none, so pruning succeeds and takes the
  // folder "Old" along.
  Bake("a", "");
  EXPECT_EQ(Run("prune root a.txt b.txt"), "");
  EXPECT_THAT(*Files::List(_folder / "root"), ElementsAre("moved.png", "moved.sprite"));
  EXPECT_FALSE(Files::FolderExists(_folder / "root/Old"));
}

TEST_F(Baker, NamesTheSheetAndTheSpriteThatAreWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"<g data-sprite='cup' data-box='0 0 4'/>", "sprite [cup]: data-box"},
      {"<g data-sprite='cup' data-box='0 0 4 9000'/>", "sprite [cup]: each side"},
      {"<g data-sprite='cup' data-box='0 0 4 4' data-border='3 0 3 0'/>", "sprite [cup]: data-border"},
      {"<g data-sprite='cup' data-box='0 0 4 4'><use href='#lid'/></g>", "sprite [cup]: nothing has the id [lid]"},
      {"<g data-sprite='../cup' data-box='0 0 4 4'/>", "sprite [../cup]: not a resource path"},
      {"\n\n<g>", "line 3"}};
  for (const auto& [contents, complaint] : cases) {
    EXPECT_THAT(Bake("wrong", contents), HasSubstr(std::string("wrong.svg: ") + complaint));
  }
}

}  // namespace
}  // namespace zumi
