/*
 * Lays out and draws a single label and checks line breaks, alignment, fitting, tags, scripts,
 * emoji and repainting. Box widths are mostly taken from text measured with the same label, which
 * spares the tests fixed glyph widths. Where looks matter, the label is drawn into a list, and the
 * pixels of the list's textures are read back.
 */
#include "platform/ui/label.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/text.h"
#include "platform/media/draw_list.h"

namespace zumi {
namespace {

// Height of a line at the font size of 40 that the fixture sets.
constexpr float kLineHeight = 50;

class Labels : public testing::Test {
 protected:
  // The box is centred on its position, so it spans 300 to 700 across and 400 to 600 upwards,
  // which the alignment test counts on.
  Labels() {
    _label->SetFontSize(40);
    _node->SetSizeDelta({400, 200});
    _node->SetWorldPosition({500, 500});
  }
  ~Labels() override { _node->Destroy(); }

  // Leaves the measured text on the label. Some tests go on to draw it; others must set their own
  // text again.
  float WidthOf(const std::string& text) {
    _label->SetText(text);
    return _label->PreferredWidth();
  }

  DrawList Draw(float pixelScale = 1) {
    DrawList list;
    list.Reset(pixelScale);
    _label->Draw(list, Color::White());
    return list;
  }

  /// Where the pixels with ink lie in the world.
  Rect Ink() {
    const DrawList list = Draw();
    const auto pixels = list.Batches().at(0).texture->ReadPixels();
    // The fourth vertex is the top left corner of the first quad. At a pixel scale of 1 each pixel
    // is one world unit, so columns are added to x and rows are taken from y, which points up.
    const DrawList::Vertex topLeft = list.Vertices().at(3);
    Vec2 min(1e9), max(-1e9);
    for (int i = 0; i < pixels->size.x * pixels->size.y; ++i) {
      // Faint pixels at the edges of a glyph do not count as ink.
      if (pixels->rgba[i * 4 + 3] < 128) continue;
      const Vec2 point(topLeft.x + i % pixels->size.x, topLeft.y - i / pixels->size.x);
      min = glm::min(min, point);
      max = glm::max(max, point);
    }
    return Rect::Between(min, max);
  }

