/*
 * Checks how a sprite gets its texture, size and anchor from a file, a texture, part of a texture
 * or nothing, and what changes when the texture is swapped. SetUp writes a 40 x 10 picture to a
 * scratch folder and makes that folder the search path, so "wide.png" resolves there; TearDown
 * puts the old paths back. File textures come through the shared TextureCache, which is emptied
 * before and after a test.
 */
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "support/engine_harness.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace {

using engine::Size;
using engine::Sprite;

class SpriteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(testing_support::writePng(dir_.file("wide.png"), 40, 10,
                                              [](int, int) { return engine::Color4B(1, 2, 3, 255); }));
        savedSearchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir_.path()});
        // Emptied so that a texture cached earlier under the same name cannot stand in for the
        // file just written.
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
        EngineTest::TearDown();
    }

private:
    testing_support::ScratchFolder dir_;
    std::vector<std::string> savedSearchPaths_;
};

TEST_F(SpriteTest, KindsOfSpriteAndTheirContentSizes) {
    Sprite* fromFile = Sprite::create("wide.png");
    ASSERT_NE(fromFile, nullptr);
    // The name as given, without the folder, finds the texture in the cache.
    EXPECT_EQ(fromFile->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("wide.png"));
    EXPECT_EQ(fromFile->getContentSize(), Size(40, 10));
    EXPECT_EQ(fromFile->getAnchorPoint(), engine::Point(0.5f, 0.5f));

    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getAnchorPoint(), engine::Point(0.5f, 0.5f));

    Sprite* copy = Sprite::createWithTexture(fromFile->getTexture());
    EXPECT_EQ(copy->getTexture(), fromFile->getTexture());
    EXPECT_EQ(copy->getContentSize(), Size(40, 10));

    // The rectangle is in pixels of the texture: 20 x 6 out of 40 x 10, and the content size
    // follows the rectangle.
    Sprite* part = Sprite::createWithTexture(fromFile->getTexture(), {10, 2, 20, 6});
    EXPECT_EQ(part->getContentSize(), Size(20, 6));
    EXPECT_EQ(part->getTextureRect(), engine::Rectangle(10, 2, 20, 6));

    Sprite* none = Sprite::createWithTexture(nullptr);
    // No texture still gives a sprite, of size zero and with a log line, so the caller gets no
    // null here.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getContentSize(), Size(0, 0));
    EXPECT_TRUE(logs().contains("no texture given"));
}

TEST_F(SpriteTest, ANewTextureResizesTheSpriteAndKeepsItsPlaceAndLook) {
    Sprite* sprite = Sprite::create("wide.png");
    sprite->setAnchorPoint({0.2f, 0.5f});
    sprite->setScale(-1.0f, 0.8f);
    sprite->setRotation(30);
    sprite->setOpacity(90);
    engine::Texture2D* square = testing_support::makeSolidTexture(12, 12, engine::Color4B::WHITE);
    sprite->setTexture(square);
    EXPECT_EQ(sprite->getTexture(), square);
    // Content size is taken before scaling: 12 x 12, not 12 x 9.6, while the scale stays as it was
    // set.
    EXPECT_EQ(sprite->getContentSize(), Size(12, 12));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Point(0.2f, 0.5f));
    EXPECT_EQ(sprite->getScaleX(), -1.0f);
    EXPECT_EQ(sprite->getScaleY(), 0.8f);
    EXPECT_EQ(sprite->getRotation(), 30);
    EXPECT_EQ(sprite->getOpacity(), 90);

    sprite->setTexture("wide.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 10));
    // The cast names the texture overload rather than the one that takes a file name.
    sprite->setTexture(static_cast<engine::Texture2D*>(nullptr));
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, AMissingPictureGivesASpriteOnTheFallbackWithOneLogLine) {
    Sprite* sprite = Sprite::create("pic/none.png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(sprite->getTexture()->isFallback());
    // The fallback has a size of its own, so the sprite of a missing picture still takes up room.
    EXPECT_GT(sprite->getContentSize().width, 0);
    EXPECT_GT(sprite->getContentSize().height, 0);
    EXPECT_EQ(logs().count("pic/none.png"), 1u);
}

}  // namespace
