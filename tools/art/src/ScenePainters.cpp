// Country palettes, landmarks and artefacts, and the expedition backgrounds and scenery.
#include "Countries.h"
#include "Materials.h"
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace artgen {

void drawEffectPicture(cairo_t* cr, const std::string& base, double cx, double cy, double s, Rng& rng);

const Palette& paletteOf(const std::string& country) {
    static const std::map<std::string, Palette> palettes = {
        {"Greece", {hex(0x5DA9E9), hex(0xDDF1FF), hex(0x9DB7C9), hex(0x8FAE5D), hex(0x5E7F3A), hex(0xD9C9A0), hex(0x2F6FB5), hex(0xF4F1EA), hex(0x2E86C1)}},
        {"Egypt", {hex(0xF6A04D), hex(0xFFE8B0), hex(0xE8B878), hex(0xDDA15E), hex(0xC0803F), hex(0xE9C27D), hex(0x1F6E8C), hex(0xE7C98A), hex(0x3A8FB7)}},
        {"Arabia", {hex(0x5B3A7A), hex(0xF29E6D), hex(0xB5656B), hex(0xC9703F), hex(0x9C4A26), hex(0xD68A4A), hex(0x1B7F79), hex(0xF0DDBB), hex(0x3E8E9E)}},
        {"China", {hex(0x8FB9A8), hex(0xF1EFD8), hex(0xA7C4B5), hex(0x6F9B7F), hex(0x3F6B4F), hex(0x8C9A6A), hex(0xC0392B), hex(0xD9CBB0), hex(0x6A9FB5)}},
        {"Italy", {hex(0x7FB3E0), hex(0xFFE3B8), hex(0xB9C98E), hex(0x92AD5A), hex(0x5E7F2E), hex(0xB79A5A), hex(0xC0623A), hex(0xF1E3C8), hex(0x3E7CB1)}},
        {"New World", {hex(0x6FB7A8), hex(0xF4F1C8), hex(0x7FAE8A), hex(0x3F8A4F), hex(0x22602E), hex(0x6B8E3A), hex(0xE0A526), hex(0xC9B48A), hex(0x2F8F9D)}},
        {"Britannia", {hex(0x7E96AE), hex(0xDCE4EA), hex(0x8FA6A0), hex(0x6E9A58), hex(0x4A7A36), hex(0x5F8A3A), hex(0x1F4E8C), hex(0xBDB7A8), hex(0x4F6F8F)}},
        {"Atlantis", {hex(0x1E6F9F), hex(0x9FF3E8), hex(0x5FB3B3), hex(0x3F9A8A), hex(0x2F7A6A), hex(0xE8E0C8), hex(0xF2C14E), hex(0xF4F1EA), hex(0x1AA6B7)}},
        {"academia", {hex(0x4E342E), hex(0x8D6E63), hex(0x6D4C41), hex(0x5D4037), hex(0x3E2723), hex(0x2E7D32), hex(0xB71C1C), hex(0xD7CCC8), hex(0x1B5E20)}},
        {"Ambertoft", {hex(0x3A0F2E), hex(0x9C2A4F), hex(0x6A1B4D), hex(0x4A1238), hex(0x2E0A22), hex(0x7A1E2E), hex(0xF2C14E), hex(0xE8D7B0), hex(0x5A2A6A)}},
        {"Vinto", {hex(0x0F1E3A), hex(0x3A5F9C), hex(0x2A3F6A), hex(0x1E2E52), hex(0x101A33), hex(0x2A2A44), hex(0xE0B84E), hex(0xD8D8E8), hex(0x2A5A8A)}},
    };
    const auto it = palettes.find(country);
    return it != palettes.end() ? it->second : palettes.at("Greece");
}

namespace {

const std::map<std::string, std::string>& countryOfPrefix() {
    static const std::map<std::string, std::string> m = {
        {"greece", "Greece"}, {"egypt", "Egypt"}, {"arabia", "Arabia"}, {"china", "China"}, {"italy", "Italy"},
        {"newWorld", "New World"}, {"brittania", "Britannia"}, {"atlantis", "Atlantis"}, {"academia", "academia"},
        {"tut", "academia"}, {"Rulebook", "academia"}, {"Ambertoft", "Ambertoft"}, {"desert", "Egypt"}};
    return m;
}

std::string countryOfPiece(const std::string& name) {
    for (const auto& [prefix, country] : countryOfPrefix()) {
        if (name.rfind(prefix, 0) == 0) {
            return country;
        }
    }
    return "Greece";
}

void sky(cairo_t* cr, double x, double y, double w, double h, const Palette& p) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, p.skyTop, p.skyBottom);
}

void clouds(cairo_t* cr, double w, double h, Rng& rng, int count, double alpha) {
    for (int i = 0; i < count; ++i) {
        // A cloud is about 3.6 s wide; it stays whole inside the picture.
        const double s = rng.range(0.04, 0.09) * w;
        const double cx = rng.range(s * 1.8, w - s * 1.8), cy = std::max(rng.range(0.05, 0.4) * h, s * 0.7);
        for (int k = 0; k < 5; ++k) {
            cairo_new_path(cr);
            ellipsePath(cr, cx + (k - 2) * s * 0.55, cy - (k % 2) * s * 0.25, s * 0.6, s * 0.35);
            cairo_set_source_rgba(cr, 1, 1, 1, alpha);
            cairo_fill(cr);
        }
    }
}

void ridge(cairo_t* cr, double w, double y, double amp, double wave, std::uint64_t seed, double bottom, const Rgb& top,
           const Rgb& bot, double alpha = 1.0) {
    ridgePath(cr, 0, w, y, amp, wave, seed, bottom);
    fillVertical(cr, y - amp, bottom, top, bot, alpha);
}

// A Greek temple: steps, columns and a pediment, about w wide standing on baseY.
void temple(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone, int columns, bool ruined, Rng& rng) {
    const double h = w * 0.55;
    const Rgb shade = darker(stone, 0.25);
    for (int s = 0; s < 3; ++s) {
        cairo_rectangle(cr, cx - w / 2 + s * w * 0.02, baseY - (s + 1) * h * 0.05, w - s * w * 0.04, h * 0.05);
        setColour(cr, s % 2 ? stone : shade);
        cairo_fill(cr);
    }
    const double top = baseY - h * 0.15 - h * 0.62;
    const double colW = w * 0.8 / (columns * 1.6);
    for (int i = 0; i < columns; ++i) {
        const double x = cx - w * 0.42 + i * (w * 0.84 - colW) / (columns - 1);
        double ch = h * 0.62;
        if (ruined && rng.uniform() < 0.4) {
            ch *= rng.range(0.3, 0.8);
        }
        cairo_rectangle(cr, x, baseY - h * 0.15 - ch, colW, ch);
        cairo_pattern_t* pat = cairo_pattern_create_linear(x, 0, x + colW, 0);
        cairo_pattern_add_color_stop_rgb(pat, 0, lighter(stone, 0.2).r, lighter(stone, 0.2).g, lighter(stone, 0.2).b);
        cairo_pattern_add_color_stop_rgb(pat, 1, shade.r, shade.g, shade.b);
        fillWith(cr, pat);
    }
    if (!ruined) {
        cairo_rectangle(cr, cx - w * 0.46, top - h * 0.08, w * 0.92, h * 0.08);
        setColour(cr, stone);
        cairo_fill(cr);
        cairo_new_path(cr);
        polygon(cr, {{cx - w * 0.48, top - h * 0.08}, {cx + w * 0.48, top - h * 0.08}, {cx, top - h * 0.3}});
        fillVertical(cr, top - h * 0.3, top, lighter(stone, 0.15), shade);
    } else {
        cairo_new_path(cr);
        polygon(cr, {{cx - w * 0.46, top - h * 0.08}, {cx + w * 0.1, top - h * 0.08}, {cx + w * 0.05, top},
                     {cx - w * 0.46, top}});
        setColour(cr, stone);
        cairo_fill(cr);
    }
}

