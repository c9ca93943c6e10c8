#include "controller/SetupController.h"

#include "controller/BatchLoader.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/LoadingProgressEvent.h"
#include "lib/AssetsLib.h"
#include "lib/Settings.h"
#include "lib/SourceLib.h"
#include "lib/content/LocaleLib.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/loader/BatchLoader.h"
#include "platform/net/HttpClient.h"
#include "util/TraceUtil.h"
#include "utils/XmlUtil.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace controller {

using events::ControllerEvent;
using events::CoreEvent;
using lib::AssetsLib;
using lib::Settings;
using util::TraceUtil;

namespace {

constexpr int COUNTRY_ATLASES = 4;

bool debuggerRuntime = false;

// The folders of the start-up texture sets, before the partner's folder is known.
constexpr const char* PERMANENT_FOLDER = "perm";
constexpr const char* SPLASH_FOLDER = "splash";

std::string partnerFolder() { return std::string(AssetsLib::DEVELOPMENT_FOLDER) + "partners/" + Settings::PARTNER_KEY + "/"; }

} // namespace

SetupController::SetupController(model::Model& model, ControllerHub& cHub) : _model(model), _cHub(cHub) {
    const auto on = [this](const char* type, auto handler) {
        _listeners.push_back(_cHub.addEventListener(type, std::move(handler)));
    };
    on(ControllerEvent::LOAD_BASE_SETTINGS, [this](const events::Event&) { loadBaseSettings(); });
    on(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, [this](const events::Event&) { loadLocaleAndPartnerSettings(); });
    on(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS, [this](const events::Event&) { loadExternalPermanentAssets(); });
    on(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, [this](const events::Event& e) {
        loadExternalCountryAssets(static_cast<const ControllerEvent&>(e).data());
    });
    on(ControllerEvent::LOAD_SCORES_THUMBNAILS, [this](const events::Event&) { loadScoresThumbnails(); });
}

SetupController::~SetupController() {
    for (const auto id : _listeners)
        _cHub.removeEventListener(id);
}

bool SetupController::isInstalled() {
    return !(debuggerRuntime && lib::SourceLib::versionText().find("WIN") != std::string::npos);
}

void SetupController::setDebuggerRuntime(bool debugger) { debuggerRuntime = debugger; }

bool SetupController::isSafePathPart(const std::string& value) {
    for (const char c : value) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-')
            return false;
    }
    return true;
}

BatchLoader* SetupController::loader() {
    BatchLoader* installed = BatchLoader::instance();
    if (!installed)
        TraceUtil::tr("SetupController: no file loader is installed");
    return installed;
}

void SetupController::send(const char* type, std::any data) { _cHub.dispatchEvent(ControllerEvent(type, std::move(data))); }

void SetupController::loadFail(const std::string& reason) {
    TraceUtil::tr("load fail:", reason);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::LOAD_FAIL,
                                  "Download error (" + lib::content::MessageLib::escapeHTML(reason) + ")."));
}

// --- Build settings ------------------------------------------------------------------------

void SetupController::loadBaseSettings() {
    BatchLoader* files = loader();
    if (!files)
        return loadFail("no file loader for " + std::string(Settings::SETTINGS_FILE));
    files->start(BASE_SETTINGS_LOADER, {{SETTINGS_ITEM, Settings::SETTINGS_FILE, BatchLoader::Kind::XML}},
                 {[this] { baseSettingsLoaded(); },
                  [this, files](const std::string& error, bool) {
                      files->release(BASE_SETTINGS_LOADER);
                      loadFail(error);
                  }});
}

void SetupController::baseSettingsLoaded() {
    BatchLoader* files = loader();
    const auto text = files->getText(BASE_SETTINGS_LOADER, SETTINGS_ITEM, true);
    files->release(BASE_SETTINGS_LOADER);
    std::string error;
    const auto document = text ? utils::XmlUtil::parse(*text, Settings::SETTINGS_FILE, Settings::SETTINGS_ROOT, error)
                               : std::nullopt;
    if (!document)
        return loadFail(text ? error : std::string(Settings::SETTINGS_FILE) + " was not loaded");
    Settings::configureSettings(document->document_element());
    trustExtraAuthority();
    send(ControllerEvent::LOAD_BASE_SETTINGS_COMPLETE);
}

