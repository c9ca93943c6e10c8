/*
 * Turns dialog markup or plain text into paragraphs of styled runs. The parser scans the source
 * once, gathering text until a tag or line break, and hands that text to the builder first, so
 * that it gets the style in force before the tag. The builder keeps stacks of styles, alignments
 * and leadings, which opening tags push and closing tags pop. Malformed markup does not stop the
 * parse: it is kept as text or ignored.
 */
#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace platform::text {

namespace {

// One level of the style stack. Each level is a full copy, so a closing tag restores the outer
// style by popping alone.
struct Style {
    std::string font;
    double size;
    std::uint32_t colour;
    bool bold;
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    // Zero, surrogates and values beyond Unicode become U+FFFD, so the output stays valid UTF-8
    // and holds no NUL that would end it early as a C string.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For example 0xA0, the no-break space, becomes the bytes C2 A0.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes an entity starting at text[i] == '&'; appends it and returns the index after it,
// or appends '&' alone when it is not an entity.
std::size_t decodeEntity(const std::string& text, std::size_t i, std::string& out) {
    const std::size_t semi = text.find(';', i);
    // An entity's name has at most 9 characters here; a semicolon further off is taken as ordinary
    // punctuation.
    if (semi == std::string::npos || semi - i > 10) {
        out += '&';
        return i + 1;
    }
    const std::string name = text.substr(i + 1, semi - i - 1);
    static const std::map<std::string, std::uint32_t> named = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    if (const auto it = named.find(name); it != named.end()) {
        appendUtf8(out, it->second);
        return semi + 1;
    }
    if (name.size() > 1 && name[0] == '#') {
        try {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            // The digits are checked first because std::stoul would also take a sign, leading
            // spaces or trailing letters.
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](unsigned char c) {
                    return hex ? std::isxdigit(c) : std::isdigit(c);
                })) {
                // The name limit leaves at most 8 decimal or 7 hexadecimal digits, so the value
                // fits 32 bits; appendUtf8 replaces one that is too large.
                appendUtf8(out, static_cast<std::uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10)));
                return semi + 1;
            }
        } catch (const std::exception&) {
        }
    }
    // Only the '&' is consumed, so the caller copies the rest as text and "&foo;" comes out
    // unchanged.
    out += '&';
    return i + 1;
}

// Tag and attribute names are in lower case, values as written. An attribute given twice keeps its
// last value, and one without a value holds an empty string.
struct Tag {
    std::string name;
    bool closing = false;
    std::map<std::string, std::string> attributes;
};

// Parses the tag between '<' and '>'.
Tag parseTag(const std::string& body) {
    Tag tag;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    skipSpace();
    if (i < body.size() && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // A body that starts with anything but a letter or digit, such as a comment, gets an empty
    // name, which the builder ignores.
    const std::size_t nameStart = i;
    while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])))) ++i;
    tag.name = lower(body.substr(nameStart, i - nameStart));
    while (i < body.size()) {
        skipSpace();
        const std::size_t keyStart = i;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '=' && body[i] != '/')
            ++i;
        std::string key = lower(body.substr(keyStart, i - keyStart));
        skipSpace();
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < body.size() && (body[i] == '\'' || body[i] == '"')) {
                const char quote = body[i++];
                const std::size_t end = body.find(quote, i);
                // Without a closing quote the value takes the rest of the tag.
                value = body.substr(i, end == std::string::npos ? std::string::npos : end - i);
                i = end == std::string::npos ? body.size() : end + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = body.substr(valueStart, i - valueStart);
            }
        }
        if (!key.empty()) tag.attributes[key] = value;
        if (keyStart == i) ++i; // a stray character: step over it
    }
    return tag;
}

// An unknown value, such as "justify", keeps the alignment of the enclosing level.
HAlign parseAlign(const std::string& value, HAlign fallback) {
    const std::string v = lower(value);
    if (v == "center") return HAlign::CENTER;
    if (v == "right") return HAlign::RIGHT;
    if (v == "left") return HAlign::LEFT;
    return fallback;
}

// Takes six hexadecimal digits, bare or after '#' or "0x": "#FF8000" and "0xFF8000" both give
// 0xFF8000. Otherwise the colour is left untouched, so the style keeps the one it inherited.
bool parseColour(const std::string& value, std::uint32_t& colour) {
    std::string v = value;
    if (!v.empty() && v[0] == '#') v.erase(0, 1);
    if (v.size() == 8 && lower(v.substr(0, 2)) == "0x") v.erase(0, 2);
    if (v.size() != 6 || !std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isxdigit(c); })) return false;
    colour = static_cast<std::uint32_t>(std::stoul(v, nullptr, 16));
    return true;
}

// Collects paragraphs from text and tags in source order. The stacks always keep the base format
// at the bottom, and there is always a last paragraph with at least one run, so the calls to
// back() need no check.
class Builder {
public:
    explicit Builder(const TextFormat& base) : _base(base) {
        _styles.push_back({base.font, base.size, base.colour, base.bold});
        _aligns.push_back(base.hAlign);
        _leadings.push_back(base.leading);
        startParagraph();
    }

    void text(const std::string& t) {
        // Must come before the pending break is looked at: the parser also flushes empty text, as
        // between a closing and an opening p, and that must not start a paragraph.
        if (t.empty()) return;
        if (_pendingBreak) startParagraph();
        TextRun& last = _paragraphs.back().runs.back();
        const Style& s = _styles.back();
        if (last.font == s.font && last.size == s.size && last.colour == s.colour && last.bold == s.bold) {
            last.text += t;
        } else if (last.text.empty() && _paragraphs.back().runs.size() == 1) {
            // Replaces the empty run a paragraph starts with, when its style is no longer the
            // current one, as after a font tag opened and closed without text.
            last = {t, s.font, s.size, s.colour, s.bold};
        } else {
            _paragraphs.back().runs.push_back({t, s.font, s.size, s.colour, s.bold});
        }
        _paragraphHasContent = true;
    }