void pyramid(cairo_t* cr, double cx, double baseY, double w, const Rgb& sand) {
    const double h = w * 0.62;
    cairo_new_path(cr);
    polygon(cr, {{cx - w / 2, baseY}, {cx, baseY - h}, {cx + w * 0.12, baseY}});
    setColour(cr, lighter(sand, 0.15));
    cairo_fill(cr);
    cairo_new_path(cr);
    polygon(cr, {{cx + w * 0.12, baseY}, {cx, baseY - h}, {cx + w / 2, baseY}});
    setColour(cr, darker(sand, 0.25));
    cairo_fill(cr);
    for (int i = 1; i < 10; ++i) {
        const double y = baseY - h * i / 10.0;
        const double half = w / 2 * (1 - i / 10.0);
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y);
    }
    setColour(cr, darker(sand, 0.4), 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    polygon(cr, {{cx - w * 0.05, baseY - h * 0.92}, {cx, baseY - h}, {cx + w * 0.05, baseY - h * 0.92}});
    setColour(cr, GOLD);
    cairo_fill(cr);
}

void domeCity(cairo_t* cr, double x0, double x1, double baseY, double scale, const Palette& p, Rng& rng) {
    double x = x0;
    while (x < x1) {
        const double bw = rng.range(60, 160) * scale;
        const double bh = rng.range(80, 220) * scale;
        const Rgb wall = mix(p.stone, p.ground, rng.uniform() * 0.4);
        cairo_rectangle(cr, x, baseY - bh, bw, bh);
        fillVertical(cr, baseY - bh, baseY, lighter(wall, 0.1), darker(wall, 0.25));
        if (rng.uniform() < 0.6) {
            cairo_new_path(cr);
            cairo_arc(cr, x + bw / 2, baseY - bh, bw * 0.42, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillVertical(cr, baseY - bh - bw * 0.42, baseY - bh, lighter(p.accent, 0.3), darker(p.accent, 0.2));
        }
        if (rng.uniform() < 0.3) {
            const double mx = x + bw + 8 * scale;
            const double mh = bh * 1.7;
            cairo_rectangle(cr, mx, baseY - mh, 18 * scale, mh);
            setColour(cr, lighter(wall, 0.15));
            cairo_fill(cr);
            cairo_new_path(cr);
            polygon(cr, {{mx - 4 * scale, baseY - mh}, {mx + 9 * scale, baseY - mh - 40 * scale}, {mx + 22 * scale, baseY - mh}});
            setColour(cr, p.accent);
            cairo_fill(cr);
        }
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            roundedRect(cr, x + bw * (0.2 + k * 0.25), baseY - bh * 0.6, bw * 0.1, bh * 0.2, bw * 0.05);
            setColour(cr, hex(0x3A2414), 0.7);
            cairo_fill(cr);
        }
        x += bw + rng.range(5, 30) * scale;
    }
}

// A cypress's crown rises a little above the height it is drawn at.
constexpr double TREE_HEIGHT = 1.05;

void tree(cairo_t* cr, double x, double baseY, double h, const Rgb& leaf, bool cypress) {
    cairo_rectangle(cr, x - h * 0.03, baseY - h * 0.25, h * 0.06, h * 0.25);
    setColour(cr, hex(0x4E342E));
    cairo_fill(cr);
    cairo_new_path(cr);
    if (cypress) {
        ellipsePath(cr, x, baseY - h * 0.6, h * 0.12, h * 0.45);
    } else {
        ellipsePath(cr, x, baseY - h * 0.55, h * 0.3, h * 0.3);
    }
    fillVertical(cr, baseY - h, baseY - h * 0.2, lighter(leaf, 0.15), darker(leaf, 0.3));
}

void palm(cairo_t* cr, double x, double baseY, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x + h * 0.05, baseY - h * 0.5, x + h * 0.12, baseY - h * 0.8, x + h * 0.1, baseY - h);
    cairo_set_line_width(cr, h * 0.05);
    setColour(cr, hex(0x6D4C2A));
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = -M_PI + i * M_PI / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, x + h * 0.1, baseY - h);
        cairo_curve_to(cr, x + h * 0.1 + h * 0.25 * std::cos(a), baseY - h - h * 0.15,
                       x + h * 0.1 + h * 0.4 * std::cos(a), baseY - h + h * 0.05 * std::sin(a) + h * 0.1,
                       x + h * 0.1 + h * 0.45 * std::cos(a), baseY - h + h * 0.2);
        cairo_set_line_width(cr, h * 0.045);
        setColour(cr, hex(0x2E7D32));
        cairo_stroke(cr);
    }
}

void castle(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone, const Rgb& banner) {
    const double h = w * 0.5;
    cairo_rectangle(cr, cx - w * 0.4, baseY - h * 0.6, w * 0.8, h * 0.6);
    fillVertical(cr, baseY - h * 0.6, baseY, lighter(stone, 0.1), darker(stone, 0.3));
    for (int i = -2; i <= 2; ++i) {
        const double tx = cx + i * w * 0.2;
        const double th = h * (i == 0 ? 1.25 : 0.95);
        cairo_rectangle(cr, tx - w * 0.06, baseY - th, w * 0.12, th);
        fillVertical(cr, baseY - th, baseY, lighter(stone, 0.15), darker(stone, 0.3));
        cairo_new_path(cr);
        polygon(cr, {{tx - w * 0.08, baseY - th}, {tx, baseY - th - w * 0.12}, {tx + w * 0.08, baseY - th}});
        setColour(cr, darker(banner, 0.2));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, tx, baseY - th - w * 0.12);
        cairo_line_to(cr, tx, baseY - th - w * 0.2);
        cairo_set_line_width(cr, 2);
        setColour(cr, hex(0x333333));
        cairo_stroke(cr);
        cairo_new_path(cr);
        polygon(cr, {{tx, baseY - th - w * 0.2}, {tx + w * 0.06, baseY - th - w * 0.18}, {tx, baseY - th - w * 0.16}});
        setColour(cr, banner);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, baseY - h * 0.18, w * 0.06, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w * 0.06, baseY);
    cairo_line_to(cr, cx - w * 0.06, baseY);
    cairo_close_path(cr);
    setColour(cr, hex(0x2A1A10));
    cairo_fill(cr);
}

void pagodaGate(cairo_t* cr, double cx, double baseY, double w, const Palette& p) {
    const double h = w * 0.6;
    cairo_rectangle(cr, cx - w * 0.45, baseY - h * 0.45, w * 0.9, h * 0.45);
    fillVertical(cr, baseY - h * 0.45, baseY, hex(0xC0392B), hex(0x7B1F1A));
    cairo_new_path(cr);
    cairo_arc(cr, cx, baseY - h * 0.12, w * 0.1, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w * 0.1, baseY);
    cairo_line_to(cr, cx - w * 0.1, baseY);
    cairo_close_path(cr);
    setColour(cr, hex(0x2A1510));
    cairo_fill(cr);
    for (int tier = 0; tier < 2; ++tier) {
        const double ty = baseY - h * (0.45 + tier * 0.3);
        const double tw = w * (1.05 - tier * 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - tw / 2 - w * 0.05, ty - h * 0.02);
        cairo_curve_to(cr, cx - tw / 4, ty - h * 0.06, cx - tw / 4, ty - h * 0.16, cx, ty - h * 0.18);
        cairo_curve_to(cr, cx + tw / 4, ty - h * 0.16, cx + tw / 4, ty - h * 0.06, cx + tw / 2 + w * 0.05, ty - h * 0.02);
        cairo_close_path(cr);
        fillVertical(cr, ty - h * 0.18, ty, hex(0xF2C14E), hex(0xA0700F));
        if (tier == 0) {
            cairo_rectangle(cr, cx - tw * 0.32, ty - h * 0.3, tw * 0.64, h * 0.14);
            setColour(cr, hex(0xA93226));
            cairo_fill(cr);
        }
    }
    (void)p;
}