void SetupController::trustExtraAuthority() {
    // Certificates are verified all the same; this only adds one authority, such as a test's.
    std::filesystem::path file;
    if (!Settings::EXTRA_CA_FILE.empty()) {
        file = Settings::EXTRA_CA_FILE;
        if (file.is_relative()) file = platform::loader::BatchLoader::baseDirectory() / file;
        if (!std::filesystem::is_regular_file(file)) TraceUtil::tr("settings: the extraCaFile", file.string(), "is missing");
    }
    platform::net::HttpClient::setExtraCaFile(file);
}

// --- Locale, server, particle and pointer files ---------------------------------------------

void SetupController::loadLocaleAndPartnerSettings() {
    // Both values come from a file beside the app and become parts of file names: anything
    // but a plain name could reach outside the app's folder.
    if (!isSafePathPart(Settings::LANGUAGE))
        return loadFail("the language \"" + Settings::LANGUAGE + "\" in " + Settings::SETTINGS_FILE +
                        " may hold only letters, digits, _ and -");
    // The partner key names the saved game: without it the player's game would seem gone.
    if (Settings::PARTNER_KEY.empty())
        return loadFail(std::string(Settings::SETTINGS_FILE) +
                        " has no partnerKey, which names the saved game of this edition");
    if (!isSafePathPart(Settings::PARTNER_KEY))
        return loadFail("the partner key \"" + Settings::PARTNER_KEY + "\" in " + Settings::SETTINGS_FILE +
                        " may hold only letters, digits, _ and -");
    BatchLoader* files = loader();
    if (!files)
        return loadFail("no file loader for the locale and partner files");
    const std::string partnerFiles = isInstalled() ? "" : partnerFolder();
    const std::string otherFiles = isInstalled() ? "" : AssetsLib::DEVELOPMENT_FOLDER;
    using Kind = BatchLoader::Kind;
    files->start(LOCALE_AND_PARTNER_LOADER,
                 {{LOCALE_ITEM, partnerFiles + lib::content::LocaleLib::fileName(Settings::LANGUAGE), Kind::XML},
                  {SERVER_ITEM, partnerFiles + Settings::SERVER_FILE, Kind::XML},
                  {PARTICLE_ITEM, otherFiles + PARTICLE_FILE, Kind::XML},
                  {POP_ITEM, otherFiles + POP_FILE, Kind::XML},
                  {ARROW_ITEM, otherFiles + ARROW_FILE, Kind::TEXT}},
                 {[this] { localeAndPartnerLoaded(); },
                  [this, files](const std::string& error, bool) {
                      files->release(LOCALE_AND_PARTNER_LOADER);
                      loadFail(error);
                  }});
}

void SetupController::localeAndPartnerLoaded() {
    BatchLoader* files = loader();
    const std::string localeFile = lib::content::LocaleLib::fileName(Settings::LANGUAGE);
    const auto locale = files->getText(LOCALE_AND_PARTNER_LOADER, LOCALE_ITEM, true);
    const auto server = files->getText(LOCALE_AND_PARTNER_LOADER, SERVER_ITEM, true);
    std::string error;
    const auto localeDocument = locale ? utils::XmlUtil::parse(*locale, localeFile, nullptr, error) : std::nullopt;
    if (!localeDocument) {
        files->release(LOCALE_AND_PARTNER_LOADER);
        return loadFail(locale ? error : localeFile + " was not loaded");
    }
    const auto serverDocument =
        server ? utils::XmlUtil::parse(*server, Settings::SERVER_FILE, Settings::SERVER_ROOT, error) : std::nullopt;
    if (!serverDocument) {
        files->release(LOCALE_AND_PARTNER_LOADER);
        return loadFail(server ? error : std::string(Settings::SERVER_FILE) + " was not loaded");
    }
    // The particle files stay in the loader for the effects; a broken one would only fail
    // in the middle of play, so it stops start-up here instead.
    for (const auto& [item, file] : {std::pair{POP_ITEM, POP_FILE}, std::pair{PARTICLE_ITEM, PARTICLE_FILE}}) {
        const auto text = files->getText(LOCALE_AND_PARTNER_LOADER, item, false);
        if (!text || !utils::XmlUtil::parse(*text, file, nullptr, error)) {
            files->release(LOCALE_AND_PARTNER_LOADER);
            return loadFail(text ? error : std::string(file) + " was not loaded");
        }
    }
    lib::content::LocaleLib::setupLocale(localeDocument->document_element());
    Settings::configureServer(serverDocument->document_element());
    send(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS_COMPLETE);
}

