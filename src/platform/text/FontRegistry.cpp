/*
 * Resolves the font names used by texts to font files through fontconfig and opens them with
 * SDL_ttf. Opening a font first resolves its face, and each step keeps its own map, so a name and
 * boldness is matched once however many sizes are opened. The single registry starts both
 * libraries when it is first asked for.
 */
#include "platform/text/FontRegistry.h"

#include "platform/runtime/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace platform::text {

namespace {

struct Mapping {
    const char* name;
    const char* family;
    bool italic;
    bool bold;
};

constexpr Mapping MAPPINGS[] = {
    {"Heuristica Regular", "Liberation Serif", false, false},
    {"Heuristica Italic", "Liberation Serif", true, false},
    {"Kepler Std", "DejaVu Serif", false, false},
    {"Kepler Std Semibold", "DejaVu Serif", false, true},
    {"HM Hybrid Bold", "DejaVu Sans", false, true},
};

} // namespace

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    return registry;
}

// A throw here leaves the static in instance() uninitialised, so the next call tries again.
FontRegistry::FontRegistry() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start fonts: ") + TTF_GetError());
    FcInit();
}

FontRegistry::~FontRegistry() {
    // Null entries are failed opens that font() remembered.
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
}

const FontRegistry::Face& FontRegistry::face(const std::string& fontName, bool bold) {
    const auto key = std::make_pair(fontName, bold);
    // Map nodes do not move on insertion, so a returned reference outlives later additions.
    if (const auto it = _faces.find(key); it != _faces.end()) return it->second;
    std::string family = fontName;
    bool italic = false;
    bool wantBold = bold;
    for (const Mapping& m : MAPPINGS) {
        if (fontName == m.name) {
            family = m.family;
            italic = m.italic;
            // Either side can ask for bold: "Kepler Std Semibold" is bold even when the caller
            // passes false.
            wantBold = bold || m.bold;
        }
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, wantBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: they apply the configured rules and fill in
    // what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    Face face;
    if (match) {
        FcChar8* file = nullptr;
        // The string belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            face.file = reinterpret_cast<const char*>(file);
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        face.synthesiseBold = wantBold && weight < FC_WEIGHT_DEMIBOLD;
        FcPatternDestroy(match);
    }
    // Thrown before the face is stored, so a failure is not remembered and a later call searches
    // again.
    if (face.file.empty()) throw std::runtime_error("No font is installed for \"" + fontName + "\"");
    return _faces.emplace(key, face).first->second;
}

TTF_Font* FontRegistry::font(const std::string& fontName, bool bold, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_pair(std::make_pair(fontName, bold), pixelSize);
    if (const auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const Face& f = face(fontName, bold);
    TTF_Font* opened = TTF_OpenFont(f.file.c_str(), pixelSize);
    if (!opened)
        runtime::Log::warn("Cannot open font " + f.file.string() + ": " + TTF_GetError());
    else if (f.synthesiseBold)
        TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    // A failed open is stored as null too, so it is warned about once and not retried.
    _fonts[key] = opened;
    return opened;
}

} // namespace platform::text