void steppedPyramid(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone) {
    const int steps = 7;
    const double h = w * 0.55;
    for (int i = 0; i < steps; ++i) {
        const double sw = w * (1 - i * 0.11);
        const double y = baseY - (i + 1) * h * 0.8 / steps;
        cairo_rectangle(cr, cx - sw / 2, y, sw, h * 0.8 / steps + 1);
        fillVertical(cr, y, y + h * 0.8 / steps, lighter(stone, 0.1), darker(stone, 0.3));
    }
    cairo_rectangle(cr, cx - w * 0.1, baseY - h * 0.8, w * 0.2, h * 0.8);
    setColour(cr, darker(stone, 0.15), 0.6);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - w * 0.13, baseY - h, w * 0.26, h * 0.2);
    fillVertical(cr, baseY - h, baseY - h * 0.8, lighter(stone, 0.2), darker(stone, 0.2));
    cairo_rectangle(cr, cx - w * 0.04, baseY - h * 0.95, w * 0.08, h * 0.15);
    setColour(cr, hex(0x2A1A10));
    cairo_fill(cr);
}

void standingStones(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone, Rng& rng) {
    for (int i = 0; i < 9; ++i) {
        const double x = cx - w * 0.45 + i * w * 0.11;
        const double sh = w * rng.range(0.2, 0.3);
        const double sw = w * 0.06;
        cairo_new_path(cr);
        roundedRect(cr, x, baseY - sh, sw, sh, sw * 0.2);
        fillVertical(cr, baseY - sh, baseY, lighter(stone, 0.15), darker(stone, 0.35));
        if (i % 2 == 1 && i < 8) {
            cairo_new_path(cr);
            roundedRect(cr, x - sw * 0.9, baseY - sh - sw * 0.45, sw * 2.8, sw * 0.5, sw * 0.15);
            fillVertical(cr, baseY - sh - sw * 0.5, baseY - sh, lighter(stone, 0.2), darker(stone, 0.25));
        }
    }
}

// Height of a volcano with its smoke, and of a castle to its flag tips, as shares of their width.
constexpr double VOLCANO_HEIGHT = 0.91;
constexpr double CASTLE_HEIGHT = 0.83;

void volcano(cairo_t* cr, double cx, double baseY, double w, const Rgb& rock, bool glowing) {
    const double h = w * 0.5;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, baseY);
    cairo_curve_to(cr, cx - w * 0.3, baseY - h * 0.4, cx - w * 0.12, baseY - h * 0.95, cx - w * 0.08, baseY - h);
    cairo_line_to(cr, cx + w * 0.08, baseY - h);
    cairo_curve_to(cr, cx + w * 0.12, baseY - h * 0.95, cx + w * 0.3, baseY - h * 0.4, cx + w / 2, baseY);
    cairo_close_path(cr);
    fillVertical(cr, baseY - h, baseY, lighter(rock, 0.1), darker(rock, 0.4));
    if (glowing) {
        glow(cr, cx, baseY - h, w * 0.18, hex(0xFF7043), 0.9);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w * 0.05, baseY - h);
        cairo_curve_to(cr, cx - w * 0.08, baseY - h * 0.7, cx + w * 0.02, baseY - h * 0.5, cx - w * 0.03, baseY - h * 0.3);
        cairo_set_line_width(cr, w * 0.02);
        setColour(cr, hex(0xFF5722), 0.9);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + i * w * 0.04, baseY - h - w * (0.08 + i * 0.06), w * (0.05 + i * 0.02), w * (0.04 + i * 0.012));
        cairo_set_source_rgba(cr, 0.5, 0.5, 0.52, 0.55 - i * 0.08);
        cairo_fill(cr);
    }
}

void leaningTower(cairo_t* cr, double cx, double baseY, double h, const Rgb& stone) {
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_rotate(cr, 0.07);
    const double w = h * 0.2;
    for (int i = 0; i < 8; ++i) {
        const double y = -h + i * h / 8;
        cairo_rectangle(cr, -w / 2 + (i == 0 ? w * 0.1 : 0), y, w - (i == 0 ? w * 0.2 : 0), h / 8);
        fillVertical(cr, y, y + h / 8, lighter(stone, 0.15), darker(stone, 0.15));
        for (int k = 0; k < 5; ++k) {
            cairo_new_path(cr);
            roundedRect(cr, -w / 2 + w * (0.08 + k * 0.18), y + h / 8 * 0.25, w * 0.08, h / 8 * 0.6, w * 0.04);
            setColour(cr, darker(stone, 0.45), 0.8);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, -w / 2, y + h / 8 - 3, w, 3);
        setColour(cr, darker(stone, 0.3));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void aqueduct(cairo_t* cr, double x0, double x1, double baseY, double h, const Rgb& stone) {
    cairo_rectangle(cr, x0, baseY - h, x1 - x0, h);
    fillVertical(cr, baseY - h, baseY, lighter(stone, 0.1), darker(stone, 0.3));
    const double archW = h * 0.5;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double x = x0 + archW * 0.2; x + archW < x1; x += archW * 1.25) {
        for (int tier = 0; tier < 2; ++tier) {
            const double top = baseY - h * (tier == 0 ? 0.62 : 0.95) + h * 0.1;
            const double bottom = tier == 0 ? baseY : baseY - h * 0.66;
            const double aw = archW * (tier == 0 ? 1.0 : 0.45);
            for (int k = 0; k < (tier == 0 ? 1 : 2); ++k) {
                const double ax = x + k * archW * 0.55;
                cairo_new_path(cr);
                cairo_arc(cr, ax + aw / 2, top + aw / 2, aw / 2, M_PI, 2 * M_PI);
                cairo_line_to(cr, ax + aw, bottom);
                cairo_line_to(cr, ax, bottom);
                cairo_close_path(cr);
                setColour(cr, hex(0x000000), 0.0);
                cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                cairo_fill(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            }
        }
    }
}

void jungle(cairo_t* cr, double w, double y, double h, const Palette& p, Rng& rng) {
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb c = mix(p.mid, p.near, layer / 2.0);
        for (double x = -40; x < w + 40; x += rng.range(40, 90)) {
            const double r = rng.range(50, 110) * (1 - layer * 0.15);
            cairo_new_path(cr);
            ellipsePath(cr, x, y + h * (0.25 + layer * 0.22), r, r * 0.7);
            fillVertical(cr, y, y + h, lighter(c, 0.15), darker(c, 0.3));
        }
    }
    cairo_rectangle(cr, 0, y + h * 0.7, w, h * 0.3);
    setColour(cr, darker(p.near, 0.3));
    cairo_fill(cr);
}

} // namespace

