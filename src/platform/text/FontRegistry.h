#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace platform::text {

// The fonts of the game, by the names its texts use, mapped to free faces found through
// fontconfig:
//   "Heuristica Regular"  -> Liberation Serif
//   "Heuristica Italic"   -> Liberation Serif Italic
//   "Kepler Std"          -> DejaVu Serif
//   "Kepler Std Semibold" -> DejaVu Serif Bold
//   "HM Hybrid Bold"      -> DejaVu Sans Bold
// Any other name is asked of fontconfig as a family, which always offers some face.
// Opened fonts are kept for the life of the process. Main thread only.
class FontRegistry {
public:
    struct Face {
        std::filesystem::path file;
        // The face found is not bold though bold was asked for: embolden it when drawing.
        bool synthesiseBold = false;
    };

    static FontRegistry& instance();

    // The face for a font name; raises std::runtime_error when no font is installed at all.
    const Face& face(const std::string& fontName, bool bold);
    // An open font at a pixel size (at least 1), or none when it cannot be opened.
    TTF_Font* font(const std::string& fontName, bool bold, int pixelSize);

private:
    FontRegistry();
    ~FontRegistry();

    std::map<std::pair<std::string, bool>, Face> _faces;
    std::map<std::pair<std::pair<std::string, bool>, int>, TTF_Font*> _fonts;
};

} // namespace platform::text
