/*
 * Checks how pictures are decoded, encoded and drawn, comparing what is read back with pixels
 * built by hand. The first tests send bytes through the decoders and look at pixels, sizes or the
 * reason given for a refusal. The later ones put textures into a draw list, compare lists with
 * each other, or capture a list off screen and look at single points. The screen's size and dpi
 * are shared state, so the drawing fixture sets them for each test and puts them back.
 */
#include <atomic>
#include <thread>

#include <gmock/gmock.h>

#include "driver/hostile_media.h"
#include "platform/core/files.h"
#include "platform/device/screen.h"
#include "platform/media/renderer.h"

namespace zumi {
namespace {

using testing::HasSubstr;

constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1};
constexpr Rect kWhole{0, 0, 1, 1};

// Compares by the largest difference in the four channels, which must stay below 0.02, about five
// steps of 255. Alpha counts too, so a pixel of the right colour but the wrong opacity does not
// match.
MATCHER_P(LooksLike, color, "") {
  *result_listener << fmt::format("which is {} {} {} {}", arg.r, arg.g, arg.b, arg.a);
  return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b),
                   std::abs(arg.a - color.a)}) < 0.02f;
}

// Calls colorAt row by row: with a size of {3, 2}, index 4 is x 1, y 1. The bytes are appended, so
// this relies on a new Pixels having an empty rgba. Each colour is turned into bytes by
// Pixels::Filled, so a pattern rounds just as a filled picture does.
Pixels Pattern(Vec2i size, const std::function<Color(int, int)>& colorAt) {
  Pixels pixels{size};
  for (int i = 0; i < size.x * size.y; ++i) {
    const Pixels one = Pixels::Filled({1, 1}, colorAt(i % size.x, i / size.x));
    pixels.rgba.insert(pixels.rgba.end(), one.rgba.begin(), one.rgba.end());
  }
  return pixels;
}

TEST(Pictures, SurviveBeingEncodedAndDecoded) {
  // Red is full while the lower row is half transparent, so a read back that returned colour
  // multiplied by alpha would fail. PNG loses nothing, which is why the bytes can be compared
  // exactly.
  const Pixels pixels = Pattern({3, 2}, [](int x, int y) { return Color{1, 0.5f * x, 0, y ? 0.5f : 1}; });
  const TexturePtr texture = Texture::FromBytes(pixels.EncodePng());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Size(), pixels.size);
  EXPECT_EQ(texture->ReadPixels()->rgba, pixels.rgba);
}

TEST(Pictures, AlsoComeFromJpeg) {
  const std::optional<Pixels> pixels = Pixels::Decode(*Files::Read(ZUMI_FIXTURES "/Media/red.jpg"));
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->size, Vec2i(16, 8));
  // JPEG is lossy, so the colour is compared with a tolerance. (15, 7) is the last pixel of 16 x
  // 8.
  EXPECT_THAT(pixels->At(15, 7), LooksLike(kRed));
  EXPECT_EQ(Texture::FromBytes(HostileMedia::ProgressiveJpeg({1920, 1080}))->Size(), Vec2i(1920, 1080));
}

TEST(Pictures, MayCarryAsMuchBesideTheirPixelsAsDrawingProgramsWrite) {
  const std::string png = Pixels::Filled({3, 2}, kRed).EncodePng();
  // Twelve texts of 16 KiB come to 196608 bytes beside a picture of six pixels, and must not count
  // against it.
  const TexturePtr texture = Texture::FromBytes(HostileMedia::WithTextChunks(png, 12, 16 << 10));
  ASSERT_TRUE(texture);
  EXPECT_THAT(texture->ReadPixels()->At(2, 1), LooksLike(kRed));
}