void drawLandmark(cairo_t* cr, const std::string& country, double cx, double baseY, double w, Rng& rng) {
    const Palette& p = paletteOf(country);
    if (country == "Greece") {
        temple(cr, cx, baseY, w, p.stone, 6, false, rng);
    } else if (country == "Egypt") {
        pyramid(cr, cx - w * 0.15, baseY, w * 0.75, p.ground);
        pyramid(cr, cx + w * 0.3, baseY, w * 0.45, darker(p.ground, 0.05));
    } else if (country == "Arabia") {
        domeCity(cr, cx - w / 2, cx + w / 2, baseY, w / 700, p, rng);
    } else if (country == "China") {
        pagodaGate(cr, cx, baseY, w, p);
    } else if (country == "Italy") {
        leaningTower(cr, cx, baseY, w * 0.68, p.stone);
    } else if (country == "New World") {
        steppedPyramid(cr, cx, baseY, w, p.stone);
    } else if (country == "Britannia") {
        standingStones(cr, cx, baseY, w, p.stone, rng);
    } else if (country == "Atlantis") {
        temple(cr, cx, baseY, w * 0.8, p.stone, 4, false, rng);
        cairo_new_path(cr);
        ellipsePath(cr, cx, baseY - w * 0.62, w * 0.16, w * 0.16);
        fillVertical(cr, baseY - w * 0.78, baseY - w * 0.46, lighter(p.accent, 0.4), darker(p.accent, 0.2));
    } else {
        // The partner editions' casino: a domed hall with lit windows.
        cairo_rectangle(cr, cx - w / 2, baseY - w * 0.35, w, w * 0.35);
        fillVertical(cr, baseY - w * 0.35, baseY, lighter(p.stone, 0.1), darker(p.stone, 0.4));
        cairo_new_path(cr);
        cairo_arc(cr, cx, baseY - w * 0.35, w * 0.25, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillVertical(cr, baseY - w * 0.6, baseY - w * 0.35, lighter(p.accent, 0.3), darker(p.accent, 0.3));
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            roundedRect(cr, cx - w * 0.44 + i * w * 0.15, baseY - w * 0.28, w * 0.07, w * 0.16, w * 0.03);
            setColour(cr, hex(0xFFE082));
            cairo_fill(cr);
        }
    }
}

void drawVignette(cairo_t* cr, const std::string& country, double x, double y, double w, double h, Rng& rng) {
    const Palette& p = paletteOf(country);
    sky(cr, x, y, w, h, p);
    glow(cr, x + w * 0.75, y + h * 0.3, h * 0.35, hex(0xFFF8E1), 0.7);
    ridgePath(cr, x, x + w, y + h * 0.62, h * 0.08, w * 0.4, hashText(country), y + h);
    setColour(cr, p.far);
    cairo_fill(cr);
    drawLandmark(cr, country, x + w * 0.5, y + h * 0.82, w * 0.55, rng);
    ridgePath(cr, x, x + w, y + h * 0.86, h * 0.04, w * 0.3, hashText(country) + 1, y + h);
    setColour(cr, p.near);
    cairo_fill(cr);
}

void drawArtefact(cairo_t* cr, const std::string& country, double cx, double cy, double s, bool outline) {
    cairo_save(cr);
    cairo_new_path(cr);
    const double r = s / 2;
    if (country == "Greece") { // laurel wreath: two arcs of leaves
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 7; ++i) {
                const double a = M_PI / 2 + side * (0.4 + i * 0.32);
                ellipsePath(cr, cx + r * 0.75 * std::cos(a), cy + r * 0.75 * std::sin(a), r * 0.16, r * 0.09);
            }
        }
    } else if (country == "Egypt") { // ankh
        ellipsePath(cr, cx, cy - r * 0.45, r * 0.3, r * 0.38);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy - r * 0.45, r * 0.16, 0, -2 * M_PI);
        cairo_rectangle(cr, cx - r * 0.12, cy - r * 0.1, r * 0.24, r * 1.05);
        cairo_rectangle(cr, cx - r * 0.6, cy - r * 0.08, r * 1.2, r * 0.22);
    } else if (country == "Arabia") { // oil lamp
        cairo_move_to(cr, cx - r * 0.8, cy + r * 0.2);
        cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.6, cx + r * 0.4, cy + r * 0.6, cx + r * 0.6, cy + r * 0.1);
        cairo_line_to(cr, cx + r * 0.95, cy - r * 0.1);
        cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.2, cx - r * 0.4, cy - r * 0.2, cx - r * 0.8, cy + r * 0.2);
        cairo_close_path(cr);
        ellipsePath(cr, cx, cy - r * 0.3, r * 0.2, r * 0.15);
    } else if (country == "China") { // jade disc with a dragon coil
        ellipsePath(cr, cx, cy, r * 0.9, r * 0.9);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.3, 0, -2 * M_PI);
    } else if (country == "Italy") { // eagle standard
        cairo_move_to(cr, cx, cy - r * 0.3);
        cairo_line_to(cr, cx - r * 0.95, cy - r * 0.7);
        cairo_line_to(cr, cx - r * 0.5, cy + r * 0.1);
        cairo_line_to(cr, cx, cy + r * 0.3);
        cairo_line_to(cr, cx + r * 0.5, cy + r * 0.1);
        cairo_line_to(cr, cx + r * 0.95, cy - r * 0.7);
        cairo_close_path(cr);
        cairo_rectangle(cr, cx - r * 0.08, cy + r * 0.2, r * 0.16, r * 0.75);
    } else if (country == "New World") { // sun disc
        starPath(cr, cx, cy, r * 0.95, r * 0.65, 12);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.35, 0, -2 * M_PI);
    } else if (country == "Britannia") { // sword
        polygon(cr, {{cx, cy - r * 0.98}, {cx + r * 0.12, cy - r * 0.75}, {cx + r * 0.12, cy + r * 0.3},
                     {cx - r * 0.12, cy + r * 0.3}, {cx - r * 0.12, cy - r * 0.75}});
        cairo_rectangle(cr, cx - r * 0.5, cy + r * 0.3, r, r * 0.14);
        cairo_rectangle(cr, cx - r * 0.08, cy + r * 0.44, r * 0.16, r * 0.4);
        ellipsePath(cr, cx, cy + r * 0.9, r * 0.13, r * 0.13);
    } else if (country == "Atlantis") { // trident
        cairo_rectangle(cr, cx - r * 0.07, cy - r * 0.3, r * 0.14, r * 1.25);
        for (int i = -1; i <= 1; ++i) {
            polygon(cr, {{cx + i * r * 0.45, cy - r * 0.98}, {cx + i * r * 0.45 + r * 0.12, cy - r * 0.7},
                         {cx + i * r * 0.45 + r * 0.06, cy - r * 0.7}, {cx + i * r * 0.45 + r * 0.06, cy - r * 0.2},
                         {cx + i * r * 0.45 - r * 0.06, cy - r * 0.2}, {cx + i * r * 0.45 - r * 0.06, cy - r * 0.7},
                         {cx + i * r * 0.45 - r * 0.12, cy - r * 0.7}});
        }
        cairo_rectangle(cr, cx - r * 0.51, cy - r * 0.3, r * 1.02, r * 0.12);
    } else { // casino chip
        ellipsePath(cr, cx, cy, r * 0.9, r * 0.9);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.55, 0, -2 * M_PI);
        ellipsePath(cr, cx, cy, r * 0.4, r * 0.4);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (outline) {
        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.9);
        cairo_set_line_width(cr, std::max(2.0, s * 0.03));
        cairo_stroke(cr);
    } else {
        const Rgb c = country == "China" ? hex(0x43A047) : GOLD;
        fillVertical(cr, cy - r, cy + r, lighter(c, 0.4), darker(c, 0.35), 1, true);
        setColour(cr, hex(0x3A2410));
        cairo_set_line_width(cr, std::max(1.5, s * 0.02));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace {



// A rocky outcrop whose flat top is at topY: strata lines and a shaded flank.
void rockOutcrop(cairo_t* cr, double w, double h, double topY, const Rgb& rock, Rng& rng) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.05, topY + (h - topY) * 0.4, w * 0.12, topY + 6, w * 0.2, topY);
    cairo_line_to(cr, w * 0.8, topY);
    cairo_curve_to(cr, w * 0.88, topY + 6, w * 0.95, topY + (h - topY) * 0.4, w, h);
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    fillVertical(cr, topY, h, lighter(rock, 0.15), darker(rock, 0.35));
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        const double y = topY + (h - topY) * (0.15 + i * 0.14);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        for (int k = 1; k <= 20; ++k) {
            cairo_line_to(cr, w * k / 20.0, y + rng.range(-4, 4));
        }
        setColour(cr, darker(rock, 0.45), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, w * 0.5, topY, w * 0.5, h - topY);
    setColour(cr, darker(rock, 0.5), 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(outline);
}

// A rounded hill with foliage along its crest; far hills are hazier.
void knoll(const PaintJob& job, const std::string& country, bool far) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf(country);
    Rng& rng = *job.rng;
    const Rgb body = far ? mix(p.far, p.skyBottom, 0.2) : p.mid;
    auto crest = [&](double t) { return h * (1.0 - 0.92 * std::pow(std::sin(M_PI * std::min(1.0, t * 1.05)), 0.8)) + h * 0.03; };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 80; ++i) {
        const double t = i / 80.0;
        cairo_line_to(cr, w * t, std::min(h, crest(t)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    fillVertical(cr, h * 0.05, h, lighter(body, 0.15), darker(body, 0.35));
    // Light from the upper right: a soft sheen on that flank.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    glow(cr, w * 0.65, h * 0.25, w * 0.45, lighter(body, 0.5), 0.35);
    // Texture strokes.
    for (int i = 0; i < static_cast<int>(w * h / 4000); ++i) {
        const double x = rng.uniform() * w, y = rng.uniform() * h;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(4, 14), y - rng.range(1, 4));
        setColour(cr, darker(body, 0.4), 0.18);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Foliage along the crest.
    const Rgb leaf = country == "Atlantis" ? hex(0x3E9E6E) : country == "Britannia" ? hex(0x4F8A3A) : hex(0x2F7A3A);
    for (double t = 0.1; !far && t < 0.9; t += rng.range(0.012, 0.022)) {
        const double x = w * t, y = crest(t);
        if (y > h * 0.9) {
            continue;
        }
        const double r = h * rng.range(0.04, 0.07);
        cairo_new_path(cr);
        ellipsePath(cr, x, y + r * 0.3, r * 1.2, r);
        fillVertical(cr, y - r, y + r, lighter(far ? mix(leaf, p.skyBottom, 0.3) : leaf, 0.2), darker(leaf, 0.25));
    }
    if (!far && country == "Atlantis") {
        // White terraces and a little colonnade on the slope.
        for (int i = 0; i < 4; ++i) {
            const double y = h * (0.35 + i * 0.14), x = w * (0.42 + i * 0.03);
            cairo_rectangle(cr, x, y, w * 0.22, h * 0.035);
            fillVertical(cr, y, y + h * 0.035, hex(0xFFFFFF), hex(0xCFC8B8));
        }
        temple(cr, w * 0.62, h * 0.33, w * 0.16, p.stone, 5, false, rng);
    } else if (!far && country == "New World") {
        for (int i = 0; i < 6; ++i) {
            const double x = w * rng.range(0.2, 0.8);
            const double base = crest(x / w) + h * 0.08;
            tree(cr, x, base, std::min(h * 0.28, base - h * 0.02), darker(leaf, 0.1), false);
        }
    } else if (country == "Britannia") {
        const double base = crest(0.72) + h * 0.04;
        tree(cr, w * 0.72, base, std::min(h * 0.42, base - h * 0.03), hex(0x2E5E2A), false);
    }
    cairo_path_destroy(outline);
}

void birds(cairo_t* cr, double w, double h, Rng& rng, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0.05, 0.95) * w, y = rng.range(0.08, 0.3) * h, s = rng.range(8, 16);
        cairo_new_path(cr);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s * 0.5, y - s * 0.5, x - s * 0.2, y - s * 0.3, x, y);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.3, x + s * 0.5, y - s * 0.5, x + s, y);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgba(cr, 0.15, 0.15, 0.2, 0.6);
        cairo_stroke(cr);
    }
}

