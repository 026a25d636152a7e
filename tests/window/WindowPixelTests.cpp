// What the software renderer puts on a surface for widgets: fills, fades, masks and labels.
#include "WindowTestSupport.h"

#include <SDL_image.h>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/RenderList.h"
#include "engine/Renderer.h"
#include "engine/SpriteAtlas.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "save/SaveTestSupport.h"
#include "shell/forms/SpriteCollectionComponent.h"

namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr glm::vec4 kRedF{1.f, 0.f, 0.f, 1.f};

// Content read from another folder for one test.
struct ContentFrom {
    explicit ContentFrom(const std::string& dir) : previous(engine::App::ContentDir()) {
        engine::App::SetContentDir(dir);
    }
    ~ContentFrom() { engine::App::SetContentDir(previous); }
    std::string previous;
};

std::vector<std::string> Written(const engine_sdl::SdlBackend& b) {
    std::vector<std::string> out;
    for (auto& t : b.CapturedTexts())
        out.push_back(t.text);
    return out;
}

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

INSTANTIATE_TEST_SUITE_P(
    Cases, Fills,
    ::testing::Values(FillCase{"horizontal", engine::FillMode::Horizontal, 0, 0.45f, 0.45f},
                      FillCase{"horizontal_from_right", engine::FillMode::Horizontal, 1, 0.45f, 0.45f},
                      FillCase{"vertical", engine::FillMode::Vertical, 0, 0.45f, 0.45f},
                      FillCase{"radial_quarter", engine::FillMode::Radial, 0, 0.25f, 0.25f},
                      FillCase{"radial_three_quarters", engine::FillMode::Radial, 2, 0.75f, 0.75f}),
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
        const int column = (((x0 + x1) / 2) - 45) * 3 / 450;   // 0 left, 1 centre, 2 right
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
    EXPECT_EQ(engine_sdl::SanitizeUtf8("a\xff"
                                       "b\xe2\x82"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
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

// A card texture of our own: a light card with a darker rim 6 pixels wide, 128 pixels
// square, written into a content folder of the test's.
constexpr SDL_Color kRim{150, 140, 126, 255}, kCard{222, 214, 200, 255};
void WriteCard(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, kRim.r, kRim.g, kRim.b, 255));
    SDL_Rect inner{6, 6, 116, 116};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, kCard.r, kCard.g, kCard.b, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A sprite image shows its texture's pixels across its rect, and a half fill the half
// of the texture on its side.
TEST_F(SurfaceTest, ASpriteImageShowsItsTextureAcrossItsRect) {
    savetest::TempDataDir dir;
    ContentFrom content(dir.Path());
    WriteCard(dir.File("Card.png"));
    engine::Texture atlas("Card.png", 128, 128);
    auto* canvas = Canvas("Canvas");
    // 512 x 512 units: 256 pixels, two for each texture pixel, over 142..398 x 352..608.
    auto* image = Img(canvas, "Card", {0, 0}, {512, 512}, {1, 1, 1, 1});
    image->SetSprite(engine::Sprite{"Card", &atlas, {0, 0, 128, 128}});
    Draw();
    EXPECT_TRUE(Near(At(143, 480), kRim));  // left rim
    EXPECT_TRUE(Near(At(396, 606), kRim));  // top right corner
    EXPECT_TRUE(Near(At(270, 480), kCard)); // the card inside
    EXPECT_TRUE(Near(At(141, 480), engine_sdl::SdlBackend::kClear));
    image->type = engine::ImageType::Filled;
    image->fillMode = engine::FillMode::Horizontal;
    image->SetFill(0.5f);
    Draw();
    EXPECT_TRUE(Near(At(143, 480), kRim));
    EXPECT_TRUE(Near(At(260, 480), kCard));
    EXPECT_TRUE(Near(At(280, 480), engine_sdl::SdlBackend::kClear)); // the right half is not drawn
}

// A graphic whose material switches "_IsGray" on draws in grey: its colour, its sprite's
// pixels and its label alike.
TEST_F(SurfaceTest, TheGreySwitchDrawsColoursSpritesAndLabelsGrey) {
    savetest::TempDataDir dir;
    ContentFrom content(dir.Path());
    WriteCard(dir.File("Card.png"));
    engine::Texture atlas("Card.png", 128, 128);
    auto grey = std::make_shared<engine::Material>(nullptr, "Grey");
    grey->SetInt("_IsGray", 1);
    auto* canvas = Canvas("Canvas");
    // 100 pixels square each, over 120..220 and 320..420 x 430..530.
    auto* plain = Img(canvas, "Red", {-200, 0}, {200, 200}, kRedF);
    auto* card = Img(canvas, "Card", {200, 0}, {200, 200}, {1, 1, 1, 1});
    card->SetSprite(engine::Sprite{"Card", &atlas, {0, 0, 128, 128}});
    auto* label = Rect(canvas, "Label", {0, -300}, {900, 200})->AddComponent<engine::Text>();
    label->SetText("GREY");
    label->fontSize = 60;
    label->color = kRedF;
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{plain, card, label})
        g->material = grey;
    Draw();
    const SDL_Color redAsGrey{76, 76, 76, 255}, cardAsGrey{214, 214, 214, 255};
    EXPECT_TRUE(Near(At(170, 480), redAsGrey));
    EXPECT_TRUE(Near(At(370, 480), cardAsGrey));
    EXPECT_EQ(Count(kRed, 0, 0, kW, kH, 40), 0);
    EXPECT_GT(Count(redAsGrey, 0, 280, kW, 100, 20), 50); // the label's ink
}

// Names are a developer view: off, no shape carries one; on, a scene shape carries its
// object's name where the name fits on it and is on screen.
TEST_F(SurfaceTest, ShapeNamesAreWrittenOnlyInTheDeveloperViewWhereTheyFitAndShow) {
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    auto box = [](const std::string& name, glm::vec3 at, glm::vec3 size,
                  engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->transform()->SetPosition(at);
        o->AddComponent<engine::MeshRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
    };
    box("Anthill", {0, 0, 0}, {4, 2, 1});         // about 190 pixels wide
    box("Pebble", {3, 3, 0}, {0.3f, 0.3f, 0.3f}); // about 14 pixels wide
    box("Faraway", {80, 0, 0}, {4, 2, 1});        // off to the side, out of the picture
    Draw();
    EXPECT_TRUE(Written(*backend).empty());
    EXPECT_LT(Count(engine_sdl::SdlBackend::kClear, 0, 0, kW, kH), kW * kH - 1000) << "the boxes are drawn";
    engine::SetShowNames(true);
    Draw();
    EXPECT_EQ(Written(*backend), std::vector<std::string>{"Anthill"});

    // An entity made from a template carries the template's name once, however many of
    // its shapes could hold it.
    engine::GameObject* ant = engine::GameObject::Create("WorkAnt(Clone)");
    box("Body", {0, -3.5f, 0}, {2.5f, 0.8f, 0.5f}, ant);
    box("Head", {2.4f, -3.5f, 0}, {1.8f, 0.8f, 0.5f}, ant);
    Draw();
    std::vector<std::string> written = Written(*backend);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"Anthill", "WorkAnt"}));
    engine::SetShowNames(false);
}

