/*
 * Turns a JSON layout document into a tree of nodes or into a timeline. A path goes through a
 * cache of parsed documents, while a string is parsed at each call. readNode walks the tree from
 * the top: it finds the type in a table, checks the field names, creates the node, reads its
 * fields, attaches it and goes on to its children. Faults travel as exceptions to buildNode or
 * buildTimeline, which mark the document, log its first fault and return the tree read so far or
 * an empty timeline.
 */
#include "engine/ui/layout_reader.h"

#include <climits>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/bounded_input.h"
#include "engine/platform/document_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/json_fields.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "engine/ui/timeline.h"

namespace engine::ui {

using Json = nlohmann::json;

namespace {

// The fields a node of any type may have. checkKnown refuses a key that is in none of the lists
// readNode joins, so a new common field needs an entry here as well as the code that reads it.
const std::vector<const char*> kNodeFields = {"type",     "name",    "tag",     "position", "anchor",
                                              "scale",    "rotation", "visible", "opacity",  "color",
                                              "z",        "cascadeOpacity",      "cascadeColor",
                                              "children"};
const std::vector<const char*> kWidgetFields = {"touchEnabled", "swallow", "enabled"};

// The casts in the read functions are unchecked: the type table must pair each of them with the
// create function of the same class.
void readImage(const JsonFields& f, Node* node) {
    auto* image = static_cast<ImageView*>(node);
    std::string picture;
    if (f.optionalFile("picture", picture)) image->loadTexture(picture);
    Rectangle insets;
    if (f.optionalRect("capInsets", insets)) image->setCapInsets(insets);
}

void readButton(const JsonFields& f, Node* node) {
    auto* button = static_cast<Button*>(node);
    std::string normal, pressed, disabled;
    f.optionalFile("normal", normal);
    f.optionalFile("pressed", pressed);
    f.optionalFile("disabled", disabled);
    // The three pictures go in with one call, so a state the file leaves out is passed as an empty
    // name.
    button->loadTextures(normal, pressed, disabled);
    Rectangle insets;
    if (f.optionalRect("capInsets", insets)) button->setCapInsets(insets);
    bool bright = true;
    if (f.optionalBool("bright", bright)) button->setBright(bright);
}

void readLoadingBar(const JsonFields& f, Node* node) {
    auto* bar = static_cast<LoadingBar*>(node);
    std::string picture;
    if (f.optionalFile("picture", picture)) bar->loadTexture(picture);
    float percent = 0;
    if (f.optionalNumber("percent", percent, 0, 100)) bar->setPercent(percent);
    std::string direction;
    if (f.optionalWord("direction", direction, {"left", "right"})) {
        bar->setDirection(direction == "left" ? LoadingBar::Direction::Left : LoadingBar::Direction::Right);
    }
}

void readText(const JsonFields& f, Node* node) {
    auto* text = static_cast<Text*>(node);
    std::string word;
    if (f.optionalFile("font", word)) text->setFontName(word);
    float size = 0;
    if (f.optionalNumber("fontSize", size, 1, LayoutReader::kMaxFontSize)) text->setFontSize(size);
    Size area;
    // Here "size" is the text area and not the content size, which is why the type table marks
    // text as not sized and lists the field itself.
    if (f.optionalSize("size", area)) text->setTextAreaSize(area);
    if (f.optionalWord("hAlign", word, {"left", "center", "right"})) {
        text->setTextHorizontalAlignment(word == "left"     ? TextHAlignment::Left
                                         : word == "center" ? TextHAlignment::Center
                                                            : TextHAlignment::Right);
    }
    if (f.optionalWord("vAlign", word, {"top", "center", "bottom"})) {
        text->setTextVerticalAlignment(word == "top"      ? TextVAlignment::Top
                                       : word == "center" ? TextVAlignment::Center
                                                          : TextVAlignment::Bottom);
    }
    Color4B color;
    if (f.optionalColor4("textColor", color)) text->setTextColor(color);
    if (f.optionalString("text", word, LayoutReader::kMaxText)) text->setString(word);
}

// Unlike the other widgets, an atlas has fields it cannot do without. If the picture or a cell
// measure is missing, the fault comes before the node is attached, so it does not appear in the
// tree.
void readAtlas(const JsonFields& f, Node* node) {
    auto* atlas = static_cast<TextAtlas*>(node);
    std::string charMap = f.requiredFile("charMap");
    int width = f.requiredInteger("itemWidth", 1, LayoutReader::kMaxCell);
    int height = f.requiredInteger("itemHeight", 1, LayoutReader::kMaxCell);
    std::string start = "0";
    // The length is in bytes: "A" passes, while an empty string or "é" (two bytes in UTF-8)
    // faults. So start[0] below exists and is the whole character.
    if (f.optionalString("startChar", start) && start.size() != 1) f.fail("startChar", "must be one character");
    std::string order, text;
    f.optionalString("cellOrder", order);
    f.optionalString("text", text, LayoutReader::kMaxText);
    atlas->setCellOrder(order);
    atlas->setProperty(text, charMap, width, height, static_cast<unsigned char>(start[0]));
}

void readPanel(const JsonFields& f, Node* node) {
    Color4B background;
    if (f.optionalColor4("background", background)) static_cast<Layout*>(node)->setBackgroundColor(background);
}

void readListView(const JsonFields& f, Node* node) {
    readPanel(f, node);
    std::string direction;
    // The word is checked and then dropped: "vertical" is the one direction accepted, and another
    // one faults instead of being ignored.
    f.optionalWord("direction", direction, {"vertical"});
    float margin = 0;
    if (f.optionalNumber("margin", margin, 0)) static_cast<ListView*>(node)->setItemsMargin(margin);
}

Node* createSprite(const JsonFields& f) {
    std::string picture;
    return f.optionalFile("picture", picture) ? Sprite::create(picture) : Sprite::create();
}

void readSprite(const JsonFields& f, Node* node) {
    auto* sprite = static_cast<Sprite*>(node);
    bool flipped = false;
    if (f.optionalBool("flipX", flipped)) sprite->setFlippedX(flipped);
    if (f.optionalBool("flipY", flipped)) sprite->setFlippedY(flipped);
}

// The file is needed to create the node, so the field is read here and a missing one faults before
// a node exists.
Node* createParticle(const JsonFields& f) { return ParticleSystem::create(f.requiredFile("file")); }

struct NodeType {
    const char* name;
    // Promises that `create` returns a Widget: readCommonFields casts on the strength of it,
    // without a check.
    bool widget;
    bool sized;  // takes "size"
    // Fields of this type beyond the common lists. Those that `create` reads belong here too, or
    // checkKnown would refuse them.
    std::vector<const char*> fields;
    Node* (*create)(const JsonFields&);
    void (*read)(const JsonFields&, Node*);
};

template <class T>
Node* make(const JsonFields&) {
    return T::create();
}

const std::vector<NodeType>& nodeTypes() {
    // Built at first use and then kept unchanged, so the pointers findType hands out stay valid.
    static const std::vector<NodeType> types = {
        {"node", false, true, {}, make<Node>, nullptr},
        {"sprite", false, false, {"picture", "flipX", "flipY"}, createSprite, readSprite},
        {"particle", false, false, {"file"}, createParticle, nullptr},
        {"image", true, true, {"picture", "capInsets"}, make<ImageView>, readImage},
        {"button", true, true, {"normal", "pressed", "disabled", "capInsets", "bright"}, make<Button>, readButton},
        {"loading-bar", true, true, {"picture", "percent", "direction"}, make<LoadingBar>, readLoadingBar},
        {"text",
         true,
         false,
         {"text", "font", "fontSize", "size", "hAlign", "vAlign", "textColor"},
         make<Text>,
         readText},
        {"atlas",
         true,
         false,
         {"text", "charMap", "itemWidth", "itemHeight", "startChar", "cellOrder"},
         make<TextAtlas>,
         readAtlas},
        {"panel", true, true, {"background"}, make<Layout>, readPanel},
        {"list-view", true, true, {"direction", "margin", "background"}, make<ListView>, readListView},
    };
    return types;
}

const NodeType* findType(const std::string& name) {
    for (const NodeType& type : nodeTypes()) {
        if (name == type.name) return &type;
    }
    return nullptr;
}

// Runs after the type's own read, so an explicit "size" is set once the pictures are loaded. A
// setter is called just for a field the file has; otherwise the node keeps what its class gave it.
void readCommonFields(const JsonFields& f, const NodeType& type, Node* node) {
    int tag = 0, z = 0;
    if (f.optionalInteger("tag", tag, INT_MIN, INT_MAX)) node->setTag(tag);
    if (f.optionalInteger("z", z, INT_MIN, INT_MAX)) node->setLocalZOrder(z);
    Point point;
    if (f.optionalPoint("anchor", point)) node->setAnchorPoint(point);
    if (f.optionalPoint("position", point)) node->setPosition(point);
    Size size;
    if (type.sized && f.optionalSize("size", size)) node->setContentSize(size);
    float x = 1, y = 1;
    if (f.optionalScale("scale", x, y)) node->setScale(x, y);
    // `x` may still hold the scale here; it is used as the angle only if "rotation" has
    // overwritten it.
    if (f.optionalNumber("rotation", x)) node->setRotation(x);
    bool flag = true;
    if (f.optionalBool("visible", flag)) node->setVisible(flag);
    int opacity = 255;
    if (f.optionalInteger("opacity", opacity, 0, 255)) node->setOpacity(static_cast<unsigned char>(opacity));
    Color3B color;
    if (f.optionalColor3("color", color)) node->setColor(color);
    if (f.optionalBool("cascadeOpacity", flag)) node->setCascadeOpacityEnabled(flag);
    if (f.optionalBool("cascadeColor", flag)) node->setCascadeColorEnabled(flag);
    if (!type.widget) return;
    auto* widget = static_cast<Widget*>(node);
    if (f.optionalBool("swallow", flag)) widget->setSwallowTouches(flag);
    if (f.optionalBool("touchEnabled", flag)) widget->setTouchEnabled(flag);
    if (f.optionalBool("enabled", flag)) widget->setEnabled(flag);
}

// The node's z must have been read by now, because addChild gets it as an argument. A list view
// takes its items through its own call, without a z, and accepts widgets only: a sprite in one
// faults and is left out.
void attach(const JsonFields& f, Node* parent, Node* node) {
    auto* list = dynamic_cast<ListView*>(parent);
    if (!list) {
        parent->addChild(node, node->getLocalZOrder());
        return;
    }
    auto* item = dynamic_cast<Widget*>(node);
    if (!item) f.fail("the items of a list view must be widgets");
    list->pushBackCustomItem(item);
}

// A node's name for messages, or its place among its siblings.
std::string label(const Json& node, size_t index) {
    if (node.is_object() && node.contains("name") && node["name"].is_string()) {
        return node["name"].get_ref<const std::string&>().substr(0, 64);
    }
    // Counts from zero: the third child, if it has no name, is "#2", which gives a path such as
    // "panel/#2".
    return "#" + std::to_string(index);
}

// Builds the node and hangs it under its parent (or into `root`) before its
// children, so that a fault further down leaves what was read in place.
void readNode(const Json& json, Node* parent, const std::string& path, int depth, RefPtr<Node>& root) {
    JsonFields f(json, "node \"" + path + "\"");
    // The root is at depth 0, so nodes down to depth kMaxDepth itself are accepted.
    if (depth > LayoutReader::kMaxDepth) f.fail("nodes nest deeper than " + std::to_string(LayoutReader::kMaxDepth));
    std::string typeName = f.requiredString("type");
    const NodeType* type = findType(typeName);
    if (!type) f.fail("unknown node type \"" + typeName.substr(0, 64) + "\"");
    // A copy for this node, since the fields of its type are added to it. The names are checked
    // before the node is created, so a misspelt key faults before its pictures are loaded.
    std::vector<const char*> allowed = kNodeFields;
    if (type->widget) allowed.insert(allowed.end(), kWidgetFields.begin(), kWidgetFields.end());
    if (type->sized) allowed.push_back("size");
    allowed.insert(allowed.end(), type->fields.begin(), type->fields.end());
    f.checkKnown(allowed);

    // This reference keeps the node alive until a parent or `root` holds it, and lets it go if a
    // read below throws.
    RefPtr<Node> node(type->create(f));
    std::string name;
    if (f.optionalString("name", name)) node->setName(name);
    if (type->read) type->read(f, node.get());
    readCommonFields(f, *type, node.get());
    // The node's own fields are read by now. A fault in them thus drops this node, while its
    // parent and the siblings attached earlier stay. Siblings after it are not read, since the
    // exception ends the walk.
    if (parent) {
        attach(f, parent, node.get());
    } else {
        root = node;
    }

    if (!f.has("children")) return;
    const Json& children = f.get("children");
    if (!children.is_array()) f.fail("\"children\" must be an array");
    for (size_t i = 0; i < children.size(); ++i) {
        readNode(children[i], node.get(), path + "/" + label(children[i], i), depth + 1, root);
    }
}

Timeline::Property readProperty(const JsonFields& f) {
    std::string word;
    if (!f.optionalWord("property", word, {"position", "scale", "rotation", "opacity", "visible"})) {
        f.fail("property", "is missing");
    }
    if (word == "position") return Timeline::Property::Position;
    if (word == "scale") return Timeline::Property::Scale;
    if (word == "rotation") return Timeline::Property::Rotation;
    if (word == "opacity") return Timeline::Property::Opacity;
    return Timeline::Property::Visible;
}

// The value is packed into x and y: position and scale use both, the others x alone. Opacity 128
// becomes 128.0, and visible true becomes 1.0.
Timeline::KeyFrame readKeyFrame(const JsonFields& f, Timeline::Property property, int duration) {
    f.checkKnown({"frame", "value"});
    Timeline::KeyFrame key;
    key.frame = f.requiredInteger("frame", 0, duration);
    // Tested once here, so the results of the optional readers below can be ignored: the field is
    // there, and they fill the value or fault.
    if (!f.has("value")) f.fail("value", "is missing");
    Point point;
    int opacity = 0;
    bool visible = true;
    switch (property) {
        case Timeline::Property::Position:
            f.optionalPoint("value", point);
            key.x = point.x;
            key.y = point.y;
            break;
        case Timeline::Property::Scale:
            f.optionalScale("value", key.x, key.y);
            break;
        case Timeline::Property::Rotation:
            f.optionalNumber("value", key.x);
            break;
        case Timeline::Property::Opacity:
            f.optionalInteger("value", opacity, 0, 255);
            key.x = static_cast<float>(opacity);
            break;
        case Timeline::Property::Visible:
            f.optionalBool("value", visible);
            key.x = visible ? 1.0f : 0.0f;
            break;
    }
    return key;
}

const Json& arrayField(const JsonFields& f, const char* key) {
    const Json& value = f.get(key);
    if (!value.is_array()) f.fail(key, "must be an array");
    return value;
}

void readTimeline(const Json& json, Timeline* timeline) {
    JsonFields f(json, "timeline");
    f.checkKnown({"duration", "speed", "tracks", "events"});
    // Read first because it is the upper bound for the frames of tracks and events: with duration
    // 60, frame 60 is accepted and 61 faults.
    int duration = f.requiredInteger("duration", 0, LayoutReader::kMaxDuration);
    timeline->setDuration(duration);
    float speed = 1;
    if (f.optionalNumber("speed", speed, 0, LayoutReader::kMaxSpeed)) timeline->setSpeed(speed);
    if (f.has("tracks")) {
        const Json& tracks = arrayField(f, "tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            JsonFields t(tracks[i], "timeline track " + std::to_string(i));
            t.checkKnown({"node", "property", "frames"});
            std::string node = t.requiredString("node");
            Timeline::Property property = readProperty(t);
            if (!t.has("frames")) t.fail("frames", "is missing");
            const Json& frames = arrayField(t, "frames");
            if (frames.empty()) t.fail("frames", "must hold at least one key frame");
            std::vector<Timeline::KeyFrame> keys;
            for (size_t k = 0; k < frames.size(); ++k) {
                JsonFields kf(frames[k], t.place() + " key frame " + std::to_string(k));
                keys.push_back(readKeyFrame(kf, property, duration));
                // Frames must rise strictly: 0, 10, 10 faults at key frame 2. The check follows
                // the push, so that both frames are in `keys`.
                if (k > 0 && keys[k].frame <= keys[k - 1].frame) kf.fail("frame", "must come after the one before");
            }
            timeline->addTrack(node, property, std::move(keys));
        }
    }
    if (f.has("events")) {
        const Json& events = arrayField(f, "events");
        for (size_t i = 0; i < events.size(); ++i) {
            JsonFields e(events[i], "timeline event " + std::to_string(i));
            e.checkKnown({"frame", "name"});
            // Unlike key frames, events need not be in order, and two may share a frame; they are
            // added in file order.
            int frame = e.requiredInteger("frame", 0, duration);
            std::string name;
            if (!e.optionalString("name", name)) e.fail("name", "is missing");
            timeline->addFrameEvent(frame, name);
        }
    }
}

// A file's JSON, or why it is none. A fault met building from it is the
// same at every build: the file's first fault is told, once.
struct Document {
    // Stays null when `fault` is set; topLevel tests the fault before it looks in here.
    Json json;
    std::string fault;
    // Mutable, like the two flags below, because documents are shared as const while the build
    // functions record what they met. Tree and timeline share this one, so a fault told for one
    // silences the log line of the other.
    mutable bool told = false;
    // Building its tree, or its timeline, met a fault.
    mutable bool treeFaulty = false;
    mutable bool timelineFaulty = false;
    // The file could not be read at that moment: the document is not kept.
    bool unreadable = false;
};

// A tree as deep as the reader builds nests two levels of JSON per node (its
// object and its "children" array), about 130 in all: the bound is twice
// that, so that the reader's own check tells what is too deep in a layout,
// and this one keeps out only what no layout could be.
constexpr int kMaxJsonDepth = 4 * LayoutReader::kMaxDepth;

// Bad text gives a document that holds the reason, not an exception, so a broken file has a result
// that can be kept like a good one.
std::shared_ptr<const Document> parse(const std::string& text) {
    auto document = std::make_shared<Document>();
    // Before the parser, which would build a document as deep as the text.
    std::string outOfBounds = BoundedInput::checkJson(text, kMaxJsonDepth);
    if (!outOfBounds.empty()) {
        document->fault = "not a layout: " + outOfBounds;
        return document;
    }
    try {
        document->json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        size_t start = what.find("] ");
        document->fault = "not valid JSON: " + (start == std::string::npos ? what : what.substr(start + 2));
    } catch (const std::exception& error) {
        document->fault = std::string("not valid JSON: ") + error.what();
    }
    return document;
}

// The document's top level; faults if it is not a layout document.
JsonFields topLevel(const Document& document) {
    // The stored fault is thrown at each build, so broken text and a wrong structure end in the
    // same catch block.
    if (!document.fault.empty()) throw LayoutFault(document.fault);
    // `top` refers to document.json without copying it, so the document must outlive the returned
    // object.
    JsonFields top(document.json, "top level");
    top.checkKnown({"root", "timeline"});
    if (!top.has("root")) top.fail("root", "is missing");
    return top;
}

void report(const std::string& fileName, const std::string& what) {
    log("LayoutReader: %s: %s", fileName.c_str(), what.c_str());
}

// Callers build the tree and the timeline of one file, often the same file
// again and again (a candy's look at every change of its state): each file
// is read and parsed once.
DocumentCache<Document>& documents() {
    static DocumentCache<Document> cache;
    return cache;
}

std::shared_ptr<const Document> parseFile(const std::string& fullPath) {
    BoundedInput::FileBytes file = FileUtils::getInstance()->getBoundedBytesFromFile(fullPath);
    if (file.status == BoundedInput::Read::Ok) return parse(file.bytes);
    auto document = std::make_shared<Document>();
    // A file that is too large is treated as a lasting fault, told like any bad layout. Other read
    // failures may pass, so they are marked for another try.
    document->unreadable = file.status != BoundedInput::Read::TooLarge;
    document->fault = document->unreadable ? "cannot be read (" + file.reason + ")"
                                           : "not a layout: " + BoundedInput::tooLarge();
    return document;
}

// The file's document, or null, with the log line of a missing or unreadable
// file (once per name: an unreadable one is read again at every use).
std::shared_ptr<const Document> readFile(const std::string& path) {
    auto document = documents().get(path, parseFile);
    if (!document) {
        if (!documents().missedBefore(path)) report(path, "file not found");
    } else if (document->unreadable) {
        if (!documents().unreadableBefore(path)) report(path, document->fault + "; it is read again at its next use");
        // The build functions will meet this fault again through topLevel and would log a second
        // line.
        document->told = true;
    }
    return document;
}

// Tells the first fault met in a document.
void reportOnce(const Document& document, const std::string& fileName, const std::string& what) {
    if (!document.told) report(fileName, what);
    document.told = true;
}

Node* buildNode(const Document& document, const std::string& fileName) {
    // Declared outside the try block: readNode fills it as soon as the root's own fields are read,
    // so the tree built so far survives a fault further down.
    RefPtr<Node> root;
    try {
        JsonFields top = topLevel(document);
        readNode(top.get("root"), nullptr, label(top.get("root"), 0), 0, root);
    } catch (const std::exception& fault) {
        document.treeFaulty = true;
        reportOnce(document, fileName, fault.what());
    }
    // A fault before the root was stored leaves this empty, and an empty node takes its place.
    return root ? root.get() : Node::create();
}

// Unlike a tree, a timeline is not returned in part: the half-read one is dropped for an empty
// one. A layout without "timeline" counts as a fault here, though buildNode accepts it.
Timeline* buildTimeline(const Document& document, const std::string& fileName) {
    try {
        JsonFields top = topLevel(document);
        if (!top.has("timeline")) throw LayoutFault("there is no timeline");
        RefPtr<Timeline> timeline(Timeline::create());
        readTimeline(top.get("timeline"), timeline.get());
        return timeline.get();
    } catch (const std::exception& fault) {
        document.timelineFaulty = true;
        reportOnce(document, fileName, fault.what());
    }
    return Timeline::create();
}

}  // namespace

Node* LayoutReader::createNode(const std::string& path) {
    auto document = readFile(path);
    return document ? buildNode(*document, path) : Node::create();
}

Timeline* LayoutReader::createTimeline(const std::string& path) {
    auto document = readFile(path);
    Timeline* timeline = document ? buildTimeline(*document, path) : Timeline::create();
    // The empty timeline of a missing or faulty file gets the path too.
    timeline->setLayoutFile(path);
    return timeline;
}

// Goes past the cache: the text is parsed at each call, so a fault is logged each time, and
// fileName serves the log line alone. The temporary document lives until buildNode returns.
Node* LayoutReader::createNodeFromString(const std::string& text, const std::string& fileName) {
    return buildNode(*parse(text), fileName);
}

Timeline* LayoutReader::createTimelineFromString(const std::string& text, const std::string& fileName) {
    return buildTimeline(*parse(text), fileName);
}

// The tree flag is set by building, so ask after createNode has run for this path: a document just
// parsed is not marked yet, even if its text is broken. A missing or unreadable file counts as
// faulty at once.
bool LayoutReader::isFaulty(const std::string& path) {
    auto document = readFile(path);
    return !document || document->treeFaulty || document->unreadable;
}

// Follows timeline builds in the same way, with a flag of its own: a bad track leaves isFaulty
// unchanged, and a bad node leaves this one unchanged.
bool LayoutReader::isTimelineFaulty(const std::string& path) {
    auto document = readFile(path);
    return !document || document->timelineFaulty || document->unreadable;
}


}  // namespace engine::ui