// The base picture of a country: sky, far ranges and the ground that scenery stands on.
void baseLandscape(const PaintJob& job, const std::string& country) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf(country);
    Rng& rng = *job.rng;
    sky(cr, 0, 0, w, h, p);
    glow(cr, w * 0.72, h * 0.3, h * 0.3, hex(0xFFF8E1), 0.8);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.72, h * 0.3, h * 0.045, h * 0.045);
    cairo_set_source_rgba(cr, 1, 0.98, 0.9, 0.9);
    cairo_fill(cr);
    clouds(cr, w, h, rng, country == "Britannia" ? 10 : 6, country == "Britannia" ? 0.5 : 0.4);
    birds(cr, w, h, rng, 7);
    const std::uint64_t seed = hashText(country);
    if (country == "Greece" || country == "Atlantis") {
        cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
        fillVertical(cr, h * 0.55, h, lighter(p.water, 0.2), darker(p.water, 0.3));
        for (int i = 0; i < 60; ++i) {
            cairo_new_path(cr);
            const double y = h * rng.range(0.57, 0.95);
            const double x = rng.uniform() * w;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.range(20, 80), y);
            cairo_set_line_width(cr, 2);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
            cairo_stroke(cr);
        }
        ridge(cr, w, h * 0.53, h * 0.05, w * 0.3, seed, h * 0.6, p.far, darker(p.far, 0.1));
    } else {
        ridge(cr, w, h * 0.45, h * 0.08, w * 0.35, seed, h, lighter(p.far, 0.1), p.far);
        ridge(cr, w, h * 0.6, h * 0.05, w * 0.25, seed + 1, h, p.mid, darker(p.mid, 0.2));
        ridge(cr, w, h * 0.8, h * 0.03, w * 0.2, seed + 2, h, p.ground, darker(p.ground, 0.25));
    }
    if (country == "China") {
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, 0, h * (0.4 + i * 0.12), w, h * 0.06);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
            cairo_fill(cr);
        }
    }
    if (country == "Egypt" || country == "Arabia") {
        for (int i = 0; i < 3; ++i) {
            ridge(cr, w, h * (0.66 + i * 0.1), h * 0.04, w * 0.5, seed + 10 + static_cast<std::uint64_t>(i), h,
                  lighter(p.ground, 0.1 - i * 0.05), darker(p.ground, 0.2 + i * 0.05));
        }
    }
}

void studyRoom(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    woodPlanks(cr, 0, 0, w, h * 0.7, hex(0x5D4037), *job.rng, false, w / 14);
    // Bookshelves.
    for (int shelf = 0; shelf < 4; ++shelf) {
        const double y = h * (0.08 + shelf * 0.15);
        cairo_rectangle(cr, 0, y + h * 0.12, w, h * 0.02);
        setColour(cr, hex(0x3E2723));
        cairo_fill(cr);
        double x = 10;
        while (x < w) {
            const double bw = job.rng->range(18, 40);
            const double bh = h * job.rng->range(0.08, 0.115);
            cairo_rectangle(cr, x, y + h * 0.12 - bh, bw, bh);
            setColour(cr, mix(hex(0x7B1F1F), hex(0x1F3F7B), job.rng->uniform()));
            cairo_fill(cr);
            x += bw + 3;
        }
    }
    // The green baize table.
    cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
    fillVertical(cr, h * 0.62, h, hex(0x2E7D32), hex(0x123D16));
    cairo_rectangle(cr, 0, h * 0.6, w, h * 0.03);
    fillVertical(cr, h * 0.6, h * 0.63, hex(0x8D6E63), hex(0x4E342E));
    vignette(cr, 0, 0, w, h, 0.6);
}