TEST(Pictures, ThatCannotBeDecodedGiveAReason) {
  using namespace std::string_literals;
  const std::string png = Pixels::Filled({64, 64}, kRed).EncodePng();
  // Each reason is a fragment of the message, so the wording around it may change without breaking
  // the test.
  const std::pair<std::string, const char*> cases[] = {
      {"", "not a PNG or JPEG"},
      {"<html>Not found</html>", "not a PNG or JPEG"},
      {png.substr(0, png.size() / 2), "damaged"},
      // A chunk that claims more than is left, which the decoder would read again and again for ever.
      {png.substr(0, 33) + "\0\xC8\0\1sRGB" + std::string(1000, '\x55'), "damaged"},
      // Small files that would unpack to 32 MiB and 256 MiB; they are refused from their headers.
      {Pixels::Filled({4096, 1}, kRed).EncodePng(), "4096x1, and a side may be at most 2048"},
      {*Files::Read(ZUMI_FIXTURES "/Media/huge.png"), "8192x8192"},
      // Within the side, but four times the pixels of a catalogue picture made twice as sharp.
      {Pixels::Filled({2048, 2048}, kRed).EncodePng(), "2048x2048, and it may have at most 2073600 pixels"},
      {"\xFF\xD8\xFF\xE0\0\4ab\xFF\xC0\0\x11\x08\x7F\xFF\0\x10\3"s, "16x32767"},
      {"\xFF\xD8\xFF\xC0\0\x11\x08\0\x10\0\x10\3"s, "damaged"},
      // Within every size, but each scan is one more pass over the picture: half a minute in all.
      {HostileMedia::RepeatedScanJpeg({1920, 1080}, 100'000), "more than 100 scans"},
      // A picture of one pixel whose text would unpack to 8 GB.
      {HostileMedia::WithTextChunks(Pixels::Filled({1, 1}, kRed).EncodePng(), 990, 8'000'000),
       "has 990 extra chunks of"}};
  for (const auto& [bytes, reason] : cases) {
    // A fresh string for each case, so a reason left by an earlier case cannot satisfy this one.
    // The thread is joined before the string is read.
    std::string problem;
    // On a worker, as downloads are: what a failure leaves behind on that thread would show as a leak.
    std::thread([&problem, &file = bytes] { EXPECT_FALSE(Texture::FromBytes(file, &problem)); }).join();
    EXPECT_THAT(problem, HasSubstr(reason));
  }
}

TEST(Pictures, OfTheGamesOwnMayBeLargerThanDownloadedOnes) {
  // The same 4096x1 picture is refused by Texture::FromBytes above: Pixels::Decode has the wider
  // limit, and 8193 is one more than it takes.
  EXPECT_TRUE(Pixels::Decode(Pixels::Filled({4096, 1}, kRed).EncodePng()));
  // 1920 x 1080 is exactly 2073600 pixels, so the limit for downloads includes its own value.
  EXPECT_TRUE(Texture::FromBytes(Pixels::Filled({1920, 1080}, kRed).EncodePng()));
  std::string problem;
  EXPECT_FALSE(Pixels::Decode(Pixels::Filled({8193, 1}, kRed).EncodePng(), &problem));
  EXPECT_THAT(problem, HasSubstr("8193x1, and a side may be at most 8192"));
}

TEST(Pictures, AreDecodedAndEncodedOnManyThreadsAtOnce) {
  // Surfaces of each pixel format that SDL is given: with alpha, without, and from a JPEG.
  const std::string files[] = {Pattern({5, 3},
                                       [](int x, int y) {
                                         return Color{0.2f * x, 0.3f * y, 1, x ? 0.5f : 1};
                                       })
                                   .EncodePng(),
                               Pixels::Filled({7, 4}, kBlue).EncodePng(), *Files::Read(ZUMI_FIXTURES "/Media/red.jpg")};
  // Worked out on one thread before the others start, as the measure for what they get. From then
  // on the threads only read it.
  std::vector<std::pair<std::vector<std::uint8_t>, std::string>> expected;
  for (const std::string& file : files) {
    const Pixels pixels = *Pixels::Decode(file);
    expected.emplace_back(pixels.rgba, pixels.EncodePng());
  }

  // And refusals, each from deep inside its decoder: a damaged PNG, and a JPEG with one scan too many.
  std::string damaged = Pixels::Filled({40, 30}, kBlue).EncodePng();
  // The data starts four bytes after the chunk's name, so this changes its third byte. The header
  // stays whole, and the decoder gets as far as the data before it fails.
  damaged[damaged.find("IDAT") + 6] ^= 0x55;
  const std::string refused[] = {damaged, HostileMedia::RepeatedScanJpeg({64, 48}, 200)};
  std::vector<std::string> reasons;
  for (const std::string& file : refused) {
    // Each refusal gets its own string. The reference from emplace_back is used within this call
    // alone, as the next growth of the vector may move the strings.
    EXPECT_FALSE(Pixels::Decode(file, &reasons.emplace_back()));
  }

  std::vector<std::thread> threads;
  // The workers count mismatches here, and the one expectation is checked after they have all been
  // joined.
  std::atomic<int> wrong = 0;
  for (int thread = 0; thread < 4; ++thread) {
    // The thread's number is captured by value because the loop goes on changing it; everything
    // else is shared by reference and must outlive the joins below.
    threads.emplace_back([&, thread] {
      for (int round = 0; round < 30; ++round) {
        // Threads are shifted against each other, so different formats are decoded side by side:
        // in round 4, thread 1 takes file 5 % 3 = 2 and refusal 5 % 2 = 1.
        const std::size_t which = (thread + round) % std::size(files);
        const std::optional<Pixels> pixels = Pixels::Decode(files[which]);
        if (!pixels || pixels->rgba != expected[which].first || pixels->EncodePng() != expected[which].second) ++wrong;
        std::string reason;
        const std::size_t other = (thread + round) % std::size(refused);
        if (Pixels::Decode(refused[other], &reason) || reason != reasons[other]) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

TEST(DrawLists, AreEqualOnlyWhenTheyWouldLookTheSame) {
  const TexturePtr texture = Texture::FromPixels(Pixels::Filled({2, 2}, kRed));
  const auto listWith = [&](float x, Color color = {}, Rect clip = Screen::Bounds()) {
    DrawList list;
    list.Reset(1);
    list.SetClip(clip);
    list.AddQuad(texture, {}, {x, 0, 10, 10}, kWhole, color);
    return list;
  };
  const DrawList first = listWith(0);
  EXPECT_TRUE(first == listWith(0));
  // The quad is 10 wide, so at -50 and at -60 it ends left of the screen.
  EXPECT_TRUE(listWith(-50) == listWith(-60)) << "movement off the screen needs no new frame";
  EXPECT_FALSE(first == listWith(1));
  EXPECT_FALSE(first == listWith(0, kBlue));
  EXPECT_FALSE(first == listWith(0, {}, {0, 0, 5, 5}));
  // Both lists below hold the same texture, so what tells them apart must be something about its
  // content that was noted when the quad was added.
  texture->Update(Pixels::Filled({2, 2}, kBlue));
  EXPECT_FALSE(first == listWith(0));
}

class Drawing : public testing::Test {
 protected:
  // The members below are initialised before this body runs, so the old size and dpi are already
  // kept when the screen is changed. The opaque white quad gives every test a known ground to
  // blend with.
  Drawing() {
    Screen::Configure({100, 200}, _dpiBefore);
    _list.Reset(1);
    _list.AddQuad(nullptr, {}, Screen::Bounds(), kWhole, Color::White());
  }
  ~Drawing() override { Screen::Configure(_sizeBefore, _dpiBefore); }

  /// The drawn colour at a world point.
  Color Shown(int x, int y) { return _renderer->Capture(_list)->ReadPixels()->At(x, Screen::Height() - 1 - y); }

  const Vec2i _sizeBefore = Screen::Size();
  const float _dpiBefore = Screen::Dpi();
  std::unique_ptr<Renderer> _renderer = Renderer::Offscreen();
  DrawList _list;
};

TEST_F(Drawing, IsUprightBlendedAndClipped) {
  // Rows count from the top here, while world points count upwards. Drawn 40 high, red must
  // therefore fill y 20 to 40 and blue y 0 to 20.
  const TexturePtr redOverBlue = Texture::FromPixels(Pattern({8, 8}, [](int, int y) { return y < 4 ? kRed : kBlue; }));
  _list.AddQuad(redOverBlue, {}, {0, 0, 40, 40}, kWhole, {});
  _list.AddRoundedQuad(nullptr, {}, {0, 50, 40, 40}, kWhole, kBlue, 15);
  _list.SetClip({50, 150, 20, 20});
  // The source rectangle counts from the bottom, so 0.75 to 1 is the red top quarter. Half of it
  // over white gives (1, 0.5, 0.5), and the clip keeps it to x 50 to 70 and y 150 to 170.
  _list.AddQuad(redOverBlue, {}, Screen::Bounds(), {0, 0.75f, 1, 0.25f}, Color::White().WithAlpha(0.5f));

  EXPECT_THAT(Shown(20, 35), LooksLike(kRed));
  EXPECT_THAT(Shown(20, 5), LooksLike(kBlue));
  EXPECT_THAT(Shown(20, 50), LooksLike(kBlue));
  // The corner's circle has its centre at (15, 65) and a radius of 15. This point is about 18.4
  // away from it, so the white ground shows.
  EXPECT_THAT(Shown(2, 52), LooksLike(Color::White())) << "a rounded corner";
  EXPECT_THAT(Shown(50, 169), LooksLike(Color{1, 0.5f, 0.5f}));
  EXPECT_THAT(Shown(49, 169), LooksLike(Color::White()));
  EXPECT_THAT(Shown(50, 170), LooksLike(Color::White()));

  // The list is not built again: it refers to the texture and shows the new content, even though
  // the size went from 8 x 8 to 2 x 2.
  redOverBlue->Update(Pixels::Filled({2, 2}, Color::Black()));
  EXPECT_THAT(Shown(20, 35), LooksLike(Color::Black()));
}

TEST_F(Drawing, HasNoDarkFringeAndStaysSmoothWhenSmall) {
  // Halfway between the two pixels, colour must be weighted by alpha. Otherwise the colour stored
  // under the clear pixel would tint the edge.
  const Pixels halfClear = Pattern({2, 1}, [](int x, int) { return x ? Color::White() : Color::Clear(); });
  _list.AddQuad(Texture::FromBytes(halfClear.EncodePng()), {}, {0, 0, 100, 20}, kWhole, {});
  // 64 columns are drawn 16 wide, so each pixel covers one black and three white columns, 0.75 on
  // average. Picking single columns would give plain black or white.
  const Pixels hairlines = Pattern({64, 64}, [](int x, int) { return x % 4 ? Color::White() : Color::Black(); });
  _list.AddQuad(Texture::FromPixels(hairlines), {}, {0, 100, 16, 16}, kWhole, {});

  EXPECT_THAT(Shown(50, 10), LooksLike(Color::White()));
  EXPECT_THAT(Shown(8, 108), LooksLike(Color{0.75f, 0.75f, 0.75f}));
}

TEST_F(Drawing, PaintsALazyTextureOnceAndKeepsNoCopy) {
  int paintings = 0;
  const TexturePtr texture = Texture::FromPainter({4, 4}, [&] { return ++paintings, Pixels::Filled({4, 4}, kRed); });
  _list.AddQuad(texture, {}, {0, 0, 10, 10}, kWhole, {});
  EXPECT_EQ(paintings, 0);
  EXPECT_THAT(Shown(5, 5), LooksLike(kRed));
  EXPECT_THAT(Shown(5, 5), LooksLike(kRed));
  EXPECT_EQ(paintings, 1);
  // The painter has to run again for this, as its first pixels were not kept once they had been
  // drawn.
  texture->ReadPixels();
  EXPECT_EQ(paintings, 2);
}

}  // namespace
}  // namespace zumi