// --- Texture sets ----------------------------------------------------------------------------

namespace {

// A start-up set's folders: the partner's, then the common one.
std::vector<std::string> startUpSetFolders(const std::string& folder) {
    return {AssetsLib::getPartnerTexturePath("partner_" + folder, std::nullopt, SetupController::isInstalled()),
            AssetsLib::getTexturePath(folder, std::nullopt, SetupController::isInstalled())};
}

} // namespace

void SetupController::prefetchStartUpSets() {
    if (!isInstalled())
        return;
    // The permanent set's pages wait for their first drawing (see loadStartUpSet): reading them
    // ahead would make them all.
    AssetsLib::prefetch(startUpSetFolders(SPLASH_FOLDER));
}

void SetupController::logSkippedFiles(const char* setName) {
    if (const lib::AssetManager* set = AssetsLib::getAssetManager(setName))
        for (const auto& path : set->skipped())
            TraceUtil::tr("texture set", setName, "has no", path);
}

void SetupController::loadExternalPermanentAssets() {
    const std::uint64_t request = ++_permanentRequest;
    AssetsLib::init();
    loadStartUpSet(AssetsLib::PERMANENT, PERMANENT_FOLDER, request, [this, request] { loadSplashSet(request); });
}

void SetupController::loadSplashSet(std::uint64_t request) {
    loadStartUpSet(AssetsLib::SPLASH, SPLASH_FOLDER, request, [this] {
        // Whatever was read ahead and not taken (the stage turned to another resolution) goes.
        AssetsLib::dropPrefetched();
        send(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS_COMPLETE);
    });
}

void SetupController::loadStartUpSet(const char* setName, const std::string& folder, std::uint64_t request,
                                     std::function<void()> whenLoaded) {
    lib::AssetManager& set = AssetsLib::setupAssetManager(setName);
    // The permanent set holds the art of every screen, of which each draws a few pages: a page
    // decoded only when first drawn keeps the others out of memory.
    set.setDeferPixels(std::string(setName) == AssetsLib::PERMANENT);
    for (const std::string& path : startUpSetFolders(folder))
        set.enqueue(path);
    auto done = std::make_shared<bool>(false);
    set.loadQueue([this, setName, request, done, whenLoaded = std::move(whenLoaded)](double ratio) {
        if (request != _permanentRequest || *done)
            return;
        _cHub.dispatchEvent(events::LoadingProgressEvent(ratio));
        if (ratio == 1) {
            *done = true;
            logSkippedFiles(setName);
            whenLoaded();
        }
    });
}

void SetupController::loadExternalCountryAssets(const std::any& data) {
    std::string requested;
    if (const auto* text = events::payloadAs<std::string>(data))
        requested = *text;
    else if (const auto* literal = events::payloadAs<const char*>(data); literal && *literal)
        requested = *literal;
    else {
        TraceUtil::tr("load external country assets: the request names no country");
        return;
    }
    const std::string name = AssetsLib::toLower(requested);
    if (name == _loadingCountry) {
        // The set is registered but still loading: this request is answered when it is done.
        _countryWaiters.push_back(data);
        return;
    }
    if (AssetsLib::getAssetManager(name)) {
        send(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE, data);
        return;
    }
    const std::uint64_t request = ++_countryRequest;
    _loadingCountry = name;
    _countryWaiters.assign(1, data);
    lib::AssetManager& set = AssetsLib::setupAssetManager(name);
    const auto queueAtlases = [&](const std::string& folder, bool partner) {
        for (int i = 0; i < COUNTRY_ATLASES; ++i) {
            const std::string base = name + "_" + std::to_string(i);
            for (const std::string& file : {base + ".xml", base + AssetsLib::TEXTURE_FILE_EXTENSION})
                set.enqueue(partner ? AssetsLib::getPartnerTexturePath(folder, file, isInstalled())
                                    : AssetsLib::getTexturePath(folder, file, isInstalled()));
        }
    };
    queueAtlases("countries", false);
    queueAtlases("partner_countries", true);
    auto done = std::make_shared<bool>(false);
    set.loadQueue([this, request, done, name](double ratio) {
        if (request != _countryRequest || *done || ratio != 1)
            return;
        *done = true;
        _loadingCountry.clear();
        logSkippedFiles(name.c_str());
        for (const auto& waiting : std::exchange(_countryWaiters, {}))
            send(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE, waiting);
    });
}