void casinoHall(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const Palette& p = paletteOf("Ambertoft");
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, p.skyTop, p.skyBottom);
    for (int i = 0; i < 9; ++i) {
        const double x = w * (0.05 + i * 0.115);
        cairo_rectangle(cr, x, h * 0.15, w * 0.04, h * 0.55);
        fillVertical(cr, h * 0.15, h * 0.7, lighter(p.accent, 0.3), darker(p.accent, 0.4));
    }
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.25 + i * 0.25);
        glow(cr, x, h * 0.12, h * 0.1, hex(0xFFE082), 0.9);
        for (int k = 0; k < 8; ++k) {
            cairo_new_path(cr);
            ellipsePath(cr, x + (k - 3.5) * 12, h * 0.12 + (k % 2) * 12, 6, 10);
            setColour(cr, hex(0xFFF8E1));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
    fillVertical(cr, h * 0.7, h, hex(0x8E1B22), hex(0x3A0A0E));
    cairo_new_path(cr);
    polygon(cr, {{w * 0.4, h * 0.7}, {w * 0.6, h * 0.7}, {w * 0.75, h}, {w * 0.25, h}});
    setColour(cr, hex(0xB71C1C));
    cairo_fill(cr);
    vignette(cr, 0, 0, w, h, 0.6);
}



void hillPiece(const PaintJob& job, const Rgb& c, double top, double amp, double wave, bool trees, bool cypress) {
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    const std::uint64_t seed = hashText(job.picture->name);
    ridgePath(cr, 0, w, h * top, h * amp, w * wave, seed, h);
    fillVertical(cr, h * (top - amp), h, lighter(c, 0.1), darker(c, 0.3));
    if (trees) {
        for (double x = job.rng->range(20, 80); x < w; x += job.rng->range(60, 200)) {
            const double y = h * top + h * amp * noise1(seed, x / (w * wave), 3) + 6;
            // A tree on a high crest is cut to the room above it.
            const double size = h * job.rng->range(0.3, 0.5) * (cypress ? 1.3 : 0.8);
            tree(cr, x, y, std::min(size, (y - h * 0.02) / TREE_HEIGHT), darker(c, 0.25), cypress);
        }
    }
}

} // namespace

