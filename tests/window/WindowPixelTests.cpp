// What the software renderer puts on a surface for widgets: fills, fades, masks and labels.
#include "WindowTestSupport.h"

#include "engine/ui/Canvas.h"

namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr glm::vec4 kRedF{1.f, 0.f, 0.f, 1.f};

// A 400 x 200 canvas-unit image at the centre covers pixels 170..370 x 430..530.
struct FillCase {
    const char* name;
    engine::FillMode mode;
    int origin;
    float fill;
    float share; // of the image's pixels
};

class Fills : public SurfaceTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, CoverTheirShareOfTheRect) {
    const FillCase& c = GetParam();
    auto* canvas = Canvas("Canvas");
    auto* image = Img(canvas, "Bar", {0, 0}, {400, 200}, kRedF);
    image->type = engine::ImageType::Filled;
    image->fillMode = c.mode;
    image->fillOrigin = c.origin;
    image->SetFill(c.fill);
    Draw();
    const int area = 200 * 100;
    const int red = Count(kRed, 170, 430, 200, 100);
    EXPECT_NEAR(double(red) / area, c.share, 0.01);
    EXPECT_EQ(Count(kRed, 0, 0, kW, 430), 0); // nothing outside
    if (c.mode == engine::FillMode::Horizontal && c.origin == 0) {
        EXPECT_TRUE(Near(At(171, 480), kRed));  // starts at the left
        EXPECT_FALSE(Near(At(368, 480), kRed)); // and stops short of the right
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Fills,
                         ::testing::Values(FillCase{"horizontal", engine::FillMode::Horizontal, 0, 0.45f, 0.45f},
                                           FillCase{"horizontal_from_right", engine::FillMode::Horizontal, 1, 0.45f,
                                                    0.45f},
                                           FillCase{"vertical", engine::FillMode::Vertical, 0, 0.45f, 0.45f},
                                           FillCase{"radial_quarter", engine::FillMode::Radial, 0, 0.25f, 0.25f},
                                           FillCase{"radial_three_quarters", engine::FillMode::Radial, 2, 0.75f,
                                                    0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurfaceTest, AFadeOfHalfHalvesTheDrawnAlpha) {
    auto* canvas = Canvas("Canvas");
    auto* group = Rect(canvas, "Group", {0, 0}, {400, 200});
    group->AddComponent<engine::FadeGroup>()->alpha = 0.5f;
    Img(group, "Red", {0, 0}, {400, 200}, kRedF);
    Draw();
    const SDL_Color clear = engine_sdl::SdlBackend::kClear;
    const SDL_Color half{Uint8((255 + clear.r) / 2), Uint8(clear.g / 2), Uint8(clear.b / 2), 255};
    EXPECT_TRUE(Near(At(270, 480), half)) << int(At(270, 480).r) << "," << int(At(270, 480).g);
}

TEST_F(SurfaceTest, AMaskClipsAChildThatSticksOut) {
    auto* canvas = Canvas("Canvas");
    auto* mask = Rect(canvas, "Mask", {0, 0}, {200, 200});
    mask->AddComponent<engine::RectMask>();
    Img(mask, "Wide", {0, 0}, {600, 100}, kRedF);
    Draw();
    EXPECT_TRUE(Near(At(270, 480), kRed));
    EXPECT_FALSE(Near(At(200, 480), kRed)); // inside the child, outside the mask
    EXPECT_EQ(Count(kRed, 220, 455, 100, 50), 100 * 50);
}

// Where the ink of a small label lies in its rect, for each alignment: the thirds of
// the rect along x (left, centre, right) and y (upper, middle, lower).
TEST_F(SurfaceTest, LabelInkFollowsItsAlignment) {
    auto* canvas = Canvas("Canvas");
    auto* text = Rect(canvas, "Label", {0, 0}, {900, 600})->AddComponent<engine::Text>();
    text->SetText("Wg");
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};
    // The rect covers pixels 45..495 x 330..630.
    for (int a = 0; a < 9; ++a) {
        text->alignment = engine::TextAlign(a);
        Draw();
        int x0 = kW, x1 = -1, y0 = kH, y1 = -1;
        for (int y = 330; y < 630; ++y)
            for (int x = 45; x < 495; ++x)
                if (At(x, y).r > 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0) << "no ink for alignment " << a;
        const int column = (((x0 + x1) / 2) - 45) * 3 / 450; // 0 left, 1 centre, 2 right
        const int row = 2 - (((y0 + y1) / 2) - 330) * 3 / 300; // engine y grows upwards
        EXPECT_EQ(column, a % 3) << "alignment " << a;
        EXPECT_EQ(row, a / 3) << "alignment " << a;
    }
}

TEST_F(SurfaceTest, ARichTextColourRunDrawsInItsColour) {
    auto* canvas = Canvas("Canvas");
    auto* text = Rect(canvas, "Label", {0, 0}, {900, 200})->AddComponent<engine::Text>();
    text->SetText("white <color=#00FF00>GREEN</color>");
    text->fontSize = 60;
    text->color = {1, 1, 1, 1};
    Draw();
    const int green = Count({0, 255, 0, 255}, 0, 0, kW, kH, 40);
    const int white = Count({255, 255, 255, 255}, 0, 0, kW, kH, 40);
    EXPECT_GT(green, 50);
    EXPECT_GT(white, 50);
    // The text layer names each run with its colour.
    bool found = false;
    for (auto& t : backend->CapturedTexts())
        if (t.text == "GREEN") found = t.color == glm::vec4(0, 1, 0, 1);
    EXPECT_TRUE(found);
}

TEST_F(SurfaceTest, MalformedTextAndEmptyGeometryDrawWithoutHarm) {
    EXPECT_EQ(engine_sdl::SanitizeUtf8("a\xff" "b\xe2\x82"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
    auto* canvas = Canvas("Canvas");
    auto* text = Rect(canvas, "Label", {0, 0}, {900, 200})->AddComponent<engine::Text>();
    text->SetText("bad \xC3\x28 bytes");
    text->fontSize = 40;
    Img(canvas, "Flat", {0, 0}, {0, 0}, kRedF);
    Img(canvas, "NaN", {0, 0}, {std::nanf(""), 100}, kRedF);
    Draw();
    EXPECT_EQ(Count(kRed, 0, 0, kW, kH), 0);
    ASSERT_EQ(backend->CapturedTexts().size(), 1u);
    EXPECT_NE(backend->CapturedTexts()[0].text.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(WindowFonts, AMissingFontNamesTheFileAndItsPackage) {
    engine_sdl::FontFiles fonts;
    fonts.chinese = "/nonexistent/wqy-microhei.ttc";
    EXPECT_EQ(fonts.Check(), "font /nonexistent/wqy-microhei.ttc is missing (Debian package fonts-wqy-microhei)");
    std::string error;
    EXPECT_FALSE(engine_sdl::SdlBackend::OpenSurface(64, 64, fonts, error));
    EXPECT_NE(error.find("fonts-wqy-microhei"), std::string::npos);
    EXPECT_EQ(engine_sdl::FontFiles{}.Check(), "");
}

} // namespace
