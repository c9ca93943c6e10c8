/*
 * Drives the start-up loading requests through a real ControllerHub, with loading replaced by
 * fakes, and checks the answers that come back. A test dispatches a request, looks at what
 * FakeLoader or FakeAssetManager was asked for, then finishes the load by hand, so the state
 * between request and answer can be examined. HubRecorder keeps the answers in order and a
 * separate listener keeps the loading bar's values. The requests build on each other: base
 * settings, then locale and server, then the texture sets, and only then pictures or country sets.
 * Settings, Locale, AssetsLib and the BatchLoader instance are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include "controller/ControllerHub.h"
#include "controller/SetupController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/LoadingProgressEvent.h"
#include "lib/AssetsLib.h"
#include "lib/Settings.h"
#include "lib/SourceLib.h"
#include "model/Model.h"
#include "support/FakeFiles.h"
#include "support/HubRecorder.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"
#include "utils/Locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using controller::BatchLoader;
using controller::ControllerHub;
using controller::SetupController;
using events::ControllerEvent;
using events::CoreEvent;
using lib::AssetsLib;
using lib::Settings;
using testsupport::FakeAssetManager;
using testsupport::FakeLoader;

namespace fs = std::filesystem;

namespace {

// The recorder listens for these types only, so an answer missing from this list would never show
// up in seen. The two failure types are included so that a failure changes seen.back() and breaks
// a test that expects a completion.
const std::vector<std::string> ANSWERS = {
    ControllerEvent::LOAD_BASE_SETTINGS_COMPLETE,
    ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS_COMPLETE,
    ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS_COMPLETE,
    ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE,
    ControllerEvent::LOAD_SCORES_THUMBNAILS_COMPLETE,
    ControllerEvent::LOAD_SCORES_THUMBNAILS_FAIL,
    ControllerEvent::LOAD_MUSIC_COMPLETE,
    CoreEvent::LOAD_FAIL,
};

// Each test runs on its own copy of an installed app's folder, which it may spoil.
class SetupControllerTest : public ::testing::Test {
public:
    // The fakes go in before the hub is built and before any request is sent. The tests with a
    // table of cases call this again after TearDown, so it has to build everything a case needs
    // from scratch.
    void SetUp() override {
        _dir = testsupport::freshTestDir("velloran-setup");
        // Without the recursive option, fs::copy would take the files directly in the folder but
        // leave out subfolders such as textures.
        fs::copy(fs::path(VELLORAN_FIXTURES) / "app" / "installed", _dir, fs::copy_options::recursive);
        // The raw pointer is taken before the move because ownership passes to BatchLoader.
        // _loader is therefore only a view, valid until TearDown sets the instance to null or
        // SetUp installs another.
        auto loader = std::make_unique<FakeLoader>(_dir);
        _loader = loader.get();
        BatchLoader::setInstance(std::move(loader));
        // root() and disposedQueues() are static state of the fake, so values left by an earlier
        // test would carry over if they were not set here.
        FakeAssetManager::root() = _dir;
        FakeAssetManager::disposedQueues().clear();
        AssetsLib::setFactory([] { return std::make_unique<FakeAssetManager>(); });
        AssetsLib::init();
        Settings::restoreDefaults();
        utils::Locale::clear();
        _hub = std::make_unique<ControllerHub>(_model);
        _record = std::make_unique<testsupport::HubRecorder>(*_hub, ANSWERS);
        // The base class reference can be cast statically because PROGRESS is an event of
        // LoadingProgressEvent. The lambda captures this, so the listener has to be removed while
        // the fixture still exists; TearDown does that through _progressId.
        _progressId = _hub->addEventListener(events::LoadingProgressEvent::PROGRESS, [this](const events::Event& e) {
            _progress.push_back(static_cast<const events::LoadingProgressEvent&>(e).weightPercent());
        });
    }
    // Undoes SetUp from the outside in: first the listener and the recorder, which was built on
    // the hub, then the hub, then the process-wide fakes. The debugger flag and version text are
    // reset here as well because the development run test sets them, and a failing assertion there
    // must not leave them set for later tests.
    void TearDown() override {
        SetupController::setDebuggerRuntime(false);
        lib::SourceLib::setVersionText("");
        _hub->removeEventListener(_progressId);
        _record.reset();
        _hub.reset();
        AssetsLib::init();
        AssetsLib::setFactory(nullptr);
        BatchLoader::setInstance(nullptr);
        Settings::restoreDefaults();
        utils::Locale::clear();
        fs::remove_all(_dir);
    }

    void request(const char* type, std::any data = {}) { _hub->dispatchEvent(ControllerEvent(type, std::move(data))); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load. An existing file is replaced, not added to.
    void write(const std::string& file, const std::string& text) { std::ofstream(_dir / file) << text; }

    // The chain up to the texture sets, each step answered before the next is asked.
    void loadFiles() {
        // The second request needs the first one's result, since the language in settings.xml
        // decides which locale file is asked for. Nothing is asserted here, so the tests with
        // broken settings can use it too and look at the recorder afterwards.
        request(ControllerEvent::LOAD_BASE_SETTINGS);
        _loader->finishAll();
        request(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS);
        _loader->finishAll();
    }

    // Finishes whichever set is loading now. Permanent assets take two calls, one for the
    // permanent set and one for the splash set that follows it. The ASSERT leaves only this
    // helper, not the calling test, so the caller goes on to its own checks.
    void finishTextureSet() {
        FakeAssetManager* set = FakeAssetManager::loadingSet();
        ASSERT_NE(set, nullptr);
        set->finish();
    }

    model::Model _model;
    fs::path _dir;
    FakeLoader* _loader = nullptr;
    std::unique_ptr<ControllerHub> _hub;
    std::unique_ptr<testsupport::HubRecorder> _record;
    ControllerHub::ListenerId _progressId = 0;
    // Collects the values of all sets in the order they were sent, so a test compares either the
    // whole run or the size before and after a step.
    std::vector<double> _progress;
};

// Follows the first two steps one at a time. The five files of the second step are compared by
// index, so both their order and their ids are fixed: later code finds the texts under those ids.
TEST_F(SetupControllerTest, StartUpFilesLoadInOrderAndStayWhereTheViewsFindThem) {
    request(ControllerEvent::LOAD_BASE_SETTINGS);
    EXPECT_TRUE(_record->seen.empty()) << "the answer waits for the load";
    _loader->finishAll();
    EXPECT_EQ(_record->seen, std::vector<std::string>{"loading base settings complete"});
    EXPECT_EQ(Settings::PARTNER_KEY, "quarlin");
    // The loader is released once its answer has gone out, so nothing may look for the base
    // settings under this name afterwards.
    EXPECT_FALSE(_loader->hasLoader("basesettings"));

    request(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS);
    const auto& items = _loader->requested["localeandpartner"];
    ASSERT_EQ(items.size(), 5u);
    const std::pair<const char*, const char*> expected[] = {{"locale", "locale_en.xml"}, {"server", "server.xml"},
                                                            {"particle", "particle.pex"}, {"pop", "pop.pex"},
                                                            {"arrow01", "arrow01.txt"}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i].id, expected[i].first);
        EXPECT_EQ(items[i].address, expected[i].second);
    }
    // The pointer file has to be requested as text explicitly; its kind is checked apart from the
    // id and address pairs above.
    EXPECT_EQ(items[4].kind, BatchLoader::Kind::TEXT);
    _loader->finishAll();
    EXPECT_EQ(_record->seen.back(), "loading locale and partner settings complete");
    EXPECT_EQ(Settings::BASE_URL, "https://content.velloran.example/");
    EXPECT_TRUE(utils::Locale::hasMsg("Undo Last Move"));
    EXPECT_FALSE(_loader->getText("localeandpartner", "locale", false)) << "taken and removed";
    EXPECT_FALSE(_loader->getText("localeandpartner", "server", false));
    for (const char* kept : {"particle", "pop", "arrow01"})
        EXPECT_TRUE(_loader->getText("localeandpartner", kept, false)) << kept;
}

// Two sets load behind a single request. Each runs its own progress from 0 to 1, and the answer
// may come only after the second set is done.
TEST_F(SetupControllerTest, TheLoadingBarRunsToExactlyOneTwiceBeforeTheAnswer) {
    loadFiles();
    request(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS);
    ASSERT_NE(AssetsLib::getAssetManager(AssetsLib::PERMANENT), nullptr);
    // The cast holds because the factory given in SetUp makes nothing but FakeAssetManager
    // objects. The queue is read before the set finishes, with the partner's folder ahead of the
    // common one.
    const auto* permanent = static_cast<FakeAssetManager*>(AssetsLib::getAssetManager("PERMANENT"));
    EXPECT_EQ(permanent->queue, (std::vector<std::string>{"textures/partner_perm", "textures/perm"}));
    finishTextureSet();
    ASSERT_NE(AssetsLib::getAssetManager(AssetsLib::SPLASH), nullptr) << "the splash set follows the first 1";
    // The permanent set is complete here, yet the last answer is still that of the step before,
    // which shows that the answer is held back for the splash set.
    EXPECT_EQ(_record->seen.back(), "loading locale and partner settings complete");
    finishTextureSet();
    EXPECT_EQ(_record->seen.back(), "loading external permanent assets complete");
    // Five values for each set, in steps of a quarter. The 0 after the first 1 is the splash set
    // starting over, so a bar driven by these events fills twice.
    EXPECT_EQ(_progress, (std::vector<double>{0, 0.25, 0.5, 0.75, 1, 0, 0.25, 0.5, 0.75, 1}));
    EXPECT_TRUE(AssetsLib::getAssetManager()->hasTexture("quarlin_0"));
}

TEST_F(SetupControllerTest, AMissingTextureFolderIsLoggedAndTheSetStillCompletes) {
    // The folder goes from this test's own copy, before any set is requested. Only the splash set
    // loses a folder, so the first finishTextureSet runs as usual and the second one is the case
    // under test.
    fs::remove_all(_dir / "textures" / "partner_splash");
    testsupport::TraceCapture trace;
    loadFiles();
    request(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS);
    finishTextureSet();
    finishTextureSet();
    EXPECT_EQ(_record->seen.back(), "loading external permanent assets complete");
    EXPECT_TRUE(trace.contains("texture set splash has no textures/partner_splash"));
    EXPECT_EQ(_progress.back(), 1);
}

// Every start-up file that cannot be loaded or read stops start-up with a message that
// names it; no answer follows.
TEST_F(SetupControllerTest, ABrokenStartUpFileStopsStartUpWithLoadFail) {
    // The spoil functions reach _dir and write() through a reference to the fixture class. That is
    // why the fixture's members are public: a test body may not use protected members of its base
    // through such a reference.
    struct Case {
        const char* name;
        std::function<void(SetupControllerTest&)> spoil;
        const char* request; // the request that fails
        const char* named;   // what the message names
    } cases[] = {
        {"missing settings", [](SetupControllerTest& t) { fs::remove(t._dir / "settings.xml"); },
         ControllerEvent::LOAD_BASE_SETTINGS, "settings.xml"},
        {"malformed settings", [](SetupControllerTest& t) { t.write("settings.xml", "<settings><language>en"); },
         ControllerEvent::LOAD_BASE_SETTINGS, "settings.xml"},
        {"settings of another root", [](SetupControllerTest& t) { t.write("settings.xml", "<server/>"); },
         ControllerEvent::LOAD_BASE_SETTINGS, "settings.xml"},
        {"missing server", [](SetupControllerTest& t) { fs::remove(t._dir / "server.xml"); },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "server.xml"},
        {"server of another root", [](SetupControllerTest& t) { t.write("server.xml", "<settings/>"); },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "server.xml"},
        {"missing locale", [](SetupControllerTest& t) { fs::remove(t._dir / "locale_en.xml"); },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "locale_en.xml"},
        {"malformed locale", [](SetupControllerTest& t) { t.write("locale_en.xml", "<locale><messages>"); },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "locale_en.xml"},
        {"no language",
         [](SetupControllerTest& t) { t.write("settings.xml", "<settings><partnerKey>quarlin</partnerKey></settings>"); },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "locale_.xml"},
        // The partner key names the saved game: without it another slot would be read.
        {"no partner key",
         [](SetupControllerTest& t) { t.write("settings.xml", "<settings><language>en</language></settings>"); },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "settings.xml has no partnerKey"},
        {"an empty partner key",
         [](SetupControllerTest& t) {
             // The element is present but holds a single blank, which must count as no key at all.
             // Checking only that the element exists would let this case through.
             t.write("settings.xml", "<settings><language>en</language><partnerKey> </partnerKey></settings>");
         },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "partnerKey"},
        {"missing particles", [](SetupControllerTest& t) { fs::remove(t._dir / "particle.pex"); },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "particle.pex"},
        {"missing pointer file", [](SetupControllerTest& t) { fs::remove(t._dir / "arrow01.txt"); },
         ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, "arrow01.txt"},
    };
    // gtest has already called SetUp before the body and calls TearDown after it, so doing
    // TearDown and then SetUp in each round keeps the calls paired. The file is spoiled after
    // SetUp because the fresh copy would otherwise replace the damage.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.spoil(*this);
        request(ControllerEvent::LOAD_BASE_SETTINGS);
        _loader->finishAll();
        // Cases that break settings.xml as a file must fail at the first step. The others have to
        // pass it first, even those with a missing language or partner key, since these are
        // noticed only at the second step. The std::string on the left makes this a comparison of
        // text, not of pointers.
        if (std::string(c.request) != ControllerEvent::LOAD_BASE_SETTINGS) {
            ASSERT_EQ(_record->seen, std::vector<std::string>{"loading base settings complete"});
            request(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS);
            _loader->finishAll();
        }
        ASSERT_EQ(_record->seen.back(), "load fail");
        const std::string message = _record->messages.back();
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // for the prefix without searching the rest of the message.
        EXPECT_EQ(message.rfind("Download error (", 0), 0u) << message;
        EXPECT_EQ(message.substr(message.size() - 2), ").");
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        // Both names are checked whichever step failed, because a loader left behind by a failure
        // would still be there when the same step is asked for again.
        EXPECT_FALSE(_loader->hasLoader("basesettings") || _loader->hasLoader("localeandpartner"))
            << "a failed loader is released";
    }
}

// Both values become part of file paths, so a slash, a backslash, a blank or a leading pair of
// dots must be refused before a path is built from them. The message has to say which of the two
// values was at fault.
TEST_F(SetupControllerTest, ALanguageOrPartnerKeyThatIsNoPlainNameIsRefused) {
    struct Case {
        const char* language;
        const char* partner;
        const char* named;
    } cases[] = {
        {"../../../etc/passwd", "quarlin", "language"},
        {"en/x", "quarlin", "language"},
        {"e n", "quarlin", "language"},
        {"en", "../secrets", "partner key"},
        {"en", "quar\\lin", "partner key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language + std::string(" ") + c.partner);
        TearDown();
        SetUp();
        write("settings.xml", std::string("<settings><language>") + c.language + "</language><partnerKey>" +
                                  c.partner + "</partnerKey></settings>");
        // Both steps are requested even though one of them is refused. Only the last answer is
        // checked, so the test does not fix which step does the refusing, only that no loader for
        // the locale and server files remains.
        loadFiles();
        ASSERT_EQ(_record->seen.back(), "load fail");
        EXPECT_NE(_record->messages.back().find(c.named), std::string::npos) << _record->messages.back();
        EXPECT_FALSE(_loader->hasLoader("localeandpartner")) << "no file is asked for";
    }
    // The empty string passes as a plain name. A settings file without a language therefore gets
    // as far as asking for locale_.xml and fails there, as the case named "no language" above
    // expects.
    for (const char* fine : {"en", "pt-BR", "es_419", ""})
        EXPECT_TRUE(SetupController::isSafePathPart(fine)) << fine;
}

// The picture addresses come from the score service: only the web is asked, never a file, and
// a refused address costs that player the photo, nothing else.
TEST_F(SetupControllerTest, PictureAddressesFromOutsideAreOnlyFetchedFromTheWeb) {
    loadFiles();
    request(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS);
    finishTextureSet();
    finishTextureSet();
    lib::AssetManager* permanent = AssetsLib::getAssetManager();
    // Maps a web address to a local file for the fake to deliver. Only Ada's address is entered,
    // so of the two pictures asked for, one can arrive.
    _loader->web["https://pics/ada.png"] = _dir / "ada.png";
    // The key of each record is also the name of the texture its picture gets, which is why the
    // checks at the end look for "1" to "4" in the permanent set.
    _model.setPlayerScores(model::Model::PlayerScores{
        {"1", model::PlayerScore("1", "Ada", "https://pics/ada.png")},
        {"2", model::PlayerScore("2", "Eve", "settings.xml")},
        {"3", model::PlayerScore("3", "Mal", "file:///etc/passwd")},
        {"4", model::PlayerScore("4", "Tom", "http://pics/<script>alert(1)</script>.jpg")}});
    request(ControllerEvent::LOAD_SCORES_THUMBNAILS);
    const auto& asked = _loader->requested["scoresthumbnails"];
    // Records 2 and 3 are dropped before loading, one for having no web scheme and one for the
    // file scheme. Records 1 and 4 remain, since both begin with http or https; what follows in
    // the address does not matter for this choice.
    ASSERT_EQ(asked.size(), 2u) << "a file path and another scheme are not even asked for";
    for (const auto& item : asked) {
        EXPECT_TRUE(item.limits.webOnly);
        EXPECT_EQ(item.limits.maxBytes, SetupController::PICTURE_MAX_BYTES);
        EXPECT_EQ(item.limits.maxSide, SetupController::PICTURE_MAX_SIDE);
        EXPECT_DOUBLE_EQ(item.limits.timeoutSeconds, SetupController::PICTURE_TIME_LIMIT);
    }
    _loader->finishAll();
    // Three of four players end without a picture, and the answer is still the complete one, not
    // the fail one.
    EXPECT_EQ(_record->seen.back(), "load scores thumbnails complete");
    EXPECT_TRUE(permanent->hasTexture("1"));
    for (const char* placeholder : {"2", "3", "4"})
        EXPECT_FALSE(permanent->hasTexture(placeholder)) << placeholder;
}

// Country sets replace each other while the permanent and splash sets stay. The requests use
// several spellings of one name to show that upper and lower case do not tell countries apart.
TEST_F(SetupControllerTest, OneCountrySetAtATime) {
    loadFiles();
    request(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS);
    finishTextureSet();
    finishTextureSet();
    request(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, std::string("Greece"));
    // A second request while the set loads is answered when it is done, not at once.
    const std::size_t answersBefore = _record->seen.size();
    request(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, std::string("greece"));
    EXPECT_EQ(_record->seen.size(), answersBefore) << "a set still loading is not complete";
    auto* greece = static_cast<FakeAssetManager*>(AssetsLib::getAssetManager("greece"));
    ASSERT_NE(greece, nullptr);
    // 16 is two folders times four numbers times two files. In each folder, number n has its .xml
    // at place 2n and its .vpix at 2n + 1, so place 7 is greece_3.vpix and place 8 begins the
    // partner folder with greece_0.xml.
    ASSERT_EQ(greece->queue.size(), 16u);
    EXPECT_EQ(greece->queue[0], "textures/countries/greece_0.xml");
    EXPECT_EQ(greece->queue[1], "textures/countries/greece_0.vpix");
    EXPECT_EQ(greece->queue[7], "textures/countries/greece_3.vpix");
    EXPECT_EQ(greece->queue[8], "textures/partner_countries/greece_0.xml");
    const std::size_t progressBefore = _progress.size();
    greece->finish();
    EXPECT_EQ(_progress.size(), progressBefore) << "a country set reports no progress";
    // Both requests named the same set, which loads once, yet each gets its own answer with the
    // data it was sent with. The earlier one is therefore second from the end and the later one
    // last.
    ASSERT_EQ(_record->seen.size(), answersBefore + 2) << "each request answered once";
    ASSERT_EQ(_record->seen.back(), "loading external country assets complete");
    EXPECT_EQ(*std::any_cast<std::string>(&_record->data[_record->data.size() - 2]), "Greece")
        << "the request's data, unchanged";
    EXPECT_EQ(*std::any_cast<std::string>(&_record->data.back()), "greece");

    // Loaded already: answered inside the request's own dispatch, nothing loads.
    const std::size_t answers = _record->seen.size();
    request(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, std::string("GREECE"));
    EXPECT_EQ(_record->seen.size(), answers + 1);
    EXPECT_EQ(FakeAssetManager::loadingSet(), nullptr);

    // The literal is stored in the std::any as const char*, unlike the std::string used above.
    // Both kinds must be accepted, and the answer returns the kind it was given, hence the
    // different any_cast at the end.
    request(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, "Egypt");
    EXPECT_EQ(AssetsLib::getAssetManager("greece"), nullptr) << "released before the new one loads";
    EXPECT_NE(AssetsLib::getAssetManager("egypt"), nullptr);
    EXPECT_NE(AssetsLib::getAssetManager(AssetsLib::PERMANENT), nullptr);
    EXPECT_NE(AssetsLib::getAssetManager(AssetsLib::SPLASH), nullptr);
    finishTextureSet();
    EXPECT_STREQ(*std::any_cast<const char*>(&_record->data.back()), "Egypt");
}

// Three loads run after one another on the same permanent set: one with no records, one where a
// single picture out of three arrives, and one where a texture of the same name is already there.
TEST_F(SetupControllerTest, ProfilePictures) {
    loadFiles();
    request(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS);
    finishTextureSet();
    finishTextureSet();
    lib::AssetManager* permanent = AssetsLib::getAssetManager();
    _loader->web["http://pics/ada.png"] = _dir / "ada.png";
    _loader->web["http://pics/bob.jpg"] = _dir / "ada.png";

    // No records: answered at once.
    request(ControllerEvent::LOAD_SCORES_THUMBNAILS);
    EXPECT_EQ(_record->seen.back(), "load scores thumbnails complete");

    // A record without a picture address, or whose picture does not answer, keeps the
    // placeholder; the others' pictures come all the same, and the load completes.
    _model.setPlayerScores(model::Model::PlayerScores{{"1", model::PlayerScore("1", "Ada", "http://pics/ada.png")},
                                                      {"2", model::PlayerScore("2", "Bob", "")},
                                                      {"3", model::PlayerScore("3", "Cy", "http://pics/none.jpg")}});
    request(ControllerEvent::LOAD_SCORES_THUMBNAILS);
    // Bob's address is empty, so he is never asked for; Cy's is asked for but has no entry in web.
    // Both end without a texture, by different ways.
    EXPECT_EQ(_loader->requested["scoresthumbnails"].size(), 2u);
    _loader->finishAll();
    EXPECT_EQ(_record->seen.back(), "load scores thumbnails complete");
    EXPECT_FALSE(_loader->hasLoader("scoresthumbnails"));
    EXPECT_TRUE(permanent->hasTexture("1"));
    EXPECT_FALSE(permanent->hasTexture("2"));
    EXPECT_FALSE(permanent->hasTexture("3"));
    // Takes Ada's texture out again so that finding it after the last load proves that it was
    // fetched anew.
    static_cast<FakeAssetManager*>(permanent)->textures.erase("1");

    _model.setPlayerScores(model::Model::PlayerScores{{"1", model::PlayerScore("1", "Ada", "http://pics/ada.png")},
                                                      {"2", model::PlayerScore("2", "Bob", "http://pics/bob.jpg")}});
    static_cast<FakeAssetManager*>(permanent)->textures.insert("2"); // Bob's picture of earlier
    request(ControllerEvent::LOAD_SCORES_THUMBNAILS);
    _loader->finishAll();
    EXPECT_EQ(_record->seen.back(), "load scores thumbnails complete");
    EXPECT_TRUE(permanent->hasTexture("1"));
    EXPECT_FALSE(_loader->hasLoader("scoresthumbnails"));
}

// Calls loadMusic directly, since the track name comes as an argument and not in a request event.
// Failures are seen by the number of answers staying the same, because a missing track must raise
// neither an answer nor "load fail".
TEST_F(SetupControllerTest, MusicArrivesOrFailsQuietly) {
    testsupport::TraceCapture trace;
    auto& setup = _hub->setupController();
    setup.loadMusic("theme.mp3");
    EXPECT_EQ(_loader->requested["music"][0].address, "music/theme.mp3");
    _loader->finishAll();
    ASSERT_EQ(_record->seen.back(), "loading music complete");
    EXPECT_EQ(*std::any_cast<std::string>(&_record->data.back()), "mp3\n");
    EXPECT_FALSE(_loader->hasLoader("music"));

    // A missing track, even a refused one, never raises the button-less load failure.
    const std::size_t answers = _record->seen.size();
    setup.loadMusic("missing.mp3");
    _loader->finishAll();
    EXPECT_EQ(_record->seen.size(), answers);
    EXPECT_TRUE(trace.contains("music track missing.mp3 failed to load"));
    EXPECT_FALSE(_loader->hasLoader("music"));
    // A name that leaves the music folder, one with a subfolder, and an empty one. Each is
    // followed by finishAll so that an answer arriving late would be counted too.
    for (const char* bad : {"../settings.xml", "a/b.mp3", ""}) {
        setup.loadMusic(bad);
        _loader->finishAll();
        EXPECT_EQ(_record->seen.size(), answers) << bad;
    }

    // A second request while one loads: only the track last asked for arrives.
    setup.loadMusic("missing.mp3");
    // Replaces the request for the missing track before that one has finished. The count then
    // rises by exactly one, so the replaced request produces no answer of its own.
    setup.loadMusic("theme.mp3");
    _loader->finishAll();
    EXPECT_EQ(_record->seen.size(), answers + 1);
    EXPECT_EQ(_record->seen.back(), "loading music complete");

    // The sound player may ask for its next track while it handles the last one.
    ControllerHub::ListenerId id = 0;
    // id is captured by reference because it gets its value only after the lambda has been made.
    // The listener removes itself before asking again; otherwise every finished track would start
    // another one.
    id = _hub->addEventListener(ControllerEvent::LOAD_MUSIC_COMPLETE, [&](const events::Event&) {
        _hub->removeEventListener(id);
        setup.loadMusic("theme.mp3");
    });
    setup.loadMusic("theme.mp3");
    _loader->finishAll();
    // The new request uses the same loader name as the one just answered, so releasing the
    // finished loader must not take the new one with it.
    EXPECT_TRUE(_loader->hasLoader("music")) << "the request made inside the answer still loads";
    _loader->finishAll();
    // Counted from answers: one from the replaced request above, one from the track that triggered
    // the listener, and one from the track it asked for.
    EXPECT_EQ(_record->seen.size(), answers + 3);
}

// A development run (the runtime's debugger on a Windows desktop) reads the partner's locale
// and server files from its partner folder and every other file, music included, from the
// development folder; only the build settings stay beside the app.
TEST_F(SetupControllerTest, ADevelopmentRunReadsItsFilesFromTheDevelopmentFolder) {
    // Both conditions of a development run are set before the first request, as they decide the
    // addresses at the moment of asking.
    lib::SourceLib::setVersionText("WIN 32,0,0,100");
    SetupController::setDebuggerRuntime(true);
    // Set by hand because finishAll is never called in this test: only the requested addresses
    // matter, and no file is read. Nothing from the copied settings.xml can replace these values.
    Settings::PARTNER_KEY = "vinto";
    Settings::LANGUAGE = "en";
    request(ControllerEvent::LOAD_BASE_SETTINGS);
    EXPECT_EQ(_loader->requested["basesettings"][0].address, "settings.xml");
    request(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS);
    std::vector<std::string> addresses;
    for (const auto& item : _loader->requested["localeandpartner"])
        addresses.push_back(item.address);
    EXPECT_EQ(addresses, (std::vector<std::string>{"dev-assets/partners/vinto/locale_en.xml",
                                                   "dev-assets/partners/vinto/server.xml", "dev-assets/particle.pex",
                                                   "dev-assets/pop.pex", "dev-assets/arrow01.txt"}));
    _hub->setupController().loadMusic("theme.mp3");
    ASSERT_EQ(_loader->requested["music"].size(), 1u);
    EXPECT_EQ(_loader->requested["music"][0].address, "dev-assets/music/theme.mp3");
}

// Uses no fixture, so it has to restore Settings itself. With false as the third argument, the
// paths lead into the development folder, and the partner path then contains the partner key.
TEST(AssetsLibTest, PathsAndIcons) {
    EXPECT_EQ(AssetsLib::getTexturePath("perm"), "textures/perm");
    EXPECT_EQ(AssetsLib::getTexturePath("countries", std::string("china_2.xml")), "textures/countries/china_2.xml");
    EXPECT_EQ(AssetsLib::getPartnerTexturePath("partner_perm"), "textures/partner_perm");
    Settings::PARTNER_KEY = "vinto";
    EXPECT_EQ(AssetsLib::getPartnerTexturePath("partner_perm", std::nullopt, false),
              "dev-assets/partners/vinto/textures/partner_perm");
    EXPECT_EQ(AssetsLib::getTexturePath("perm", std::nullopt, false), "dev-assets/textures/perm");
    Settings::restoreDefaults();
    // The last three entries cover the fallback: an empty code, an unknown one and a lower-case
    // "rk" all give "weight", so codes are matched with their case.
    const std::pair<const char*, const char*> icons[] = {
        {"RK", "electricOrb"}, {"EG", "eyeglass"}, {"TN", "tornado"}, {"HS", "horseshoe"}, {"SL", "rulebook"},
        {"EC", "aid"},         {"RR", "spy"},      {"TR", "peek"},    {"TK", "snipper"},   {"PC", "precognition"},
        {"NU", "up"},          {"ND", "down"},     {"SJ", "joker"},   {"RC", "slots"},     {"", "weight"},
        {"XX", "weight"},      {"rk", "weight"}};
    for (const auto& [code, icon] : icons)
        EXPECT_EQ(AssetsLib::getEffectIcon(code), icon) << code;
}

} // namespace
