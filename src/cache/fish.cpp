/*
 * Assembles candy looks from layout files. A getter loads a layout with loadLook(), swaps pictures
 * in named nodes with setPicture() where the look needs it, and returns the root. The timeline
 * runs as an action on that root, so the caller handles only the node. A layout that could not be
 * read still yields an empty node with an empty timeline, so the getters need no error path.
 */
#include "cache/fish.h"

#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"

namespace cache {

namespace {

const char* const kNormalLayout = "csb/candy/candy_blue_normal.csb";
// The first entry is also the shock look, so the order matters.
const char* const kCapLayouts[] = {"csb/candy/candy_eye_cap.csb", "csb/candy/candy_red_cap.csb",
                                   "csb/candy/candy_green_cap.csb"};
// Must stay equal to the green entry above: getPressFish() compares the texts to learn where the
// pictures sit.
const char* const kGreenCapLayout = "csb/candy/candy_green_cap.csb";
const char* const kRageLayout = "csb/candy/rage.csb";
const char* const kDiscoNormalLayout = "csb/candy/candy_disco_normal.csb";
const char* const kDiscoCapLayout = "csb/candy/candy_disco_cap.csb";
// The last pose of the alternative look.
constexpr int kAlternativeEndFrame = 35;

// A look: the layout's tree with its timeline running on it.
struct Look {
    engine::Node* root;
    engine::ui::Timeline* timeline;
};

Look loadLook(const std::string& layout) {
    engine::Node* root = engine::ui::LayoutReader::createNode(layout);
    // An empty tree is a file the reader could not read and has said so once.
    engine::ui::Timeline* timeline = root->getChildrenCount() > 0 ? engine::ui::LayoutReader::createTimeline(layout)
                                                                  : engine::ui::Timeline::create();
    // The tag lets other code find this timeline on the root.
    timeline->setTag(Fish::TIMELINE_TAG);
    root->runAction(timeline);
    return {root, timeline};
}

// Gives the picture node `name` among `parent`'s children a new picture; it
// keeps its place, size and animation in the layout. An empty tree is a
// file the reader could not read.
void setPicture(engine::Node* parent, const std::string& layout, const std::string& name, const std::string& path) {
    // A null parent comes from getPressFish() when its inner node is not found; the look then
    // keeps the layout's own pictures.
    if (!parent || parent->getChildrenCount() == 0) return;
    const engine::ui::LayoutLookup lookup("cache::Fish", layout, engine::ui::LayoutLookup::Refuse);
    if (auto* sprite = lookup.child<engine::Sprite>(parent, name)) sprite->setTexture(path);
}

}  // namespace

Fish* Fish::getInstance() {
    static Fish* instance = [] {
        auto* fish = new Fish();
        fish->init();
        return fish;
    }();
    return instance;
}

std::string Fish::getColourWord(int colour) {
    static const char* const words[] = {"blue", "green", "eye", "red", "pink", "yellow", "purple", "brown"};
    // Out of range gives "", and that includes -1, so the shine candy needs a path of its own.
    return colour >= 0 && colour < 8 ? words[colour] : "";
}

engine::Node* Fish::getNormalFish(int colour) {
    Look look = loadLook(kNormalLayout);
    // "candy_blue" is the node's name in the layout whatever the colour; colour 3 puts
    // "pic/candy/candy_red.png" on it.
    setPicture(look.root, kNormalLayout, "candy_blue", candyFolder_ + "candy_" + getColourWord(colour) + ".png");
    return look.root;
}

// From frame 0 the look plays through to frame 35; starting at 35 leaves nothing to play, which
// gives the held pose of getSmileFish().
engine::Node* Fish::getAlternativeFish(int colour, int startFrame) {
    static const char* const faces[] = {"candy_bq01.png", "candy_bq02.png", "candy_bq03.png", "candy_bq07.png"};
    Look look = loadLook(kNormalLayout);
    const std::string word = getColourWord(colour);
    setPicture(look.root, kNormalLayout, "candy_blue", candyFolder_ + "candy_" + word + ".png");
    setPicture(look.root, kNormalLayout, "candy_blue_mh", candyFolder_ + "candy_" + word + "_mh.png");
    // The face is drawn anew on each call, so two looks of one colour can differ; the 4 must match
    // the length of `faces`.
    setPicture(look.root, kNormalLayout, "bq", publicFolder_ + faces[engine::rand() % 4]);
    look.timeline->play(startFrame, kAlternativeEndFrame, false);
    return look.root;
}

engine::Node* Fish::getChangeFish(int colour) { return getAlternativeFish(colour, 0); }

engine::Node* Fish::getSmileFish(int colour) { return getAlternativeFish(colour, kAlternativeEndFrame); }

engine::Node* Fish::getPressFish(int colour) {
    const std::string face = engine::rand() % 2 == 0 ? "candy_bq04.png" : "candy_bq05.png";
    const std::string layout = kCapLayouts[engine::rand() % 3];
    Look look = loadLook(layout);
    engine::Node* holder = look.root;
    // In the green layout the pictures are children of an inner node, and setPicture() must be
    // given the parent to search.
    if (layout == kGreenCapLayout) {
        holder = engine::ui::LayoutLookup("cache::Fish", layout, engine::ui::LayoutLookup::Refuse)
                     .child<engine::Node>(look.root, "candy_green_cap_in");
    }
    setPicture(holder, layout, "candy", candyFolder_ + "candy_" + getColourWord(colour) + "_mh.png");
    setPicture(holder, layout, "bq", publicFolder_ + face);
    look.timeline->play(0, true);
    return look.root;
}

engine::Node* Fish::getShockFish(int colour) {
    const std::string layout = kCapLayouts[0];
    Look look = loadLook(layout);
    setPicture(look.root, layout, "candy", candyFolder_ + "candy_" + getColourWord(colour) + "_mh.png");
    setPicture(look.root, layout, "bq", publicFolder_ + "candy_bq06.png");
    look.timeline->play(0, true);
    return look.root;
}

engine::Node* Fish::getRageFish() {
    // Every face but the frozen one (bq06, with its frost cap) and the
    // happiest (bq01): a raging candy never looks frozen.
    static const char* const faces[] = {"candy_bq02.png", "candy_bq03.png", "candy_bq04.png", "candy_bq05.png",
                                        "candy_bq07.png"};
    Look look = loadLook(kRageLayout);
    // Only the face is replaced, so the look takes no colour; the 5 must match the length of
    // `faces`.
    setPicture(look.root, kRageLayout, "bq", publicFolder_ + faces[engine::rand() % 5]);
    look.timeline->showFrame(0);
    return look.root;
}

engine::Node* Fish::getDiscoNormalFish() {
    Look look = loadLook(kDiscoNormalLayout);
    look.timeline->play(0, true);
    return look.root;
}

engine::Node* Fish::getDiscoPressFish() {
    Look look = loadLook(kDiscoCapLayout);
    look.timeline->play(0, true);
    return look.root;
}

engine::Sprite* Fish::getLine(int colour) {
    // Colour 0 gives "candy_blue1.png"; -1 is handled first because it has no colour word.
    const std::string picture = colour == -1 ? "candy_disco_cap111.png" : "candy_" + getColourWord(colour) + "1.png";
    return engine::Sprite::create(candyFolder_ + picture);
}

}  // namespace cache
