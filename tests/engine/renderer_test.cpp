#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/runtime/transition_fade.h"
#include "engine/scene/draw_context.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace {

using engine::Color4B;
using engine::Point;
using testing_support::colorNear;

using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhite;

// Where a point of a node's own space lands in its parent's, worked out here
// by hand rather than through Node: scale about the anchor, turn clockwise,
// move to the position.
Point toParent(Point local, Point anchorInPoints, float scaleX, float scaleY, float degrees, Point position) {
    float x = (local.x - anchorInPoints.x) * scaleX, y = (local.y - anchorInPoints.y) * scaleY;
    float r = degrees * 3.14159265f / 180.0f;
    return {position.x + x * std::cos(r) + y * std::sin(r), position.y - x * std::sin(r) + y * std::cos(r)};
}

engine::Sprite* solidSprite(int w, int h, const Color4B& color, Point position) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(testing_support::makeSolidTexture(w, h, color));
    sprite->setPosition(position);
    return sprite;
}

class RendererTest : public testing_support::OffscreenTest {
protected:
    engine::Scene* startScene() {
        engine::Scene* scene = engine::Scene::create();
        runScene(scene);
        return scene;
    }
};

TEST_F(RendererTest, DesignCoordinatesMapOntoPixelsByTheViewScaleWithYUp) {
    engine::Scene* scene = startScene();
    engine::LayerColor* corner = engine::LayerColor::create(kBlue, 100, 100);
    scene->addChild(corner);
    advance();
    // 100 x 100 design units at the bottom-left are 50 x 50 pixels at the
    // bottom of the frame.
    EXPECT_TRUE(colorNear(renderer().readPixel(2, 297), kBlue));
    EXPECT_TRUE(colorNear(renderer().readPixel(47, 252), kBlue));
    EXPECT_TRUE(colorNear(renderer().readPixel(53, 297), kBlack));
    EXPECT_TRUE(colorNear(renderer().readPixel(2, 247), kBlack));
}

TEST_F(RendererTest, RotatedScaledTintedHalfTransparentSpriteInsideARotatedParentLandsWhereTheTransformSays) {
    // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    engine::Texture2D* texture = testing_support::makeTexture(120, 80, [](int x, int y) {
        if (y < 40) return x < 60 ? kRed : kGreen;
        return x < 60 ? kBlue : kWhite;
    });
    engine::Scene* scene = startScene();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(600, 350);
    parent->setRotation(60);
    scene->addChild(parent);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(200, 0);
    sprite->setRotation(45);
    sprite->setScale(2.0f, 1.5f);
    sprite->setColor(engine::Color3B(255, 128, 255));
    sprite->setOpacity(128);
    parent->addChild(sprite);

    // Tinted by (255, 128, 255), then half over black.
    struct Quadrant {
        Point local;  // sprite space, y up
        Color4B expected;
    };
    const Quadrant top[2] = {{{30, 60}, {128, 0, 0, 255}}, {{90, 60}, {0, 64, 0, 255}}};
    const Quadrant bottom[2] = {{{30, 20}, {0, 0, 128, 255}}, {{90, 20}, {128, 64, 128, 255}}};

    struct Flip {
        bool x, y;
    };
    for (Flip flip : {Flip{false, false}, Flip{true, false}, Flip{false, true}, Flip{true, true}}) {
        SCOPED_TRACE(testing::Message() << "flipped x " << flip.x << ", y " << flip.y);
        sprite->setFlippedX(flip.x);
        sprite->setFlippedY(flip.y);
        advance();
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                // Flipping swaps which picture quadrant shows at each place.
                const Quadrant* shownRow = (row == 0) != flip.y ? top : bottom;
                const Quadrant& place = (row == 0 ? top : bottom)[column];
                const Quadrant& shown = shownRow[flip.x ? 1 - column : column];
                Point inParent = toParent(place.local, {60, 40}, 2.0f, 1.5f, 45, {200, 0});
                Point world = toParent(inParent, {0, 0}, 1, 1, 60, {600, 350});
                EXPECT_TRUE(colorNear(pixelAt(world), shown.expected, 6)) << "at " << world.x << ", " << world.y;
            }
        }
    }
    // Just beyond the sprite's left edge, and where the sprite would be without its parent's turn.
    Point outside = toParent(toParent({-15, 40}, {60, 40}, 2.0f, 1.5f, 45, {200, 0}), {0, 0}, 1, 1, 60, {600, 350});
    EXPECT_TRUE(colorNear(pixelAt(outside), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(toParent({200, 0}, {0, 0}, 1, 1, 0, {600, 350})), kBlack));
}

