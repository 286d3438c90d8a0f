#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
class Texture2D;
}

namespace testing_support {

// Flat colours the pixel tests paint and probe with.
inline const engine::Color4B kBlack(0, 0, 0, 255);
inline const engine::Color4B kRed(255, 0, 0, 255);
inline const engine::Color4B kGreen(0, 255, 0, 255);
inline const engine::Color4B kBlue(0, 0, 255, 255);
inline const engine::Color4B kWhite(255, 255, 255, 255);

// Pictures made at run time, so tests depend on no shipped art.
using PixelFunction = std::function<engine::Color4B(int x, int y)>;

// An autoreleased texture of w x h pixels (x right, y down from the top-left).
engine::Texture2D* makeTexture(int width, int height, const PixelFunction& pixel);
engine::Texture2D* makeSolidTexture(int width, int height, const engine::Color4B& color);
// Writes a PNG file; false when it cannot.
bool writePng(const std::string& path, int width, int height, const PixelFunction& pixel);

// The child of `parent` that is a sprite showing the picture file `picture`
// (the last such child), or null.
engine::Sprite* childShowing(engine::Node* parent, const std::string& picture);

// Each channel within `tolerance` of the expected colour (alpha ignored).
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance = 4);

}  // namespace testing_support
