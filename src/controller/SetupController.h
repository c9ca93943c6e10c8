#pragma once

#include "controller/ControllerHub.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace model {
class Model;
}

namespace controller {

class BatchLoader;

// Loads everything the app reads from files, on request: the build settings, the locale,
// server, particle and pointer files, the texture sets, music tracks and profile pictures.
// Requests arrive on the hub and are answered there; the sound player calls `loadMusic`.
class SetupController {
public:
    static constexpr const char* BASE_SETTINGS_LOADER = "basesettings";
    static constexpr const char* LOCALE_AND_PARTNER_LOADER = "localeandpartner";
    static constexpr const char* SCORES_THUMBNAILS_LOADER = "scoresthumbnails";
    static constexpr const char* MUSIC_LOADER = "music";

    static constexpr const char* SETTINGS_ITEM = "settings";
    static constexpr const char* LOCALE_ITEM = "locale";
    static constexpr const char* SERVER_ITEM = "server";
    static constexpr const char* PARTICLE_ITEM = "particle";
    static constexpr const char* POP_ITEM = "pop";
    static constexpr const char* ARROW_ITEM = "arrow01";
    static constexpr const char* TRACK_ITEM = "track";

    static constexpr const char* PARTICLE_FILE = "particle.pex";
    static constexpr const char* POP_FILE = "pop.pex";
    static constexpr const char* ARROW_FILE = "arrow01.txt";
    static constexpr const char* MUSIC_FOLDER = "music/";
    // Bounds on one profile picture, which a server names.
    static constexpr std::size_t PICTURE_MAX_BYTES = 1024 * 1024;
    static constexpr double PICTURE_TIME_LIMIT = 10;
    static constexpr int PICTURE_MAX_SIDE = 1024;

    SetupController(model::Model& model, ControllerHub& cHub);
    ~SetupController();
    SetupController(const SetupController&) = delete;
    SetupController& operator=(const SetupController&) = delete;

    // Loads "music/" + the track name; the sound arrives with "loading music complete". A
    // failure is logged and nothing else happens: play goes on without that track.
    void loadMusic(const std::string& trackName);

    // False only in a development run: the runtime's debugger on a Windows desktop.
    static bool isInstalled();
    static void setDebuggerRuntime(bool debugger);

    // Starts reading the splash set's pictures ahead (during the start-up's fixed wait), so that
    // loading it later has little left to do. Nothing in a development run,
    // whose folders depend on the partner's settings.
    static void prefetchStartUpSets();

    // Whether a settings value may become part of a file path: letters, digits, "_" and "-".
    static bool isSafePathPart(const std::string& value);

private:
    void loadBaseSettings();
    void loadLocaleAndPartnerSettings();
    void loadExternalPermanentAssets();
    void loadExternalCountryAssets(const std::any& data);
    void loadScoresThumbnails();

    void baseSettingsLoaded();
    // The extra certificate authority of the settings, if any, for every HTTPS request.
    static void trustExtraAuthority();
    void localeAndPartnerLoaded();
    void loadSplashSet(std::uint64_t request);
    // Loads a start-up texture set from its folder and the partner's, reporting progress to
    // the loading bar; `whenLoaded` runs once, when it is in and no newer request has begun.
    void loadStartUpSet(const char* setName, const std::string& folder, std::uint64_t request,
                        std::function<void()> whenLoaded);
    void scoresThumbnailsLoaded();

    // "load fail" with "Download error (" + reason + ").", the reason made safe for HTML.
    void loadFail(const std::string& reason);
    void send(const char* type, std::any data = {});
    BatchLoader* loader();
    static void logSkippedFiles(const char* setName);

    model::Model& _model;
    ControllerHub& _cHub;
    std::vector<ControllerHub::ListenerId> _listeners;
    // Progress of a texture set is acted on only for the request that set it up, so a
    // superseded set that still reports never answers for the new one.
    std::uint64_t _permanentRequest = 0;
    std::uint64_t _countryRequest = 0;
    // The country set whose load runs, and the data of every request waiting for it.
    std::string _loadingCountry;
    std::vector<std::any> _countryWaiters;
};

} // namespace controller