TEST_F(RendererTest, ChildrenDrawByZThenArrivalWithNegativeZBeforeTheirParent) {
    engine::Scene* scene = startScene();
    // The parent covers (250..350, 250..350) in the world.
    engine::Sprite* parent = solidSprite(100, 100, kRed, {300, 300});
    scene->addChild(parent);
    parent->addChild(solidSprite(100, 100, kGreen, {100, 50}), -1);  // right half under the parent
    parent->addChild(solidSprite(100, 100, kBlue, {0, 50}), 1);      // left half over it
    parent->addChild(solidSprite(100, 100, kWhite, {0, 100}), 1);    // same z, later: over the blue one
    advance();

    EXPECT_TRUE(colorNear(pixelAt({325, 300}), kRed));    // parent over its z -1 child
    EXPECT_TRUE(colorNear(pixelAt({375, 300}), kGreen));  // the z -1 child where the parent is not
    EXPECT_TRUE(colorNear(pixelAt({275, 275}), kBlue));   // z 1 child over the parent
    EXPECT_TRUE(colorNear(pixelAt({225, 325}), kWhite));  // later arrival over the earlier one
    EXPECT_TRUE(colorNear(pixelAt({275, 325}), kWhite));
}

class ClippingNode : public engine::Node {
public:
    static ClippingNode* create() { return engine::createAutoreleased<ClippingNode>(); }
    bool clipsChildren() const override { return true; }
};

TEST_F(RendererTest, AClippingNodeClipsItsChildrenToItsBox) {
    engine::Scene* scene = startScene();
    ClippingNode* box = ClippingNode::create();
    box->setContentSize({200, 100});
    box->setPosition(400, 200);  // anchor (0, 0): the box is (400..600, 200..300)
    scene->addChild(box);
    box->addChild(solidSprite(600, 600, kGreen, {100, 50}));
    // A sibling drawn after the box is not clipped.
    scene->addChild(solidSprite(40, 40, kBlue, {800, 250}));
    advance();

    EXPECT_TRUE(colorNear(pixelAt({500, 250}), kGreen));
    EXPECT_TRUE(colorNear(pixelAt({410, 210}), kGreen));
    EXPECT_TRUE(colorNear(pixelAt({380, 250}), kBlack));
    EXPECT_TRUE(colorNear(pixelAt({500, 320}), kBlack));
    EXPECT_TRUE(colorNear(pixelAt({500, 180}), kBlack));
    EXPECT_TRUE(colorNear(pixelAt({800, 250}), kBlue));
}