namespace {

void scene(const PaintJob& job) {
    const std::string& piece = job.param(0);
    const std::string country = countryOfPiece(piece);
    const Palette& p = paletteOf(country);
    cairo_t* cr = job.cr;
    const double w = job.w, h = job.h;
    Rng& rng = *job.rng;
    if (piece.size() > 3 && piece.compare(piece.size() - 3, 3, "-bg") == 0) {
        if (piece == "academia-bg") {
            studyRoom(job);
        } else if (piece == "Ambertoft-bg") {
            casinoHall(job);
        } else {
            baseLandscape(job, country);
        }
        return;
    }
    if (piece == "greece-bg-Acropolis") {
        rockOutcrop(cr, w, h, h * 0.6, hex(0xC8B48A), rng);
        temple(cr, w * 0.5, h * 0.62, w * 0.6, p.stone, 8, false, rng);
        for (int i = 0; i < 9; ++i) {
            tree(cr, w * rng.range(0.05, 0.95), h * rng.range(0.8, 0.98), h * rng.range(0.12, 0.2), hex(0x6B7F3A), false);
        }
    } else if (piece == "greece-bg-Hill" || piece == "italy-bg-FGhills") {
        hillPiece(job, p.near, 0.3, 0.12, 0.5, true, true);
    } else if (piece == "italy-bg-Midgrouundhills") {
        hillPiece(job, p.mid, 0.35, 0.18, 0.35, true, true);
    } else if (piece == "greece-bg-Ampitheatre") {
        for (int i = 0; i < 6; ++i) {
            const double y = h * (0.15 + i * 0.14);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y + h * 0.1);
            cairo_curve_to(cr, w * 0.3, y, w * 0.7, y, w, y + h * 0.1);
            cairo_line_to(cr, w, h);
            cairo_line_to(cr, 0, h);
            cairo_close_path(cr);
            fillVertical(cr, y, h, lighter(p.stone, 0.05 - i * 0.03), darker(p.stone, 0.15 + i * 0.04));
        }
    } else if (piece == "greece-bg-new Delphi") {
        rockOutcrop(cr, w, h, h * 0.55, hex(0xA89A80), rng);
        temple(cr, w * 0.5, h * 0.56, w * 0.7, p.stone, 6, false, rng);
    } else if (piece == "greece-bg-ruins") {
        for (int i = 0; i < 3; ++i) {
            temple(cr, w * (0.18 + i * 0.34), h * 0.95, w * 0.3, darker(p.stone, 0.08 + 0.05 * i), 5, true, rng);
        }
        // Fallen column drums and grass in front.
        for (int i = 0; i < 7; ++i) {
            const double r = h * rng.range(0.03, 0.05);
            const double x = rng.range(r * 2, w - r * 2);
            cairo_new_path(cr);
            roundedRect(cr, x - r * 2, h * 0.95 - r * 1.6, r * 4, r * 1.6, r * 0.4);
            fillVertical(cr, h * 0.95 - r * 1.6, h * 0.95, lighter(p.stone, 0.05), darker(p.stone, 0.35));
        }
        ridgePath(cr, 0, w, h * 0.96, h * 0.02, w * 0.05, 17, h);
        setColour(cr, hex(0x7F9A45));
        cairo_fill(cr);
    } else if (piece == "greece-bg-Olympus") {
        cairo_new_path(cr);
        polygon(cr, {{0, h}, {w * 0.35, h * 0.25}, {w * 0.5, h * 0.08}, {w * 0.62, h * 0.22}, {w, h}});
        fillVertical(cr, 0, h, hex(0x9FA8B8), hex(0x5E6878));
        cairo_new_path(cr);
        polygon(cr, {{w * 0.38, h * 0.3}, {w * 0.5, h * 0.08}, {w * 0.6, h * 0.25}, {w * 0.55, h * 0.3}, {w * 0.5, h * 0.26},
                     {w * 0.45, h * 0.32}});
        setColour(cr, hex(0xF5F7FA));
        cairo_fill(cr);
        clouds(cr, w, h * 0.8, rng, 3, 0.6);
        temple(cr, w * 0.5, h * 0.1, w * 0.12, p.stone, 4, false, rng);
    } else if (piece.rfind("egypt-bg_ruin_", 0) == 0) {
        const int k = piece.back() - '0';
        const Rgb stone = p.stone;
        for (int i = 0; i < 2 + k; ++i) {
            const double x = w * (0.12 + i * 0.76 / (1 + k));
            const double ch = h * rng.range(0.45, 0.85);
            cairo_rectangle(cr, x, h - ch, w * 0.08, ch);
            fillVertical(cr, h - ch, h, lighter(stone, 0.1), darker(stone, 0.35));
            for (int band = 1; band < 4; ++band) {
                cairo_rectangle(cr, x, h - ch + band * ch / 4, w * 0.08, 4);
                setColour(cr, darker(stone, 0.4), 0.6);
                cairo_fill(cr);
            }
        }
        if (k == 2 || k == 4) {
            cairo_rectangle(cr, w * 0.08, h * 0.2, w * 0.84, h * 0.08);
            fillVertical(cr, h * 0.2, h * 0.28, lighter(stone, 0.15), darker(stone, 0.3));
        }
        if (k == 3) {
            cairo_new_path(cr);
            polygon(cr, {{w * 0.8, h}, {w * 0.83, h * 0.05}, {w * 0.86, h}});
            fillVertical(cr, 0, h, lighter(stone, 0.2), darker(stone, 0.3));
        }
        ridgePath(cr, 0, w, h * 0.9, h * 0.04, w * 0.4, 3, h);
        setColour(cr, p.ground);
        cairo_fill(cr);
    } else if (piece == "egypt-bg_pyramid_1") {
        pyramid(cr, w * 0.35, h * 0.98, w * 0.62, p.ground);
        pyramid(cr, w * 0.72, h * 0.98, w * 0.5, darker(p.ground, 0.05));
    } else if (piece == "egypt-bg_pyramid_2") {
        pyramid(cr, w * 0.5, h * 0.98, w * 0.95, p.ground);
    } else if (piece == "egypt-bg_sphinx") {
        const Rgb c = darker(p.ground, 0.1);
        cairo_new_path(cr);
        roundedRect(cr, w * 0.1, h * 0.55, w * 0.75, h * 0.4, h * 0.1);
        fillVertical(cr, h * 0.5, h, lighter(c, 0.1), darker(c, 0.3));
        cairo_new_path(cr);
        roundedRect(cr, w * 0.68, h * 0.2, w * 0.2, h * 0.45, h * 0.06);
        fillVertical(cr, h * 0.2, h * 0.65, lighter(c, 0.15), darker(c, 0.25));
        cairo_new_path(cr);
        polygon(cr, {{w * 0.64, h * 0.25}, {w * 0.92, h * 0.25}, {w * 0.95, h * 0.6}, {w * 0.61, h * 0.6}});
        setColour(cr, hex(0x2E5E8C), 0.7);
        cairo_fill(cr);
        cairo_new_path(cr);
        roundedRect(cr, w * 0.71, h * 0.28, w * 0.14, h * 0.3, h * 0.05);
        setColour(cr, lighter(c, 0.1));
        cairo_fill(cr);
        cairo_rectangle(cr, w * 0.78, h * 0.82, w * 0.2, h * 0.12);
        setColour(cr, c);
        cairo_fill(cr);
    } else if (piece == "egypt-top") {
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? w * 0.02 : w * 0.98;
            for (int k = 0; k < 6; ++k) {
                const double a = (i == 0 ? 0.1 : M_PI - 0.1) + (i == 0 ? 1 : -1) * k * 0.18;
                cairo_new_path(cr);
                cairo_move_to(cr, x, -10);
                cairo_curve_to(cr, x + std::cos(a) * w * 0.1, h * 0.2, x + std::cos(a) * w * 0.2, h * (0.3 + k * 0.08),
                               x + std::cos(a) * w * 0.25, h * (0.5 + k * 0.08));
                cairo_set_line_width(cr, h * 0.07);
                setColour(cr, mix(hex(0x1B5E20), hex(0x388E3C), k / 6.0));
                cairo_stroke(cr);
            }
        }
    } else if (piece == "arabia-bg-Atmosphere") {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(pat, 0, 0.35, 0.1, 0.3, 0.35);
        cairo_pattern_add_color_stop_rgba(pat, 0.4, 0.9, 0.5, 0.3, 0.0);
        cairo_pattern_add_color_stop_rgba(pat, 1, 0.9, 0.5, 0.3, 0.0);
        fillWith(cr, pat);
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? w * 0.06 : w * 0.94;
            cairo_new_path(cr);
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, h * 0.12);
            cairo_set_line_width(cr, 3);
            setColour(cr, hex(0x3A2414));
            cairo_stroke(cr);
            glow(cr, x, h * 0.16, h * 0.06, hex(0xFFC107), 0.8);
            cairo_new_path(cr);
            roundedRect(cr, x - 22, h * 0.12, 44, h * 0.07, 12);
            fillVertical(cr, h * 0.12, h * 0.19, hex(0xFFD54F), hex(0xC77800));
        }
    } else if (piece == "arabia-bg-city") {
        domeCity(cr, 0, w, h * 0.98, 1.3, p, rng);
    } else if (piece == "arabia-bg-River" ) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h * 0.45);
        cairo_curve_to(cr, w * 0.3, h * 0.25, w * 0.6, h * 0.7, w, h * 0.4);
        cairo_line_to(cr, w, h * 0.75);
        cairo_curve_to(cr, w * 0.6, h * 0.95, w * 0.3, h * 0.5, 0, h * 0.75);
        cairo_close_path(cr);
        fillVertical(cr, h * 0.25, h, lighter(p.water, 0.2), darker(p.water, 0.3));
        for (double x = 40; x < w; x += rng.range(120, 300)) {
            palm(cr, x, h * rng.range(0.85, 1.0), h * rng.range(0.4, 0.6));
        }
    } else if (piece == "arabia-bg-Caravan") {
        for (int i = 0; i < 5; ++i) {
            const double x = w * (0.1 + i * 0.18), y = h * 0.85, s = h * 0.5;
            cairo_new_path(cr);
            ellipsePath(cr, x, y - s * 0.55, s * 0.35, s * 0.2);
            ellipsePath(cr, x + s * 0.05, y - s * 0.72, s * 0.14, s * 0.12);
            cairo_move_to(cr, x + s * 0.3, y - s * 0.6);
            cairo_line_to(cr, x + s * 0.5, y - s * 0.95);
            cairo_line_to(cr, x + s * 0.62, y - s * 0.9);
            cairo_line_to(cr, x + s * 0.42, y - s * 0.52);
            for (double lx : {-0.25, -0.12, 0.12, 0.25}) {
                cairo_rectangle(cr, x + s * lx, y - s * 0.45, s * 0.05, s * 0.45);
            }
            setColour(cr, hex(0x4A2A16));
            cairo_fill(cr);
        }
    } else if (piece == "china-bg-Mountains2") {
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 3; ++k) {
                const double x = side == 0 ? w * (0.02 + k * 0.07) : w * (0.98 - k * 0.07);
                const double top = h * (0.2 + k * 0.12);
                cairo_new_path(cr);
                cairo_move_to(cr, x - w * 0.09, h);
                cairo_curve_to(cr, x - w * 0.07, h * 0.6, x - w * 0.05, top, x, top);
                cairo_curve_to(cr, x + w * 0.05, top, x + w * 0.07, h * 0.6, x + w * 0.09, h);
                cairo_close_path(cr);
                fillVertical(cr, top, h, darker(p.near, 0.2 - k * 0.05), darker(p.near, 0.6));
            }
        }
        tree(cr, w * 0.08, h * 0.98, h * 0.35, hex(0x1B4D2E), false);
    } else if (piece == "china-bg-Gate") {
        cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
        fillVertical(cr, h * 0.7, h, hex(0xA93226), hex(0x5B1510));
        for (double x = 0; x < w; x += 60) {
            cairo_rectangle(cr, x, h * 0.66, 40, h * 0.05);
            setColour(cr, hex(0xF2C14E));
            cairo_fill(cr);
        }
        pagodaGate(cr, w * 0.5, h * 0.98, w * 0.55, p);
    } else if (piece == "china-bg-Mountains") {
        for (int k = 0; k < 3; ++k) {
            ridgePath(cr, 0, w, h * (0.3 + k * 0.2), h * 0.15, w * 0.2, 40 + static_cast<std::uint64_t>(k), h);
            fillVertical(cr, h * (0.15 + k * 0.2), h, mix(p.far, p.near, k / 2.0), darker(p.near, 0.4));
        }
        // The wall snaking along the middle ridge.
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            const double x = w * i / 60.0;
            const double y = h * 0.5 + h * 0.15 * noise1(41, x / (w * 0.2), 3) + 10;
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 22);
        setColour(cr, hex(0x9E8C6E));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 10);
        setColour(cr, hex(0xC9B894));
        cairo_stroke(cr);
    } else if (piece == "italy-bg-PisaTower") {
        leaningTower(cr, w * 0.45, h * 0.99, h * 0.95, p.stone);
    } else if (piece == "italy-bg-Volcano") {
        volcano(cr, w * 0.5, h * 0.99, std::min(w * 0.95, h * 0.97 / VOLCANO_HEIGHT), hex(0x6D5A4E), false);
    } else if (piece == "italy-bg-Aquaduct") {
        aqueduct(cr, 0, w, h * 0.99, h * 0.8, hex(0xC9A97A));
    } else if (piece == "newWorld-bg-MachuPichu") {
        cairo_new_path(cr);
        polygon(cr, {{0, h}, {w * 0.3, h * 0.4}, {w * 0.62, h * 0.05}, {w * 0.75, h * 0.3}, {w, h}});
        fillVertical(cr, 0, h, hex(0x5E8C4F), hex(0x2E4A26));
        for (int i = 0; i < 8; ++i) {
            const double y = h * (0.45 + i * 0.065);
            cairo_rectangle(cr, w * (0.2 + i * 0.02), y, w * (0.5 - i * 0.01), h * 0.025);
            setColour(cr, hex(0xB9A47E), 0.8);
            cairo_fill(cr);
        }
    } else if (piece == "newWorld-bg-Hill2" || piece == "newWorld-bg-Hill" || piece == "atlantis-bg-Hill2" ||
               piece == "atlantis-bg-Hill" || piece == "brittania-bg-Hill") {
        knoll(job, country, piece.find("Hill2") != std::string::npos);
    } else if (piece == "newWorld-bg-Jungle") {
        jungle(cr, w, 0, h, p, rng);
    } else if (piece == "newWorld-bg-nazca") {
        cairo_rectangle(cr, 0, h * 0.2, w, h * 0.8);
        fillVertical(cr, h * 0.2, h, hex(0xC9A06A), hex(0x9A7040));
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2, h * 0.6);
        cairo_curve_to(cr, w * 0.4, h * 0.3, w * 0.6, h * 0.35, w * 0.8, h * 0.3);
        cairo_move_to(cr, w * 0.45, h * 0.45);
        cairo_line_to(cr, w * 0.3, h * 0.85);
        cairo_move_to(cr, w * 0.5, h * 0.42);
        cairo_line_to(cr, w * 0.7, h * 0.85);
        cairo_set_line_width(cr, 6);
        setColour(cr, hex(0xF3E2BE));
        cairo_stroke(cr);
    } else if (piece == "newWorld-bg-AztecPyramid") {
        steppedPyramid(cr, w * 0.5, h * 0.99, w * 0.9, p.stone);
    } else if (piece == "brittania-bg-Stonehenge") {
        standingStones(cr, w * 0.5, h * 0.97, w * 0.95, p.stone, rng);
    } else if (piece == "brittania-bg-Hill3") {
        hillPiece(job, p.near, 0.35, 0.12, 0.4, true, false);
    } else if (piece == "brittania-bg-Hill2") {
        hillPiece(job, p.mid, 0.4, 0.15, 0.5, false, false);
    } else if (piece == "brittania-bg-BackgroundHills") {
        hillPiece(job, p.far, 0.3, 0.2, 0.3, false, false);
        cairo_new_path(cr);
        ellipsePath(cr, w * 0.6, h * 0.8, w * 0.25, h * 0.08);
        setColour(cr, p.water, 0.9);
        cairo_fill(cr);
    } else if (piece == "brittania-bg-Glastonbury") {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.7, h * 0.3, w, h);
        cairo_close_path(cr);
        fillVertical(cr, h * 0.3, h, p.mid, darker(p.mid, 0.35));
        cairo_rectangle(cr, w * 0.45, h * 0.12, w * 0.1, h * 0.3);
        fillVertical(cr, h * 0.12, h * 0.42, lighter(p.stone, 0.1), darker(p.stone, 0.3));
        cairo_new_path(cr);
        polygon(cr, {{w * 0.44, h * 0.12}, {w * 0.5, h * 0.05}, {w * 0.56, h * 0.12}});
        setColour(cr, darker(p.stone, 0.3));
        cairo_fill(cr);
    } else if (piece == "brittania-bg-Camelot") {
        cairo_new_path(cr);
        polygon(cr, {{0, h}, {w * 0.2, h * 0.5}, {w * 0.5, h * 0.4}, {w * 0.8, h * 0.55}, {w, h}});
        fillVertical(cr, h * 0.4, h, hex(0x7D7F76), hex(0x4A4C44));
        castle(cr, w * 0.5, h * 0.48, h * 0.46 / CASTLE_HEIGHT, p.stone, p.accent);
    } else if (piece == "atlantis-bg-PillarsOfHercules") {
        for (int i = 0; i < 2; ++i) {
            const double x = w * (0.2 + i * 0.5);
            cairo_rectangle(cr, x, h * 0.1, w * 0.13, h * 0.8);
            fillVertical(cr, h * 0.1, h, lighter(p.stone, 0.1), darker(p.stone, 0.35));
            cairo_rectangle(cr, x - w * 0.03, h * 0.06, w * 0.19, h * 0.05);
            setColour(cr, p.stone);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 0, h * 0.88, w, h * 0.12);
        fillVertical(cr, h * 0.88, h, lighter(p.water, 0.2), darker(p.water, 0.3), 0.9);
    } else if (piece == "atlantis-bg-Volcano") {
        volcano(cr, w * 0.5, h * 0.99, std::min(w * 0.9, h * 0.97 / VOLCANO_HEIGHT), hex(0x3E3A48), true);
    } else if (piece == "atlantis-bg-Zeus") {
        cairo_rectangle(cr, w * 0.25, h * 0.85, w * 0.5, h * 0.15);
        setColour(cr, p.stone);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipsePath(cr, w * 0.5, h * 0.18, w * 0.12, w * 0.13);
        cairo_move_to(cr, w * 0.32, h * 0.85);
        cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.35, h * 0.3, w * 0.5, h * 0.28);
        cairo_curve_to(cr, w * 0.65, h * 0.3, w * 0.7, h * 0.5, w * 0.68, h * 0.85);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, lighter(p.stone, 0.1), darker(p.stone, 0.35));
        cairo_rectangle(cr, w * 0.74, h * 0.1, w * 0.03, h * 0.75);
        setColour(cr, GOLD);
        cairo_fill(cr);
        drawArtefact(cr, "Atlantis", w * 0.755, h * 0.12, w * 0.22, false);
    } else if (piece == "atlantis-bg-Forum") {
        temple(cr, w * 0.5, h * 0.98, w * 0.8, p.stone, 10, false, rng);
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, w * (0.15 + i * 0.7), h * 0.6, w * 0.1, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillVertical(cr, h * 0.45, h * 0.6, lighter(p.accent, 0.3), darker(p.accent, 0.3));
            cairo_rectangle(cr, w * (0.05 + i * 0.7), h * 0.6, w * 0.2, h * 0.38);
            fillVertical(cr, h * 0.6, h, lighter(p.stone, 0.05), darker(p.stone, 0.3));
        }
    } else if (piece == "tut-cards") {
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w * 0.5, h * 0.95);
            cairo_rotate(cr, (i - 2) * 0.22);
            cairo_new_path(cr);
            roundedRect(cr, -w * 0.12, -h * 0.85, w * 0.24, h * 0.6, 12);
            setColour(cr, hex(0xFFFEF8));
            cairo_fill_preserve(cr);
            setColour(cr, hex(0x5D4037));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_new_path(cr);
            suitPath(cr, "shdc"[i % 4], 0, -h * 0.55, w * 0.1);
            setColour(cr, (i % 4 == 1 || i % 4 == 3) ? CARD_RED : CARD_BLACK);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else if (piece == "Rulebook-halo") {
        glow(cr, w / 2, h / 2, w * 0.5, hex(0xFFE082), 0.9);
        drawEffectPicture(cr, "rulebook", w / 2, h / 2, h * 0.8, rng);
    } else {
        baseLandscape(job, "Egypt");
    }
}

} // namespace

void registerScenePainters(PainterMap& map) { map["scene"] = scene; }

} // namespace artgen
