#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/text/TextFormat.h"
#include "platform/textures/Texture.h"

#include <memory>
#include <string>

namespace platform::text {
class TextLayout;
}

namespace platform::display {

// Text in a box. Plain text, or the dialogs' HTML subset when `setIsHtml(true)`. The text is
// laid out and rasterised only when something that shows changes, and drawn as one picture.
// Unlike other objects, setting the width or height of a text field resizes its box (the
// text is not stretched); auto-size lets the box follow the text.
class TextField : public DisplayObject {
public:
    enum class AutoSize { NONE, HORIZONTAL, VERTICAL, BOTH_DIRECTIONS };

    TextField(double width, double height, std::string text = {}, text::TextFormat format = {});
    ~TextField() override;

    const std::string& text() const { return _text; }
    void setText(std::string text);
    bool isHtml() const { return _html; }
    void setIsHtml(bool html);
    const text::TextFormat& format() const { return _format; }
    void setFormat(text::TextFormat format);
    AutoSize autoSize() const { return _autoSize; }
    void setAutoSize(AutoSize autoSize);
    // Long lines break at word ends to fit the box (on by default; off with horizontal
    // auto-size).
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wrap);

    double boxWidth() const;
    double boxHeight() const;
    double width() const override;
    void setWidth(double w) override;
    double height() const override;
    void setHeight(double h) override;

    // Where the text lies within the box, in the field's coordinates.
    geom::Rectangle textBounds() const;
    // Times the text has been rasterised; it stays put while nothing changes.
    int rasterCount() const { return _rasterCount; }

    geom::Rectangle getBounds(const DisplayObject* space) const override;
    void render(Painter& painter) const override;

private:
    void changed();
    const text::TextLayout& layout() const;

    std::string _text;
    text::TextFormat _format;
    bool _html = false;
    AutoSize _autoSize = AutoSize::NONE;
    bool _wordWrap = true;
    double _width;
    double _height;
    mutable std::unique_ptr<text::TextLayout> _layout;
    mutable std::shared_ptr<textures::Texture> _texture;
    mutable geom::Rectangle _textureArea;
    mutable int _rasterCount = 0;
};

} // namespace platform::display