TEST_F(RendererTest, HiddenSubtreesAreSkippedAndOpacityAndColourCascadeWhereEnabled) {
    struct Case {
        const char* name;
        bool visible;
        unsigned char opacity;
        bool cascadeOpacity;
        engine::Color3B color;
        bool cascadeColor;
        Color4B expected;
    };
    const engine::Color3B white(255, 255, 255), red(255, 0, 0);
    const Case cases[] = {
        {"hidden parent", false, 255, true, white, true, kBlack},
        {"transparent parent", true, 0, true, white, true, kBlack},
        {"transparent parent, no cascade", true, 0, false, white, true, kWhite},
        {"half-transparent parent", true, 128, true, white, true, {128, 128, 128, 255}},
        {"red parent", true, 255, true, red, true, kRed},
        {"red parent, no cascade", true, 255, true, red, false, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        runScene(scene);
        engine::Node* parent = engine::Node::create();
        parent->setVisible(c.visible);
        parent->setOpacity(c.opacity);
        parent->setCascadeOpacityEnabled(c.cascadeOpacity);
        parent->setColor(c.color);
        parent->setCascadeColorEnabled(c.cascadeColor);
        scene->addChild(parent);
        parent->addChild(solidSprite(100, 100, kWhite, {300, 300}));
        advance();
        EXPECT_TRUE(colorNear(pixelAt({300, 300}), c.expected));
    }
}

// Adds a half-red square with additive blending, as a glow would.
class GlowNode : public engine::Node {
public:
    static GlowNode* create() { return engine::createAutoreleased<GlowNode>(); }
    void draw(engine::DrawContext& context, const engine::DrawState& state) override {
        context.setAdditiveBlending(true);
        context.fillRect(state, {0, 0, 100, 100}, Color4B(255, 0, 0, 128));
    }
};

TEST_F(RendererTest, AdditiveBlendingStaysWithTheNodeThatAsksForIt) {
    engine::Scene* scene = startScene();
    scene->addChild(engine::LayerColor::create(kBlue));
    GlowNode* glow = GlowNode::create();
    glow->setPosition(100, 100);
    scene->addChild(glow);
    engine::Sprite* after = solidSprite(100, 100, kGreen, {450, 150});
    after->setOpacity(128);
    scene->addChild(after);
    advance();
    EXPECT_TRUE(colorNear(pixelAt({150, 150}), {128, 0, 255, 255}));  // added onto the blue
    EXPECT_TRUE(colorNear(pixelAt({450, 150}), {0, 128, 127, 255}));  // blended, not added
}

// Draws a whole picture from a rectangle worked out in floats that ends a
// hair past its edge, as a text rasterised at 0.615 pixels a unit does.
class HairPastTheEdge : public engine::Node {
public:
    static HairPastTheEdge* create(engine::Texture2D* texture) {
        auto* node = engine::createAutoreleased<HairPastTheEdge>();
        node->texture_ = texture;
        return node;
    }
    void draw(engine::DrawContext& context, const engine::DrawState& state) override {
        const float w = static_cast<float>(texture_->getPixelsWide()), h = static_cast<float>(texture_->getPixelsHigh());
        context.drawTexturedQuad(state, texture_.get(), {0, 0, w * 1.00001f, h * 1.00001f}, {0, 0, 100, 100});
    }

private:
    engine::RefPtr<engine::Texture2D> texture_;
};

TEST_F(RendererTest, APictureRectangleEndingAHairPastItsEdgeIsStillDrawn) {
    engine::Scene* scene = startScene();
    HairPastTheEdge* node = HairPastTheEdge::create(testing_support::makeSolidTexture(91, 55, kGreen));
    node->setPosition(100, 100);
    scene->addChild(node);
    advance();
    EXPECT_TRUE(colorNear(pixelAt({150, 150}), kGreen));
}

TEST_F(RendererTest, PicturesUploadOnFirstDrawAndAgainWhenTheirPixelsChange) {
    engine::RefPtr<engine::Texture2D> texture = testing_support::makeSolidTexture(64, 64, kRed);
    engine::Scene* scene = startScene();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setPosition(300, 300);
    scene->addChild(sprite);
    EXPECT_EQ(texture->getRendererHandle(), nullptr);
    advance();
    EXPECT_NE(texture->getRendererHandle(), nullptr);
    EXPECT_TRUE(colorNear(pixelAt({300, 300}), kRed));

    // A label redraws its text this way.
    engine::RefPtr<engine::Texture2D> green = testing_support::makeSolidTexture(64, 64, kGreen);
    texture->setSurface(SDL_DuplicateSurface(green->getSurface()));
    EXPECT_EQ(texture->getRendererHandle(), nullptr);
    advance();
    EXPECT_TRUE(colorNear(pixelAt({300, 300}), kGreen));

    // The renderer takes its copy back when it goes; the texture lives on.
    destroyRenderer();
    EXPECT_EQ(texture->getRendererHandle(), nullptr);
}

TEST_F(RendererTest, TextFromAFileIsCutAndAPictureThatCannotUploadIsReportedOnce) {
    engine::Scene* scene = startScene();
    // A 200,000-digit score from a damaged save: cut to 1,024 bytes, and even
    // that is wider than a texture can be at this size.
    engine::Label* label = engine::Label::createWithSystemFont(std::string(200000, '9'), "Arial", 100);
    EXPECT_EQ(label->getString(), std::string(1024, '9'));
    label->setString(std::string(200000, '9'));
    scene->addChild(label);
    advance(10);
    EXPECT_EQ(logs().count("Label: a text of 200000 bytes is cut to its first 1024"), 1u);
    EXPECT_EQ(logs().count("Renderer: cannot upload picture"), 1u) << ::testing::PrintToString(logs().lines());

    // New pixels are tried again (and reported again when they fail too).
    label->setString(std::string(1025, '8'));
    advance(10);
    EXPECT_EQ(logs().count("Renderer: cannot upload picture"), 2u);
    label->setString("80");
    label->setPosition(600, 300);
    advance();
    EXPECT_EQ(logs().count("Renderer: cannot upload picture"), 2u);
    EXPECT_NE(label->getTexture()->getRendererHandle(), nullptr);

    // A cut keeps whole UTF-8 characters.
    label->setString(std::string(1023, 'a') + "\xC3\xA9");
    EXPECT_EQ(label->getString(), std::string(1023, 'a'));
}

// A picture without alpha drawn at full opacity is drawn without blending;
// whatever the way, what shows must be what blending would give.
TEST_F(RendererTest, PicturesWithoutAlphaCoverWhatIsUnderAndStillFadeAndTint) {
    testing_support::ScratchFolder dir;
    const Color4B grey(200, 100, 40, 255);
    const std::string jpeg = dir.file("backdrop.jpg"), png = dir.file("glass.png");
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, grey.r, grey.g, grey.b));
    ASSERT_EQ(IMG_SaveJPG(rgb, jpeg.c_str(), 100), 0);
    ASSERT_TRUE(testing_support::writePng(png, 64, 64, [](int, int) { return Color4B(0, 0, 255, 128); }));
    engine::RefPtr<engine::Texture2D> fromJpeg = engine::Texture2D::createWithFile(jpeg);
    engine::RefPtr<engine::Texture2D> fromPng = engine::Texture2D::createWithFile(png);
    engine::RefPtr<engine::Texture2D> inMemory = engine::Texture2D::createWithSurface(rgb);  // takes it
    ASSERT_TRUE(fromJpeg && fromPng && inMemory);
    EXPECT_TRUE(fromJpeg->isOpaque());
    EXPECT_TRUE(inMemory->isOpaque());
    EXPECT_FALSE(fromPng->isOpaque());
    EXPECT_FALSE(testing_support::makeSolidTexture(8, 8, kRed)->isOpaque()) << "an alpha channel, even if full";

    struct Case {
        const char* what;
        engine::Texture2D* texture;
        unsigned char opacity;
        engine::Color3B tint;
        Color4B shows;
    };
    const engine::Color3B none(255, 255, 255);
    const Case cases[] = {
        {"opaque, full", fromJpeg.get(), 255, none, grey},
        {"opaque, half faded", fromJpeg.get(), 128, none, {227, 50, 20, 255}},
        {"opaque, tinted", fromJpeg.get(), 255, {255, 0, 255}, {200, 0, 40, 255}},
        {"with alpha", fromPng.get(), 255, none, {127, 0, 128, 255}},
        {"made in memory", inMemory.get(), 255, none, grey},
    };
    engine::Scene* scene = startScene();
    scene->addChild(engine::LayerColor::create(kRed));
    float x = 100;
    for (const Case& c : cases) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(c.texture);
        sprite->setPosition(x, 300);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        scene->addChild(sprite);
        x += 200;
    }
    advance();
    x = 100;
    for (const Case& c : cases) {
        EXPECT_TRUE(colorNear(pixelAt({x, 300}), c.shows, 6)) << c.what;
        x += 200;
    }
}

