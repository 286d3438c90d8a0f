#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/text_alignment.h"
#include "engine/scene/text_block.h"

struct _TTF_Font;

namespace engine {

// A line (or lines) of TrueType text. The content size is the text's at once:
// the block its lines make, or the box when dimensions are given (then the
// text wraps at the box's width and is aligned inside it; what overflows the
// box is cut). The text is drawn in the text colour, tinted like any node.
//
// Setting the text, font, box or alignment only marks the label; the text is
// broken into lines once, when its size or its texture is asked for, and
// rendered once, when the label is drawn or its texture is asked for,
// however many properties were set before. Labels of one font file and size
// share one open font (FontCache).
//
// The lines are chosen at the design size, by the same measurement that
// gives the content size, and the text is rendered at the size it is shown:
// the font size times the view's pixels per design unit, again when that
// changes (a resized window). The rendering draws those very lines, each at
// its place scaled (TextBlock), so a text breaks the same and the layout is
// the same on every window; a window at the design size shows the same
// pixels as the design.
//
// A font that cannot be found or opened gives one log line and a label that
// keeps its text but draws nothing and has a content size of 0.
class Label : public Node {
public:
    // A system font name is drawn with the font FontResolver finds for it.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions = Size(0, 0),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    // A font file through the search path (or an absolute path).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Size& dimensions = Size(0, 0),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    ~Label() override;

    using Node::init;
    // fontPath: the font file's full path, "" when there is none.
    bool init(const std::string& text, const std::string& fontPath, float size, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    // Another font: a system font name, a font file through the search path,
    // or (setFontPath) a font file's full path, "" for none.
    void setSystemFont(const std::string& font, float size);
    void setTTF(const std::string& fontFile, float size);
    void setFontPath(const std::string& fontPath, float size);
    const std::string& getFontPath() const { return fontPath_; }

    // Texts past kMaxLabelText bytes are cut (one log line).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    // Only where the text sits: nothing to render again.
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    float getFontSize() const { return fontSize_; }

    // The lines the text is drawn in, broken at the design size (none while
    // there is nothing to draw).
    std::vector<std::string> getLines() const;
    // Where those lines go when shown at `scale` pixels per design unit, in
    // those pixels: measured, not drawn.
    TextBlock::Shown measureShown(float scale) const;

    // The rendered text, in the pixels it is shown at (null while there is
    // nothing to draw).
    Texture2D* getTexture() const;

    void draw(DrawContext& context, const DrawState& state) override;

    // How many texts every label together has rendered so far (for tests
    // and measurements).
    static size_t getRenderCount();

protected:
    void updateContentSize() override;

private:
    void changed();
    // The font at the design size times `scale`.
    _TTF_Font* font(float scale) const;
    // The box's width in the pixels of `scale`, 0 for a text that does not wrap.
    int wrapWidth(float scale) const;
    // The text's lines, broken at the design size (null while there is nothing to draw).
    const TextBlock* lines() const;
    void renderIfChanged() const;
    bool isBoxed() const;

    std::string fontPath_;
    float fontSize_ = 0;
    std::string text_;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_ = Color4B::WHITE;
    // The lines and the rendered text, each brought up to date when it is needed.
    mutable TextBlock block_;
    mutable bool linesChanged_ = true;
    mutable RefPtr<Texture2D> texture_;
    mutable bool textChanged_ = true;
    // The screen scale the texture was rendered at, and the text block's size in design units.
    mutable float rasterScale_ = 1;
    mutable Size textSize_;
};

}  // namespace engine
