#pragma once

#include <string>

#include "engine/scene/layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace cache {

// Builds every picture a candy can wear and every segment sprite of the chain
// line. Each call returns a new autoreleased node, not yet in a tree; nothing
// is kept between calls. Colours are 0-7; -1 is the shine candy.
class Fish : public engine::Layer {
public:
    // Created on first use and never destroyed.
    static Fish* getInstance();

    // The tag of the timeline each look runs on its root.
    static constexpr int TIMELINE_TAG = 1;

    // The normal look, on the layout's first pose.
    engine::Node* getNormalFish(int colour);
    // The alternative look, played once to its end pose.
    engine::Node* getChangeFish(int colour);
    // The end pose of the alternative look, held without playing.
    engine::Node* getSmileFish(int colour);
    // Pressed into a chain: one of the three cap looks at random.
    engine::Node* getPressFish(int colour);
    // Frozen by the shock item.
    engine::Node* getShockFish(int colour);
    engine::Node* getRageFish();
    engine::Node* getDiscoNormalFish();
    engine::Node* getDiscoPressFish();
    // One half of a chain segment of a colour, or of the shine candy (-1).
    engine::Sprite* getLine(int colour);
    // A preload entry; there is nothing to preload.
    void async() {}

    // The word a colour's pictures are named by ("blue" ... "brown").
    static std::string getColourWord(int colour);

private:
    Fish() = default;

    // The alternative look played from a frame to its end pose.
    engine::Node* getAlternativeFish(int colour, int startFrame);

    const std::string publicFolder_ = "pic/public/";
    const std::string candyFolder_ = "pic/candy/";
};

}  // namespace cache