// Nothing reads a picture's pixels back once they are on the GPU: a picture
// from a file gives them up and reads the file again when another renderer
// needs them; pixels made in memory (a label's text) stay.
TEST_F(RendererTest, APictureFromAFileGivesUpItsPixelsOnceUploadedAndReadsThemAgainForTheNextRenderer) {
    testing_support::ScratchFolder dir;
    const std::string file = dir.writePicture("card.ppm", 64, 64, 0, 255, 0);
    engine::RefPtr<engine::Texture2D> picture = engine::Texture2D::createWithFile(file);
    engine::RefPtr<engine::Texture2D> made = testing_support::makeSolidTexture(64, 64, kBlue);
    engine::Scene* scene = startScene();
    scene->addChild(solidSprite(64, 64, kBlue, {0, 0}));
    engine::Sprite* fromFile = engine::Sprite::createWithTexture(picture.get());
    fromFile->setPosition(300, 300);
    scene->addChild(fromFile);
    engine::Sprite* inMemory = engine::Sprite::createWithTexture(made.get());
    inMemory->setPosition(600, 300);
    scene->addChild(inMemory);
    ASSERT_NE(picture->getSurface(), nullptr);
    advance();
    EXPECT_EQ(picture->getSurface(), nullptr);
    EXPECT_NE(made->getSurface(), nullptr);
    EXPECT_EQ(picture->getPixelsWide(), 64);
    EXPECT_TRUE(colorNear(pixelAt({300, 300}), kGreen));

    // A second renderer, as the next test or a window after a screenshot run would make.
    destroyRenderer();
    auto next = engine::Renderer::createOffscreen(kPixelsWide, kPixelsHigh);
    ASSERT_NE(next, nullptr);
    engine::Director::getInstance()->setRenderer(next.get());
    advance();
    EXPECT_TRUE(colorNear(next->readPixel(150, 150), kGreen));
    EXPECT_TRUE(colorNear(next->readPixel(300, 150), kBlue));
    EXPECT_EQ(picture->getSurface(), nullptr);

    // Pixels set on it are its own from then on: kept, never replaced by the file's.
    picture->setSurface(SDL_DuplicateSurface(made->getSurface()));
    advance();
    EXPECT_NE(picture->getSurface(), nullptr);
    EXPECT_TRUE(colorNear(next->readPixel(150, 150), kBlue));

    // A file gone by the time it is needed again: one line, nothing drawn, no crash.
    engine::RefPtr<engine::Texture2D> gone = engine::Texture2D::createWithFile(dir.writePicture("gone.ppm", 8, 8));
    engine::Sprite* goneSprite = engine::Sprite::createWithTexture(gone.get());
    goneSprite->setPosition(300, 100);
    scene->addChild(goneSprite);
    advance();
    engine::Director::getInstance()->setRenderer(nullptr);
    next.reset();
    std::filesystem::remove(dir.file("gone.ppm"));
    auto third = engine::Renderer::createOffscreen(kPixelsWide, kPixelsHigh);
    engine::Director::getInstance()->setRenderer(third.get());
    advance(2);
    EXPECT_TRUE(logs().contains("cannot read"));
    EXPECT_TRUE(colorNear(third->readPixel(150, 250), kBlack));
    engine::Director::getInstance()->setRenderer(nullptr);
}