// --- Profile pictures ----------------------------------------------------------------------

void SetupController::loadScoresThumbnails() {
    // The addresses come from the score service. A player without a usable one keeps the
    // placeholder photo, and one picture that cannot be had spoils no other, so the load
    // always completes.
    std::vector<BatchLoader::Item> items;
    if (_model.playerScores()) {
        for (const auto& [userId, record] : *_model.playerScores()) {
            const std::string& address = record.pictureUrl();
            if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
                TraceUtil::tr("profile pictures: a player's picture address is", address.empty() ? "missing" : "refused",
                              "; the placeholder is shown");
                continue;
            }
            items.push_back({userId, address, BatchLoader::Kind::IMAGE,
                             {PICTURE_MAX_BYTES, PICTURE_TIME_LIMIT, PICTURE_MAX_SIDE, true}});
        }
    }
    if (items.empty()) {
        send(ControllerEvent::LOAD_SCORES_THUMBNAILS_COMPLETE);
        return;
    }
    BatchLoader* files = loader();
    if (!files) {
        send(ControllerEvent::LOAD_SCORES_THUMBNAILS_FAIL, std::string("Download error (no file loader)."));
        return;
    }
    files->start(SCORES_THUMBNAILS_LOADER, std::move(items),
                 {[this] { scoresThumbnailsLoaded(); },
                  [this, files](const std::string& error, bool) {
                      files->release(SCORES_THUMBNAILS_LOADER);
                      send(ControllerEvent::LOAD_SCORES_THUMBNAILS_FAIL,
                           "Download error (" + lib::content::MessageLib::escapeHTML(error) + ").");
                  },
                  [](const std::string&, const std::string& error) {
                      TraceUtil::tr("profile pictures: one was left out:", error);
                  }});
}

void SetupController::scoresThumbnailsLoaded() {
    BatchLoader* files = loader();
    lib::AssetManager* permanent = AssetsLib::getAssetManager(AssetsLib::PERMANENT);
    for (const auto& userId : files->itemIds(SCORES_THUMBNAILS_LOADER)) {
        const std::any picture = files->getContent(SCORES_THUMBNAILS_LOADER, userId, true);
        // A user's picture is taken once per run: a texture of that name stays.
        if (picture.has_value() && permanent && !permanent->hasTexture(userId))
            permanent->addTexture(userId, picture);
    }
    files->release(SCORES_THUMBNAILS_LOADER);
    send(ControllerEvent::LOAD_SCORES_THUMBNAILS_COMPLETE);
}

// --- Music ------------------------------------------------------------------------------------

void SetupController::loadMusic(const std::string& trackName) {
    // A track is a file name inside the music folder, never a path out of it.
    const bool plainName = !trackName.empty() && trackName.find('/') == std::string::npos &&
                           trackName.find('\\') == std::string::npos && trackName.find("..") == std::string::npos;
    if (!plainName) {
        TraceUtil::tr("loadMusic: refused the track name", trackName);
        return;
    }
    BatchLoader* files = loader();
    if (!files)
        return;
    // A newer request replaces one still loading, so only the track last asked for arrives.
    const std::string folder = std::string(isInstalled() ? "" : AssetsLib::DEVELOPMENT_FOLDER) + MUSIC_FOLDER;
    files->start(MUSIC_LOADER, {{TRACK_ITEM, folder + trackName, BatchLoader::Kind::SOUND}},
                 {[this, files] {
                      std::any sound = files->getContent(MUSIC_LOADER, TRACK_ITEM, true);
                      // Released before the answer: the sound player may ask for the next
                      // track while it handles this one, and that load must not be dropped.
                      files->release(MUSIC_LOADER);
                      send(ControllerEvent::LOAD_MUSIC_COMPLETE, std::move(sound));
                  },
                  [files, trackName](const std::string& error, bool securityError) {
                      // Raising the button-less load failure here would stop the game in the
                      // middle of play; without the track the game goes on silently.
                      files->release(MUSIC_LOADER);
                      TraceUtil::tr("music track", trackName, securityError ? "refused:" : "failed to load:", error);
                  }});
}

} // namespace controller