  // Declared before the label, whose initializer adds the component to this node.
  Ref<Node> _node = Node::Create("Label");
  Ref<Label> _label = _node->AddComponent<Label>();
};

TEST_F(Labels, BreakLinesWhereTheUnicodeRulesAllowAndLeaveNoCharacterAlone) {
  // Lines are written apart by "|". The box is as wide as `asWideAs`.
  const struct {
    const char* text;
    const char* asWideAs;
    // For instance, "we bake" would fit on the first line, but the "a" would then stand alone on
    // the second, so "bake" goes down with it.
    const char* lines;
  } cases[] = {
      {"bake a cake", "bake a cake", "bake a cake"},
      {"bake a cake", "bake a cak", "bake a|cake"},
      {"cake cake cake", "cake cak", "cake|cake|cake"},
      {"we bake a", "we bake", "we|bake a"},
      {"one\n\ntwo", "one two", "one||two"},
      {"mmmmmm", "mm", "mm|mm|mm"},
      {"abc", "", "a|b|c"},
      {"เชื่อมต่ออุปกรณ์", "เชื่อมต่ออุปกร", "เชื่อมต่อ|อุปกรณ์"},
      {"<b>เชื่อมต่อ</b>อุปกรณ์", "<b>เชื่อมต่ออุปกร</b>", "เชื่อมต่อ|อุปกรณ์"},
      {"ケーキを作る", "ケーキ", "ケーキ|を作る"},
      {"生まれた年を西暦で入力してください", "生まれた年を西暦で入力してくださ", "生まれた年を西暦で入力してくだ|さい"},
      {"パスワードをお忘れですか？", "パスワードをお忘れですか", "パスワードをお忘れで|すか？"},
      {"蛋糕很好吃。", "蛋糕很好", "蛋糕很|好吃。"},
      {"蛋糕蛋糕。", "蛋糕", "蛋糕|蛋|糕。"}};
  for (const auto& [text, asWideAs, lines] : cases) {
    // Measuring replaces the label's text, so the text of the case is set only afterwards.
    _node->SetSizeDelta({WidthOf(asWideAs), 100});
    _label->SetText(text);
    std::vector<std::string> shown;
    for (const Label::ShownLine& line : _label->ShownLines()) shown.push_back(line.text);
    EXPECT_EQ(zumi::Text::Join(shown, "|"), lines) << text;
    // Empty lines count too: "one||two" is three lines, 150 high.
    EXPECT_EQ(_label->PreferredHeight(), std::ssize(shown) * kLineHeight) << text;
  }
}

TEST_F(Labels, AlignTheirInkInTheRectangle) {
  _label->SetText("HH");
  EXPECT_LT(glm::distance(Ink().Center(), Vec2(500, 500)), 2.5f);
  _label->SetAlignment(Alignment::UpperLeft);
  // The box's corner is at (300, 600). The ink begins a little inside it, because a glyph does not
  // fill its line to the edges.
  EXPECT_LT(glm::distance(Ink().At({0, 1}), Vec2(303, 589)), 2.5f);
  _label->SetAlignment(Alignment::LowerRight);
  EXPECT_LT(glm::distance(Ink().At({1, 0}), Vec2(696, 412)), 2.5f);
}

TEST_F(Labels, ShrinkToFitRatherThanSplitAWord) {
  _label->SetBestFit(true);
  // Half the width that the word needs at size 40, so it fits at 20.
  _node->SetSizeDelta({WidthOf("Cupcakes") / 2, 400});
  EXPECT_EQ(_label->ShownFontSize(), 20);
  _node->SetSizeDelta({1000, 400});
  // Without a range of its own, best fit only shrinks: the larger box brings back the size that
  // was set, and no more.
  EXPECT_EQ(_label->ShownFontSize(), 40);
  _label->SetBestFitRange(12, 90);
  EXPECT_EQ(_label->ShownFontSize(), 90);
  _node->SetSizeDelta({1000, 5});
  // Not even the smallest size fits into a height of 5, so the lower end of the range holds.
  EXPECT_EQ(_label->ShownFontSize(), 12);
}

TEST_F(Labels, ReadTheirTagsAndShowAnyOtherAsText) {
  const float plain = WidthOf("cake");
  EXPECT_EQ(WidthOf("<i><color=#FF0000>cake</color></i>"), plain);
  EXPECT_GT(WidthOf("<b>cake</b>"), plain);
  EXPECT_NEAR(WidthOf("<size=80>cake</size>"), plain * 2, 1);
  // Tags that are unknown, unopened, malformed or cut off are shown letter by letter, and so make
  // the text wider.
  for (const char* text : {"<u>cake", "cake</b>", "<size=big>cake", "cake <b"})
    EXPECT_GT(WidthOf(text), plain + 30) << text;

  _label->SetText("a<color=red>b</color>c");
  const DrawList list = Draw();
  // Two quads of four corners, one for each colour, although the white letters stand on both sides
  // of the red one. Red is in the lowest byte of a colour and alpha in the highest, so 0xFF0000FF
  // is opaque red.
  ASSERT_EQ(list.Vertices().size(), 8u);
  EXPECT_EQ(list.Vertices()[0].color, 0xFFFFFFFF);
  EXPECT_EQ(list.Vertices()[4].color, 0xFF0000FF);
}

TEST_F(Labels, ShowEveryScriptInTheOrderGiven) {
  for (const char32_t letter : std::u32string(U"ğЖשกあ们")) EXPECT_GT(_label->Advance(letter, 40), 15) << +letter;
  EXPECT_EQ(_label->Advance(0x10FFFF, 40), 0);
  EXPECT_NEAR(WidthOf("של"), _label->Advance(U'ש', 40) + _label->Advance(U'ל', 40), 1);

  const auto shaped = Font::Load("Hebrew")->Shape(U"של", FontStyle::Normal);
  ASSERT_EQ(shaped.size(), 2u);
  // The first glyph belongs to the first letter typed, although Hebrew shows that letter on the
  // right.
  EXPECT_EQ(shaped[0].character, 0u);

  _label->SetText("กี");
  const Rect withVowel = Ink();
  _label->SetText("กี่");
  // The tone mark is stacked above the vowel, so it adds height but no width.
  EXPECT_EQ(Ink().width, withVowel.width);
  EXPECT_GT(Ink().height, withVowel.height + 4) << "the tone mark stands on the vowel";
}

TEST_F(Labels, DrawEmojiInTheirColoursAndAMarkWhereNoFontHasTheGlyph) {
  const float letter = WidthOf("q");
  EXPECT_GT(WidthOf("🧁q"), letter + 30);
  int colourful = 0;
  const DrawList list = Draw();
  for (const DrawList::Batch& batch : list.Batches()) {
    const auto pixels = batch.texture->ReadPixels();
    for (int y = 0; y < pixels->size.y; ++y) {
      for (int x = 0; x < pixels->size.x; ++x) {
        const Color c = pixels->At(x, y);
        // Counts pixels that are mostly opaque and whose strongest and weakest channels lie far
        // apart. White text has no such pixels, whatever its shape.
        colourful += c.a > 0.5f && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f;
      }
    }
  }
  EXPECT_GT(colourful, 300);

  _label->SetText("q");
  const float ink = Ink().width;
  _label->SetText("\U0010FFFD");
  EXPECT_GT(Ink().width, 15) << "no font has it";
  _label->SetText("q\u200D\uFE0F");
  EXPECT_EQ(Ink().width, ink) << "joiners and selectors are not characters to show";
}

TEST_F(Labels, ArePaintedForTheOutputAtRestAndRarelyWhileScaling) {
  _label->SetText("Cupcakes");
  const auto texture = [&](float pixelScale) { return Draw(pixelScale).Batches().at(0).texture; };
  const int fullWidth = texture(1)->Size().x;
  EXPECT_NEAR(texture(0.5f)->Size().x, fullWidth / 2, 4);

  std::set<TexturePtr> painted;
  for (int frame = 1; frame <= 60; ++frame) {
    // Grows from just over 1 to exactly 2 in sixty frames. At a pixel scale of 0.5 the last frame
    // then needs 0.5 * 2 = 1 pixel per unit, the full width again.
    _node->SetLocalScale(Vec2(1 + frame / 60.f));
    painted.insert(texture(0.5f));
  }
  // The texture is stretched for most frames, not painted anew for each, yet once the scaling ends
  // it has the right size.
  EXPECT_LE(painted.size(), 3u);
  EXPECT_NEAR(texture(0.5f)->Size().x, fullWidth, 1);
  EXPECT_TRUE(Draw(0.5f) == Draw(0.5f));
}

}  // namespace
}  // namespace zumi
