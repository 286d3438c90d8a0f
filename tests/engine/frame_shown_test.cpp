/*
 * Checks when a frame is really drawn and when the picture already on the output is kept. The
 * tests step one small scene frame by frame and compare the outcome the director reports, the
 * renderer's counters and the pixels on the output. They take a first frame before anything else,
 * since a new scene has to be drawn once before later frames can count as unchanged. A still board
 * copied beneath a moving dialog is also compared with the same board drawn in full.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/action/interval_actions.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace {

using engine::FrameShown;
using engine::Point;
using testing_support::colorNear;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kRed;

// A still scene on the offscreen renderer: a red square at (300, 300) and a
// label; a timer counting every 0.1 s, as the game's own timers run.
class FrameShownTest : public testing_support::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked about
        // here; otherwise the scene would be built on a fixture that was not set up.
        if (IsSkipped()) return;
        scene = engine::Scene::create();
        texture = testing_support::makeSolidTexture(8, 8, kRed);
        square = engine::Sprite::createWithTexture(texture);
        square->setScale(20);
        square->setPosition(300, 300);
        scene->addChild(square);
        label = engine::Label::createWithSystemFont("still", "Arial", 40);
        label->setPosition(800, 300);
        scene->addChild(label);
        scene->schedule([this](float) { ++ticks; }, "count", 0.1f);
        runScene(scene);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    FrameShown frame() {
        advance();
        return director()->getLastFrameShown();
    }
    // How many of the next n frames were drawn.
    int drawnOf(int n) {
        int drawn = 0;
        for (int i = 0; i < n; ++i) drawn += frame() == FrameShown::Drawn;
        return drawn;
    }

    engine::Scene* scene = nullptr;
    engine::Texture2D* texture = nullptr;
    engine::Sprite* square = nullptr;
    engine::Label* label = nullptr;
    int ticks = 0;
};

TEST_F(FrameShownTest, AStillSceneIsDrawnOnceWhileItsTimersKeepTheirSchedule) {
    EXPECT_EQ(frame(), FrameShown::Drawn);
    unsigned long drawn = renderer().getDrawnFrameCount();
    EXPECT_EQ(drawnOf(60), 0);
    EXPECT_EQ(renderer().getDrawnFrameCount(), drawn);
    EXPECT_EQ(ticks, 10) << "61 frames of 1/60 s run a 0.1 s timer ten times";
    // The output keeps the picture it was given.
    EXPECT_TRUE(colorNear(pixelAt({300, 300}), kRed));
    // The 8-pixel texture scaled by 20 is 160 units across, so the square reaches 80 units from
    // its centre and (100, 100) is background.
    EXPECT_TRUE(colorNear(pixelAt({100, 100}), kBlack));
}

TEST_F(FrameShownTest, AnyChangeToWhatTheSceneShowsIsDrawnOnceAndOnlyOnce) {
    struct Case {
        std::string what;
        std::function<void()> change;
    };
    // The cases run in order on the same scene and lean on each other: "shown" needs "hidden"
    // before it, and the child removed is the one added with tag 5 just above.
    const Case cases[] = {
        {"a move", [this] { square->setPosition(320, 300); }},
        {"a scale", [this] { square->setScale(25); }},
        {"a turn", [this] { square->setRotation(10); }},
        {"an opacity", [this] { square->setOpacity(128); }},
        {"a colour", [this] { square->setColor(engine::Color3B(0, 255, 0)); }},
        {"hidden", [this] { square->setVisible(false); }},
        {"shown", [this] { square->setVisible(true); }},
        {"a child added", [this] { square->addChild(engine::Sprite::createWithTexture(texture), 0, 5); }},
        {"a child removed", [this] { square->removeChildByTag(5); }},
        {"drawn above another", [this] { square->setLocalZOrder(3); }},
        {"a text", [this] { label->setString("moved"); }},
        {"a text's colour", [this] { label->setTextColor(engine::Color4B(0, 0, 255, 255)); }},
        {"a picture's pixels", [this] { texture->setSurface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32)); }},
    };
    ASSERT_EQ(frame(), FrameShown::Drawn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(frame(), FrameShown::Drawn);
        EXPECT_EQ(drawnOf(3), 0);
    }
    // The same value set again changes nothing.
    square->setPosition(square->getPosition());
    label->setString("moved");
    EXPECT_EQ(frame(), FrameShown::Unchanged);
}

TEST_F(FrameShownTest, AnActionIsDrawnEveryFrameItMovesSomethingAndNoLonger) {
    ASSERT_EQ(frame(), FrameShown::Drawn);
    square->runAction(engine::MoveBy::create(0.5f, {300, 0}));
    // Its first step moves nothing (no time has passed in it yet); the next 30 move the square.
    EXPECT_EQ(drawnOf(31), 30);
    EXPECT_EQ(drawnOf(30), 0);
    EXPECT_TRUE(colorNear(pixelAt({600, 300}), kRed));
}

TEST_F(FrameShownTest, UnderAHiddenWindowFramesRunButDrawNothingAndTheFirstShownFrameShowsWhereThingsAreNow) {
    ASSERT_EQ(frame(), FrameShown::Drawn);
    // Half a second of movement fits well inside the 60 hidden frames, which last one second.
    square->runAction(engine::MoveBy::create(0.5f, {300, 0}));
    director()->setWindowHidden(true);
    const unsigned long drawn = renderer().getDrawnFrameCount();
    for (int i = 0; i < 60; ++i) EXPECT_EQ(frame(), FrameShown::Hidden);
    EXPECT_EQ(renderer().getDrawnFrameCount(), drawn);
    // The first frame and the 60 hidden ones make 61, the same count that gives ten ticks with the
    // window shown.
    EXPECT_EQ(ticks, 10);
    EXPECT_FLOAT_EQ(square->getPositionX(), 600) << "the action ran its course unseen";

    director()->setWindowHidden(false);
    EXPECT_EQ(frame(), FrameShown::Drawn);
    EXPECT_TRUE(colorNear(pixelAt({600, 300}), kRed));
    // The square now covers x from 520 to 680, so its old place must have been cleared.
    EXPECT_TRUE(colorNear(pixelAt({300, 300}), kBlack));
}

TEST_F(FrameShownTest, AnOutputThatLostItsPictureIsDrawnAgainAsItIs) {
    ASSERT_EQ(frame(), FrameShown::Drawn);
    ASSERT_EQ(frame(), FrameShown::Unchanged);
    // Nothing in the scene changes here, so the lost picture is the one reason left to draw.
    renderer().forgetShownFrame();
    EXPECT_EQ(frame(), FrameShown::Drawn);
    EXPECT_EQ(frame(), FrameShown::Unchanged);
    EXPECT_TRUE(colorNear(pixelAt({300, 300}), kRed));
}

// A PNG's pixels, equal or not.
bool samePictures(const std::string& a, const std::string& b) {
    SDL_Surface* x = IMG_Load(a.c_str());
    SDL_Surface* y = IMG_Load(b.c_str());
    // The null checks come first, so a picture that fails to load makes the result false and the
    // loop body never runs. Sizes and formats must agree before raw bytes can be compared.
    bool same = x && y && x->w == y->w && x->h == y->h && x->format->format == y->format->format;
    for (int row = 0; same && row < x->h; ++row) {
        same = std::memcmp(static_cast<Uint8*>(x->pixels) + row * x->pitch,
                           static_cast<Uint8*>(y->pixels) + row * y->pitch, static_cast<size_t>(x->pitch)) == 0;
    }
    if (x) SDL_FreeSurface(x);
    if (y) SDL_FreeSurface(y);
    return same;
}

TEST_F(FrameShownTest, AStillBoardUnderAMovingDialogIsDrawnOnceAndThenCopiedPixelForPixel) {
    // The board: twenty blended, turned pieces; the dialog above it moves every frame.
    engine::Texture2D* disc = testing_support::makeTexture(16, 16, [](int x, int y) {
        // Pixels closer than 7 to (8, 8) belong to the disc: (8, 2) gives 36 and is coloured, (8,
        // 1) gives 49 and is clear. The alpha of 180 makes neighbouring pieces blend where they
        // overlap.
        int dx = x - 8, dy = y - 8;
        return dx * dx + dy * dy < 49 ? engine::Color4B(40, 200, 90, 180) : engine::Color4B(0, 0, 0, 0);
    });
    for (int i = 0; i < 20; ++i) {
        engine::Sprite* piece = engine::Sprite::createWithTexture(disc);
        piece->setPosition(60 + 55 * i, 100 + 17 * i);
        piece->setScale(5);
        piece->setRotation(9.0f * i);
        scene->addChild(piece);
    }
    engine::Sprite* dialog = engine::Sprite::createWithTexture(testing_support::makeSolidTexture(8, 8, kBlue));
    dialog->setScale(30);
    dialog->setOpacity(200);
    // Order 10 puts the dialog above the square, the label and the pieces, which form the still
    // part beneath it.
    scene->addChild(dialog, 10);
    for (int step = 0; step < 6; ++step) {
        dialog->setPosition(400 + 40 * step, 400 - 30 * step);
        ASSERT_EQ(frame(), FrameShown::Drawn);
    }
    EXPECT_EQ(renderer().getStillUnderlayBuilds(), 1u);
    EXPECT_EQ(renderer().getLastFrameDrawCount(), 1) << "only the dialog is drawn over the copy";

    testing_support::ScratchFolder dir;
    ASSERT_TRUE(renderer().saveScreenshot(dir.file("copied.png")));
    renderer().setCachesStillUnderlay(false);
    // The scene has not changed since the copied picture was saved, so the shown frame is
    // forgotten to get it drawn once more, this time piece by piece.
    renderer().forgetShownFrame();
    ASSERT_EQ(frame(), FrameShown::Drawn);
    EXPECT_GT(renderer().getLastFrameDrawCount(), 20);
    ASSERT_TRUE(renderer().saveScreenshot(dir.file("drawn.png")));
    EXPECT_TRUE(samePictures(dir.file("copied.png"), dir.file("drawn.png")));

    // A board that changes is drawn again, not copied.
    renderer().setCachesStillUnderlay(true);
    // The square lies in the part beneath the dialog, so moving it by 10 units makes the copy
    // stale; the dialog moves as well, as it did in the frames that used the copy.
    square->setPosition(310, 300);
    dialog->setPosition(100, 100);
    EXPECT_EQ(frame(), FrameShown::Drawn);
    EXPECT_GT(renderer().getLastFrameDrawCount(), 20);
}

// A window (SDL's offscreen video driver) presents; a picture of it is the
// frame on screen, even after frames that drew nothing.
class FrameShownInAWindow : public FrameShownTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the choice is made before the
    // scene is set up.
    FrameShownInAWindow() { drawAsWindow(); }
};

TEST_F(FrameShownInAWindow, APictureTakenAfterUnchangedFramesIsTheOneOnScreen) {
    ASSERT_EQ(frame(), FrameShown::Drawn);
    EXPECT_EQ(drawnOf(5), 0);
    EXPECT_TRUE(colorNear(pixelAt({300, 300}), kRed));
    square->setColor(engine::Color3B(0, 0, 255));
    texture->setSurface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    // White pixels let the blue tint through unchanged, while the old red ones under it would come
    // out dark. The fill goes into the texture's new surface before the next frame is drawn.
    SDL_FillRect(texture->getSurface(), nullptr, 0xffffffff);
    EXPECT_EQ(frame(), FrameShown::Drawn);
    EXPECT_EQ(drawnOf(5), 0);
    EXPECT_TRUE(colorNear(pixelAt({300, 300}), kBlue));
}

}  // namespace
