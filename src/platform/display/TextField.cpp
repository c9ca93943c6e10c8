/*
 * Lays out text and draws it through a cached texture. Both the layout and the texture are built
 * on first need from const methods and dropped together by changed(), which the setters call only
 * when a value really differs. The box size comes either from the stored width and height or, on
 * an auto-sized axis, from the layout, so asking for the size can itself trigger a layout.
 */
#include "platform/display/TextField.h"

#include "platform/display/Painter.h"
#include "platform/runtime/Log.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextLayout.h"

#include <cmath>

namespace platform::display {

namespace {
constexpr double GLYPH_MARGIN = 3;
}

TextField::TextField(double width, double height, std::string text, text::TextFormat format)
    : _text(std::move(text)), _format(std::move(format)), _width(std::max(0.0, width)),
      _height(std::max(0.0, height)) {}

TextField::~TextField() = default;

// Anything that affects the layout, the box or the pixels must end here, or render() goes on
// drawing the old texture.
void TextField::changed() {
    _layout.reset();
    _texture.reset();
}

void TextField::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    changed();
}

void TextField::setIsHtml(bool html) {
    if (html == _html) return;
    _html = html;
    changed();
}

void TextField::setFormat(text::TextFormat format) {
    if (format == _format) return;
    _format = std::move(format);
    changed();
}

void TextField::setAutoSize(AutoSize autoSize) {
    if (autoSize == _autoSize) return;
    _autoSize = autoSize;
    changed();
}

void TextField::setWordWrap(bool wrap) {
    if (wrap == _wordWrap) return;
    _wordWrap = wrap;
    changed();
}

const text::TextLayout& TextField::layout() const {
    if (!_layout) {
        const auto paragraphs = _html ? text::HtmlText::parse(_text, _format) : text::HtmlText::plain(_text, _format);
        // When the width is auto-sized the box takes its width from the layout, so `_width` must
        // not limit the lines; 0 is passed instead.
        const bool wraps = _wordWrap && _autoSize != AutoSize::HORIZONTAL && _autoSize != AutoSize::BOTH_DIRECTIONS;
        try {
            _layout = std::make_unique<text::TextLayout>(paragraphs, wraps ? _width : 0);
        } catch (const std::exception& e) {
            // No font at all: the field stays empty rather than taking the app down.
            runtime::Log::warn(std::string("Text not drawn: ") + e.what());
            // The empty layout is cached like a real one, so the warning is logged once per change
            // and not at each call.
            _layout = std::make_unique<text::TextLayout>(std::vector<text::TextParagraph>{}, 0);
        }
    }
    return *_layout;
}

double TextField::boxWidth() const {
    if (_autoSize == AutoSize::HORIZONTAL || _autoSize == AutoSize::BOTH_DIRECTIONS)
        return std::ceil(layout().textWidth());
    return _width;
}

double TextField::boxHeight() const {
    if (_autoSize == AutoSize::VERTICAL || _autoSize == AutoSize::BOTH_DIRECTIONS)
        return std::ceil(layout().textHeight());
    return _height;
}

double TextField::width() const { return boxWidth() * std::abs(scaleX()); }
double TextField::height() const { return boxHeight() * std::abs(scaleY()); }

// The value is a width in the parent's scale, so it is divided by the scale before it is stored:
// 100 at scale -2 stores 50, and width() gives 100 again for a fixed-width box. A scale of 0
// counts as 1 to avoid dividing by zero, and negative widths become 0.
void TextField::setWidth(double w) {
    w = std::max(0.0, w) / (scaleX() == 0 ? 1 : std::abs(scaleX()));
    if (w == _width) return;
    _width = w;
    changed();
}

void TextField::setHeight(double h) {
    h = std::max(0.0, h) / (scaleY() == 0 ? 1 : std::abs(scaleY()));
    if (h == _height) return;
    _height = h;
    changed();
}

geom::Rectangle TextField::textBounds() const {
    return layout().textBounds(boxWidth(), boxHeight(), _format.vAlign);
}

geom::Rectangle TextField::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformBounds({0, 0, boxWidth(), boxHeight()});
}

// The texture is made on the first draw after a change and reused until the next one.
void TextField::render(Painter& painter) const {
    const double w = boxWidth(), h = boxHeight();
    if (w <= 0 || h <= 0 || _text.empty()) return;
    if (!_texture) {
        // Only the part of the box the text covers is kept (with room for glyphs that reach
        // past their advance), so that drawing moves no empty pixels.
        const geom::Rectangle text = textBounds();
        // Whole pixels with a margin, cut to the box: text from 10.4 to 50.2 in a box 52 wide
        // gives 7 to 52, since 51 + 3 passes the edge.
        const double left = std::max(0.0, std::floor(text.x) - GLYPH_MARGIN);
        const double top = std::max(0.0, std::floor(text.y) - GLYPH_MARGIN);
        const double right = std::min(w, std::ceil(text.right()) + GLYPH_MARGIN);
        const double bottom = std::min(h, std::ceil(text.bottom()) + GLYPH_MARGIN);
        // Text lying wholly outside the box leaves no area to rasterise.
        if (right <= left || bottom <= top) return;
        _textureArea = {left, top, right - left, bottom - top};
        _texture = textures::Texture::fromSource(layout().rasterise(w, h, _format.vAlign, _textureArea));
        ++_rasterCount;
    }
    painter.drawTexture(*_texture, _textureArea);
}

} // namespace platform::display