// Labels past the bound of the caches still draw; the caches stay at their bounds, and
// the same labels drawn again make nothing new.
TEST_F(SurfaceTest, TheTextCachesStayWithinTheirBounds) {
    auto* canvas = Canvas("Canvas");
    const size_t n = engine_sdl::TextPainter::kCacheEntries + 40;
    engine::Text* last = nullptr;
    for (size_t i = 0; i < n; ++i) {
        last = Rect(canvas, "Label", {0, 0}, {400, 60})->AddComponent<engine::Text>();
        last->SetText("label " + std::to_string(i));
        last->fontSize = 30;
        last->color = {1, 1, 1, 1};
    }
    Draw();
    EXPECT_EQ(backend->CachedTextPieces(), engine_sdl::TextPainter::kCacheEntries);
    ASSERT_EQ(backend->CapturedTexts().size(), n);
    EXPECT_EQ(backend->CapturedTexts().back().text, "label " + std::to_string(n - 1));
    EXPECT_GT(Count({255, 255, 255, 255}, 0, 0, kW, kH, 60), 20);

    for (size_t i = 0; i < canvas->ChildCount(); ++i)
        canvas->Child(i)->SetActive(i < 10);
    Draw();
    const size_t pieces = backend->CachedTextPieces(), layouts = backend->CachedTextLayouts();
    Draw();
    EXPECT_EQ(backend->CachedTextPieces(), pieces);
    EXPECT_EQ(backend->CachedTextLayouts(), layouts);
    EXPECT_LE(layouts, engine_sdl::TextPainter::kLayoutEntries);
}