// A surface resized after the scene was built shows that whole scene fitted
// into it: the output follows the surface, the visible area sits centred with
// black bars beside it, and what lies outside the visible area stays out of
// the bars.
TEST_F(RendererTest, AResizedSurfaceShowsTheBuiltSceneWholeBetweenBlackBars) {
    engine::Scene* scene = startScene();
    engine::LayerColor* beyond = engine::LayerColor::create(kBlue, 4000, 4000);
    beyond->setPosition({-1000, -1000});
    scene->addChild(beyond);
    scene->addChild(engine::LayerColor::create(kRed, 100, 100));  // the visible area's bottom-left corner
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    view->setSurfaceSize(300, 400);  // the 1200 x 600 layout drawn 300 x 150 from y = 125
    advance();
    EXPECT_EQ(renderer().getPixelsWide(), 300);
    EXPECT_EQ(renderer().getPixelsHigh(), 400);
    EXPECT_TRUE(colorNear(renderer().readPixel(150, 60), kBlack)) << "the bar above";
    EXPECT_TRUE(colorNear(renderer().readPixel(150, 340), kBlack)) << "the bar below";
    EXPECT_TRUE(colorNear(renderer().readPixel(150, 200), kBlue));
    EXPECT_TRUE(colorNear(renderer().readPixel(10, 265), kRed));
    EXPECT_TRUE(colorNear(renderer().readPixel(30, 265), kBlue)) << "the corner square is 25 pixels wide";
    EXPECT_TRUE(colorNear(renderer().readPixel(10, 245), kBlue));

    view->setSurfaceSize(600, 300);  // back to the frame's own size
    advance();
    EXPECT_EQ(renderer().getPixelsWide(), 600);
    EXPECT_TRUE(colorNear(pixelAt({50, 50}), kRed));
    EXPECT_TRUE(colorNear(renderer().readPixel(300, 5), kBlue));
}