    void lineBreak() { startParagraph(); }

    void tag(const Tag& tag) {
        if (tag.name == "br") {
            lineBreak();
        } else if (tag.name == "p") {
            if (tag.closing) {
                if (_aligns.size() > 1) _aligns.pop_back();
                // The new paragraph is only owed here; following text, a break or an opening p
                // starts it. So "a</p><p>b" gives two paragraphs, not three.
                _pendingBreak = true;
            } else {
                // An untouched paragraph is reused, so a p at the very start leaves no empty line
                // above it.
                if (_paragraphHasContent || _pendingBreak) startParagraph();
                const auto it = tag.attributes.find("align");
                // Pushed even without an align attribute, so that each closing p pops its own
                // level.
                _aligns.push_back(it == tag.attributes.end() ? _aligns.back() : parseAlign(it->second, _aligns.back()));
                _paragraphs.back().align = _aligns.back();
                _pendingBreak = false;
            }
        } else if (tag.name == "textformat") {
            if (tag.closing) {
                if (_leadings.size() > 1) _leadings.pop_back();
            } else {
                double leading = _leadings.back();
                if (const auto it = tag.attributes.find("leading"); it != tag.attributes.end()) {
                    try {
                        leading = std::stod(it->second);
                    } catch (const std::exception&) {
                    }
                }
                _leadings.push_back(leading);
                // Leading belongs to a whole paragraph: once this one has text, the new value
                // counts from the next paragraph on.
                if (!_paragraphHasContent) _paragraphs.back().leading = leading;
            }
        } else if (tag.name == "font" || tag.name == "b") {
            if (tag.closing) {
                // Font and b share one stack, so either closing tag undoes the latest opened of
                // the two; a surplus one is ignored.
                if (_styles.size() > 1) _styles.pop_back();
                return;
            }
            // Starting from the current style lets attributes that are absent or unusable keep
            // their inherited values.
            Style s = _styles.back();
            if (tag.name == "b") s.bold = true;
            if (const auto it = tag.attributes.find("size"); it != tag.attributes.end()) {
                try {
                    const double v = std::stod(it->second);
                    if (v > 0) s.size = v;
                } catch (const std::exception&) {
                }
            }
            if (const auto it = tag.attributes.find("face"); it != tag.attributes.end() && !it->second.empty())
                s.font = it->second;
            if (const auto it = tag.attributes.find("color"); it != tag.attributes.end()) parseColour(it->second, s.colour);
            _styles.push_back(s);
            // The style of an empty paragraph is that of its first tag.
            if (!_paragraphHasContent) setEmptyStyle();
        }
    }

    std::vector<TextParagraph> finish() {
        // A closing paragraph at the very end adds no empty line.
        return std::move(_paragraphs);
    }

private:
    // The empty run gives text() something to compare with, and gives a paragraph that stays empty
    // the height of its style.
    void startParagraph() {
        TextParagraph p;
        p.align = _aligns.back();
        p.leading = _leadings.back();
        const Style& s = _styles.back();
        p.runs.push_back({"", s.font, s.size, s.colour, s.bold});
        _paragraphs.push_back(std::move(p));
        _paragraphHasContent = false;
        _pendingBreak = false;
    }
    // Runs for every opening font or b before the first text, so the latest one decides the height
    // of a line left empty.
    void setEmptyStyle() {
        const Style& s = _styles.back();
        _paragraphs.back().runs.assign(1, {"", s.font, s.size, s.colour, s.bold});
    }

    TextFormat _base;
    std::vector<Style> _styles;
    std::vector<HAlign> _aligns;
    std::vector<double> _leadings;
    std::vector<TextParagraph> _paragraphs;
    bool _paragraphHasContent = false;
    // A closing p was seen and the paragraph after it has not been started yet.
    bool _pendingBreak = false;
};

} // namespace

std::vector<TextParagraph> HtmlText::parse(const std::string& html, const TextFormat& base) {
    Builder builder(base);
    std::string pending;
    auto flush = [&] {
        builder.text(pending);
        pending.clear();
    };
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t end = html.find('>', i);
            if (end == std::string::npos) {
                // A '<' that is never closed is text, and so is all that follows it, entities
                // included.
                pending += html.substr(i);
                break;
            }
            flush();
            builder.tag(parseTag(html.substr(i + 1, end - i - 1)));
            i = end + 1;
        } else if (c == '&') {
            // Decoded characters go straight to the text and are not scanned again, so "&lt;b&gt;"
            // shows as "<b>" and makes no tag.
            i = decodeEntity(html, i, pending);
        } else if (c == '\r' || c == '\n') {
            flush();
            builder.lineBreak();
            // A carriage return with its line feed counts as one break.
            i += (c == '\r' && i + 1 < html.size() && html[i + 1] == '\n') ? 2 : 1;
        } else {
            pending += c;
            ++i;
        }
    }
    flush();
    return builder.finish();
}

// Tags and entities stay as written. Empty text gives one empty paragraph, and "a\n\nb" gives
// three, the middle one empty.
std::vector<TextParagraph> HtmlText::plain(const std::string& text, const TextFormat& base) {
    std::vector<TextParagraph> paragraphs;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TextParagraph p;
        p.align = base.hAlign;
        p.leading = base.leading;
        p.runs.push_back({line, base.font, base.size, base.colour, base.bold});
        paragraphs.push_back(std::move(p));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return paragraphs;
}

} // namespace platform::text
