#include <algorithm>

#include "engine/core/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using TextTest = EngineTest;

TextBlock Shaped(std::string_view text, float wrapWidth = 0) {
    return LayOutText(text, {Font::Default().get(), 32, 1, wrapWidth});
}

/// The glyphs from left to right.
std::vector<PlacedGlyph> OnScreen(TextBlock block) {
    std::sort(block.glyphs.begin(), block.glyphs.end(),
              [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.pen.x < b.pen.x; });
    return block.glyphs;
}

TEST_F(TextTest, LatinIsSetInPlayFromTheLeft) {
    EXPECT_EQ(Font::Default()->FamilyName(), "Play Bold");
    const std::vector<PlacedGlyph> glyphs = OnScreen(Shaped("Level 12"));
    ASSERT_EQ(glyphs.size(), 8u);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].font, Font::Default().get());
        EXPECT_EQ(glyphs[i].cluster, i);
    }
}

TEST_F(TextTest, ArabicFallsBackToDejaVuAndReadsFromTheRight) {
    const std::string word = "مرحبا";  // five letters of two bytes each
    const std::vector<PlacedGlyph> glyphs = OnScreen(Shaped(word));
    ASSERT_EQ(glyphs.size(), 5u);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].font, Font::Fallback().get());
        EXPECT_EQ(glyphs[i].cluster, 8 - 2 * i);  // the first letter at the right
    }
    // Joined letters take their connected forms, unlike the letter alone.
    EXPECT_NE(glyphs.back().index, Shaped("م").glyphs[0].index);

    // In a mixed line each run keeps its font, and the Arabic run still reads from the right.
    const std::vector<PlacedGlyph> mixed = OnScreen(Shaped("Level مرحبا"));
    ASSERT_EQ(mixed.size(), 11u);
    EXPECT_EQ(mixed.front().font, Font::Default().get());
    EXPECT_EQ(mixed.back().font, Font::Fallback().get());
    EXPECT_EQ(mixed.back().cluster, 6u);
}

TEST_F(TextTest, ASignedNumberKeepsItsSignBeforeItsDigitsInArabic) {
    struct Case {
        std::string text;
        std::size_t sign;  // the byte of the sign
    };
    for (const Case& c :
         {Case{"+500", 0}, Case{"مكافأة +500", 13}, Case{"-3 مرحبا", 0}, Case{"مرحبا +1.5 مرحبا", 11}}) {
        const std::vector<PlacedGlyph> glyphs = OnScreen(Shaped(c.text));
        auto x = [&](std::size_t cluster) {
            const auto found = std::find_if(glyphs.begin(), glyphs.end(),
                                            [&](const PlacedGlyph& glyph) { return glyph.cluster == cluster; });
            EXPECT_NE(found, glyphs.end()) << c.text << ": nothing drawn for byte " << cluster;
            return found == glyphs.end() ? 0.0f : found->pen.x;
        };
        // The sign, then the digits from the left, whatever the direction around them.
        EXPECT_LT(x(c.sign), x(c.sign + 1)) << c.text;
        // Every glyph stands for a byte of the text as given; the isolating marks draw nothing.
        const std::size_t letters = std::count_if(
            c.text.begin(), c.text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xc0) != 0x80; });
        EXPECT_EQ(glyphs.size(), letters) << c.text;
        for (const PlacedGlyph& glyph : glyphs) EXPECT_LT(glyph.cluster, c.text.size()) << c.text;
    }
    // A minus between digits or after a letter is no sign and is left to the shaper.
    const std::vector<PlacedGlyph> range = OnScreen(Shaped("3-5"));
    ASSERT_EQ(range.size(), 3u);
    EXPECT_EQ(range[1].cluster, 1u);
    // The marks take no room: the width is the width of the bare text.
    EXPECT_NEAR(Shaped("+500").Size().x, Shaped("500").Size().x + Shaped("+").Size().x, 2);
}

TEST_F(TextTest, LongTextWrapsAtBlanksAndBestFitShrinksIt) {
    const TextBlock one = Shaped("Drive to the finish line");
    const TextBlock wrapped = Shaped("Drive to the finish line", one.Size().x * 0.6f);
    ASSERT_EQ(wrapped.lineWidths.size(), 2u);
    EXPECT_LE(wrapped.lineWidths[0], one.Size().x * 0.6f);
    EXPECT_NEAR(wrapped.Size().y, 2 * one.lineHeight, 1e-3f);
    EXPECT_EQ(Shaped("one\ntwo\n").lineWidths.size(), 3u);
    EXPECT_EQ(Shaped("a\xff\xc3"
                     "b")
                  .glyphs.size(),
              4u);  // broken bytes show as replacement marks

    Application::SetScreenSize({1280, 720});
    SceneObject& canvas = Build(R"({"name": "Canvas", "components": {"Canvas": {}}, "children": [
      {"name": "Title", "components": {"RectLayout": {"sizeDelta": [200, 40]},
        "Label": {"text": "A title far too long for its box", "fontSize": 40, "bestFit": true, "minSize": 8,
                  "wrap": false}}}]})");
    Label& label = *canvas.FindChild("Title")->Get<Label>();
    EXPECT_GT(label.PreferredSize().x, 200);
    const float fitted = label.DrawnSize();
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 8);
    label.fontSize = fitted;
    EXPECT_LE(label.PreferredSize().x, 200.5f);
    EXPECT_TRUE(label.Shown());
}

TEST_F(TextTest, AFullGlyphAtlasStartsAfreshAndDrawsOn) {
    const Font& font = *Font::Fallback();
    const int before = GlyphAtlas::Generation();
    AtlasGlyph last;
    std::uint32_t index = 1;
    for (; GlyphAtlas::Generation() == before && index < 3000; ++index) last = GlyphAtlas::Get(font, index, 150);
    ASSERT_EQ(GlyphAtlas::Generation(), before + 1);
    // The glyph that did not fit lies in the new atlas, drawn where its picture says.
    ASSERT_GT(last.box.Size().x, 0);
    const Texture& picture = *GlyphAtlas::Picture();
    EXPECT_LT(last.uv.max.y, 1.01f);
    EXPECT_GT(last.uv.min.y, 0.8f);  // the first shelf of the fresh atlas, at its top
    const Vec2 size(picture.Width(), picture.Height());
    const glm::ivec2 low(last.uv.min * size), high(last.uv.max * size);
    int covered = 0;
    for (int y = low.y; y < high.y; ++y) {
        for (int x = low.x; x < high.x; ++x) covered += picture.PixelAt(x, y).a > 0;
    }
    EXPECT_GT(covered, 0);
}

}  // namespace
}  // namespace dustline