// Offscreen the frame is drawn into a target; a window is drawn into
// directly, and its last frame is drawn again when a picture of it is asked
// for. Both must show the same.
class RendererOutputTest : public RendererTest, public ::testing::WithParamInterface<bool> {
protected:
    RendererOutputTest() {
        if (GetParam()) drawAsWindow();
    }
};

TEST_P(RendererOutputTest, ACrossFadeBlendsTheOutgoingSceneIntoTheIncomingOne) {
    engine::Scene* out = startScene();
    out->addChild(engine::LayerColor::create(kRed));
    advance();
    engine::Scene* in = engine::Scene::create();
    in->addChild(engine::LayerColor::create(kBlue));
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, in));
    advance(30);  // half way
    EXPECT_TRUE(colorNear(pixelAt({600, 300}), {128, 0, 128, 255}, 6));
    advance(31);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), in);
    EXPECT_TRUE(colorNear(pixelAt({600, 300}), kBlue));
}

TEST_P(RendererOutputTest, AScreenshotIsThePngOfTheLastFrame) {
    EXPECT_EQ(renderer().getWindow() != nullptr, GetParam());
    engine::Scene* scene = startScene();
    scene->addChild(engine::LayerColor::create(kGreen, 600, 600));
    advance();
    testing_support::ScratchFolder dir;
    ASSERT_TRUE(renderer().saveScreenshot(dir.file("shot.png")));
    SDL_Surface* loaded = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, kPixelsWide);
    EXPECT_EQ(shot->h, kPixelsHigh);
    auto at = [&](int x, int y) {
        const unsigned char* p = static_cast<const unsigned char*>(shot->pixels) + y * shot->pitch + 4 * x;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(colorNear(at(100, 250), kGreen));  // the layer: left half, full height
    EXPECT_TRUE(colorNear(at(500, 50), kBlack));
    SDL_FreeSurface(shot);

    EXPECT_FALSE(renderer().saveScreenshot(dir.file("no/such/folder/shot.png")));
    EXPECT_TRUE(logs().contains("cannot save the screenshot"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, RendererOutputTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Window" : "Offscreen"; });

}  // namespace