// The collection's own names get their rectangles, sliced ones keep their corners; a name
// it lacks, a name that would leave the content folder and a rectangle outside its page
// each log once and draw the magenta marker, never a blank card.
TEST_F(SurfaceTest, TheSpriteCollectionDrawsItsSpritesAndMarksWhatItLacks) {
    savetest::TempDataDir dir;
    ContentFrom content(dir.Path());
    engine::SpriteAtlas::ResetForTests();
    // A 64 x 32 page: "Icons/leaf" on the left (green), "UI/panel" on the right: a blue
    // frame 4 pixels wide round a white middle, sliced 4 pixels in from each edge.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32}, middle{36, 4, 24, 24};
    SDL_FillRect(page, &left, SDL_MapRGBA(page->format, 0, 255, 0, 255));
    SDL_FillRect(page, &right, SDL_MapRGBA(page->format, 0, 0, 255, 255));
    SDL_FillRect(page, &middle, SDL_MapRGBA(page->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(page, dir.File("Atlas.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(page);
    savetest::WriteFile(dir.File("Collection.asset"),
                        R"({"atlases": [{"texture": "Atlas.png", "size": [64, 32]}],
                            "sprites": {"Icons/leaf": [0, 0, 0, 32, 32], "UI/panel": [0, 32, 0, 32, 32, 4, 4, 4, 4],
                                        "Icons/far": [0, 40, 0, 32, 32], "../leaf": [0, 0, 0, 8, 8]}})");
    engine::LogCapture log;
    auto* collection =
        engine::GameObject::Create("SpriteCollection")->AddComponent<Moru::SpriteCollectionComponent>();
    collection->collectionPath = "Collection.asset";

    auto* canvas = Canvas("Canvas");
    // 150 x 100 pixels each over 95..245 and 295..445 x 530..630; the panel 300 x 200
    // pixels over 120..420 x 230..430 (top-left origin: rows 530..730 of the picture).
    auto* leaf = Img(canvas, "Leaf", {-200, 200}, {300, 200}, {1, 1, 1, 1});
    auto* meat = Img(canvas, "Meat", {200, 200}, {300, 200}, {1, 1, 1, 1});
    auto* panel = Img(canvas, "Panel", {0, -300}, {600, 400}, {1, 1, 1, 1});
    panel->type = engine::ImageType::Sliced;
    collection->SetSprite(leaf, "Icons/leaf");
    meat->SetSpriteName("Icons/Food/icon_meat"); // looked up when drawn
    collection->SetSprite(panel, "UI/panel");
    Draw();
    Draw();
    const SDL_Color blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255},
        magenta{255, 0, 255, 255};
    EXPECT_TRUE(Near(At(170, 580), green));
    EXPECT_TRUE(Near(At(370, 580), magenta));
    EXPECT_TRUE(Written(*backend).empty()) << "no name is written on anything";
    // The panel's frame stays 4 sprite pixels wide (2 on screen at this canvas's half scale)
    // however far the panel stretches; the middle fills the rest.
    EXPECT_TRUE(Near(At(120, 330), blue));
    EXPECT_TRUE(Near(At(124, 330), white));
    EXPECT_TRUE(Near(At(270, 230), blue));
    EXPECT_TRUE(Near(At(270, 234), white));
    EXPECT_TRUE(Near(At(270, 330), white));
    auto logged = [&](const std::string& what) {
        return std::count_if(log.Entries().begin(), log.Entries().end(), [&](const engine::LogEntry& e) {
            return e.message.find(what) != std::string::npos;
        });
    };
    EXPECT_EQ(logged("\"Icons/Food/icon_meat\" is not in the collection"), 1);
    EXPECT_EQ(logged("\"Icons/far\" lies outside its texture Atlas.png"), 1);
    EXPECT_EQ(logged("\"../leaf\" leaves the content folder"), 1);
    EXPECT_TRUE(engine::SpriteAtlas::Find("Icons/far").missing);
    EXPECT_TRUE(engine::SpriteAtlas::Find("/etc/passwd").missing);
    EXPECT_EQ(logged("\"/etc/passwd\" leaves the content folder"), 1);
    engine::SpriteAtlas::ResetForTests();
}

// An inline sprite draws as its atlas picture, as tall as the run's glyphs, in line with
// the text around it; a name the collection lacks is written out and reported once.
TEST_F(SurfaceTest, InlineSpritesDrawTheirAtlasPictureInTheLine) {
    savetest::TempDataDir dir;
    ContentFrom content(dir.Path());
    engine::SpriteAtlas::ResetForTests();
    // A 32 x 64 page: "red_1" green, 16 x 32 (half as wide as tall), at its top.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 32, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect digit{0, 0, 16, 32};
    SDL_FillRect(page, &digit, SDL_MapRGBA(page->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(page, dir.File("Atlas.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(page);
    savetest::WriteFile(dir.File("Collection.asset"),
                        R"({"atlases": [{"texture": "Atlas.png", "size": [32, 64]}],
                                                        "sprites": {"red_1": [0, 0, 0, 16, 32]}})");
    engine::SpriteAtlas::Use("Collection.asset");
    engine::LogCapture log;
    auto* canvas = Canvas("Canvas");
    auto* text = Rect(canvas, "Label", {0, 0}, {1000, 400})->AddComponent<engine::Text>();
    text->SetText("W<sprite name=red_1><sprite name=red_1>W<sprite name=blue_9>");
    text->alignment = engine::TextAlign(0);
    text->fontSize = 80;
    text->color = {1, 1, 1, 1};
    for (int i = 0; i < 3; ++i)
        Draw();
    const SDL_Color green{0, 255, 0, 255};
    int x0 = kW, x1 = -1, y0 = kH, y1 = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (Near(At(x, y), green, 8)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << "no sprite drawn";
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Two sprites side by side, each half as wide as the glyph box is tall (80 px text at the
    // canvas's half scale: a box of some 46 pixels).
    EXPECT_NEAR(h, 46, 6);
    EXPECT_NEAR(w, h, 3);
    EXPECT_EQ(Count(green, x0, y0, w, h, 8), w * h);
    // In line with the letters: the sprites start after the first W and span its height.
    std::vector<std::string> written = Written(*backend);
    EXPECT_EQ(written, (std::vector<std::string>{"W", "Wblue_9"}));
    const auto& first = backend->CapturedTexts()[0].rect;
    EXPECT_NEAR(x0, first.x + first.w, 4);
    EXPECT_NEAR(kH - 1 - y1, first.y, 1); // the picture's rows count up from the bottom
    EXPECT_EQ(h, first.h);
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const engine::LogEntry& e) {
                                return e.message.find(
                                           "inline sprite \"blue_9\" is not in the sprite collection") !=
                                       std::string::npos;
                            }),
              1);
    engine::SpriteAtlas::ResetForTests();
}

// A full-width sign or an ideographic comma or stop the font has no glyph for is written
// as its ASCII counterpart; one it has stays.
TEST_F(SurfaceTest, FullWidthSignsTheFontLacksAreWrittenInASCII) {
    struct Case {
        const char* text;
        const char* lacking; // as written where the font lacks every glyph
    } cases[] = {
        {"\xEF\xBC\x9A", ":"},
        {"\xEF\xBC\x81", "!"},
        {"\xEF\xBD\x9E", "~"},
        {"\xEF\xBC\xA1", "A"},
        {"\xE3\x80\x81", ","},
        {"\xE3\x80\x82", "."},
        {"\xEF\xBC\x80", "\xEF\xBC\x80"},
        {"\xEF\xBD\x9F", "\xEF\xBD\x9F"},
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"x\xEF\xBC\x9Ay\xEF\xBC\x8C", "x:y,"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine_sdl::WithAsciiStandIns(c.text, [](uint32_t) { return false; }), c.lacking) << c.text;
        EXPECT_EQ(engine_sdl::WithAsciiStandIns(c.text, [](uint32_t) { return true; }), c.text) << c.text;
    }
    EXPECT_EQ(engine_sdl::AsciiCounterpart(0xFF01), uint32_t('!'));
    EXPECT_EQ(engine_sdl::AsciiCounterpart(0xFF5E), uint32_t('~'));
    EXPECT_EQ(engine_sdl::AsciiCounterpart(0xFF5F), 0u);
    EXPECT_EQ(engine_sdl::AsciiCounterpart(':'), 0u);

    // Drawn: the Latin face has no full-width colon, the Chinese face has one.
    auto* canvas = Canvas("Canvas");
    auto* text = Rect(canvas, "Label", {0, 0}, {900, 200})->AddComponent<engine::Text>();
    text->SetText("Gold\xEF\xBC\x9A"
                  "12");
    text->fontSize = 40;
    Draw();
    EXPECT_EQ(Written(*backend), (std::vector<std::string>{"Gold:12"}));
    backend->SetChinese([] { return true; });
    Draw();
    EXPECT_EQ(Written(*backend), (std::vector<std::string>{"Gold\xEF\xBC\x9A"
                                                           "12"}));
}

// A texture that is missing or not a picture draws as the magenta marker, and is reported
// once per file however often it is drawn.
TEST_F(SurfaceTest, AnUnreadableTextureBecomesTheMarkerReportedOncePerFile) {
    savetest::TempDataDir dir;
    ContentFrom content(dir.Path());
    savetest::WriteFile(dir.File("Broken.png"), "not a picture");
    engine::Texture missing("Gone.png", 32, 32), broken("Broken.png", 32, 32),
        outside("/etc/hostname", 32, 32);
    auto* canvas = Canvas("Canvas");
    // 100 pixels square each, side by side over 120..420 x 430..530, and one over
    // 220..320 x 530..630 whose name leaves the content folder.
    const std::pair<glm::vec2, engine::Texture*> images[] = {
        {{-200, 0}, &missing}, {{0, 0}, &missing}, {{200, 0}, &broken}, {{0, 200}, &outside}};
    for (auto& [at, texture] : images)
        Img(canvas, "Picture", at, {200, 200}, {1, 1, 1, 1})
            ->SetSprite(engine::Sprite{"Picture", texture, {0, 0, 32, 32}});
    engine::LogCapture log;
    Draw();
    Draw();
    for (int x : {170, 270, 370})
        EXPECT_TRUE(Near(At(x, 480), SDL_Color{255, 0, 255, 255})) << x;
    auto reports = [&](const std::string& file) {
        return std::count_if(log.Entries().begin(), log.Entries().end(), [&](const engine::LogEntry& e) {
            return e.type == engine::LogType::Warning &&
                   e.message.find("\"" + file + "\"") != std::string::npos;
        });
    };
    EXPECT_TRUE(Near(At(270, 580), SDL_Color{255, 0, 255, 255}));
    EXPECT_EQ(reports("Gone.png"), 1);
    EXPECT_EQ(reports("Broken.png"), 1);
    EXPECT_EQ(reports("/etc/hostname"), 1);
}

// A camera with a target texture draws into it, and a raw image shows it the right way up.
TEST_F(SurfaceTest, ARawImageShowsWhatItsCameraDrewIntoItsTexture) {
    engine::RenderTexture* preview = engine::RenderTextures::Create("RenderTexture/Preview", 64, 64);
    auto* cam = engine::GameObject::Create("PreviewCamera")->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->ortho = true;
    cam->orthoSize = 1.f;
    cam->layers = 1u << 8;
    cam->target = preview;
    // The upper half of the camera's view, on the only layer it draws.
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->SetLayer(8);
    model->transform()->SetPosition({0, 0.5f, 0});
    model->AddComponent<engine::MeshRenderer>();
    model->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 0.1f});
    auto* canvas = Canvas("Canvas");
    // 200 pixels square over 170..370 x 380..580.
    auto* raw = Rect(canvas, "Preview", {0, 0}, {400, 400})->AddComponent<engine::RawImage>();
    raw->texture = preview;
    Draw();
    // The colour of layer 8's shapes (158, 133, 102) on the face towards the camera, lit by the
    // fixed light at 0.77.
    const SDL_Color model8{122, 103, 79, 255};
    EXPECT_TRUE(Near(At(270, 540), model8));
    EXPECT_TRUE(Near(At(270, 420), engine_sdl::SdlBackend::kClear));
    EXPECT_EQ(Count(model8, 0, 0, kW, 380) + Count(model8, 0, 580, kW, kH - 580), 0); // nowhere else
    engine::RenderTextures::Release("RenderTexture/Preview");
}

TEST(WindowFonts, AMissingFontNamesTheFileAndItsPackage) {
    engine_sdl::FontFiles fonts;
    fonts.chinese = "/nonexistent/wqy-microhei.ttc";
    EXPECT_EQ(fonts.Check(),
              "font /nonexistent/wqy-microhei.ttc is missing (Debian package fonts-wqy-microhei)");
    std::string error;
    EXPECT_FALSE(engine_sdl::SdlBackend::OpenSurface(64, 64, fonts, error));
    EXPECT_NE(error.find("fonts-wqy-microhei"), std::string::npos);
    EXPECT_EQ(engine_sdl::FontFiles{}.Check(), "");
}

} // namespace
