// Runs the test social network and the test score service on 127.0.0.1 until stopped, and
// writes a folder of the game's files whose settings point at them, to play with:
//
//   velloran_testservices --assets build/release/assets --out build/online
//   VELLORAN_ASSETS_DIR=build/online/assets make play

#include "TestAuthority.h"
#include "TestScoreService.h"
#include "TestSocialProvider.h"

#include <pugixml.hpp>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* APP_ID = "velloran-test-app";

void setKey(pugi::xml_node root, const char* key, const std::string& value) {
    pugi::xml_node node = root.child(key);
    if (!node) node = root.append_child(key);
    node.text().set(value.c_str());
}

int usage() {
    std::cerr << "usage: velloran_testservices --assets DIR --out DIR\n"
                 "  Serves a test social network and score service on 127.0.0.1 and writes DIR/assets,\n"
                 "  the game's files with settings that point at them. Stop it with Ctrl-C.\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    fs::path assets, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--assets") assets = argv[i + 1];
        else if (option == "--out") out = argv[i + 1];
        else return usage();
    }
    if (assets.empty() || out.empty() || !fs::is_regular_file(assets / "settings.xml")) return usage();
    assets = fs::absolute(assets);
    out = fs::absolute(out);

    // Signals are taken by sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    testservices::TestAuthority authority(out);
    testservices::TestSocialProvider provider(authority, APP_ID);
    testservices::TestScoreService scores(authority, [&provider](const std::string& userId, const std::string& token) {
        return provider.tokenBelongsTo(userId, token);
    });

    pugi::xml_document settings;
    if (!settings.load_file((assets / "settings.xml").c_str())) {
        std::cerr << "velloran_testservices: " << (assets / "settings.xml") << " is not XML\n";
        return 1;
    }
    pugi::xml_node root = settings.child("settings");
    scores.setPartnerKey(root.child("partnerKey").text().as_string());
    setKey(root, "facebookEnabled", "true");
    setKey(root, "facebookWebShareEnabled", "true");
    setKey(root, "facebookAppId", APP_ID);
    setKey(root, "socialAuthorizeURL", provider.authorizeUrl());
    setKey(root, "socialTokenURL", provider.tokenUrl());
    setKey(root, "socialProfileURL", provider.profileUrl());
    setKey(root, "socialInviteDialogURL", provider.inviteDialogUrl());
    setKey(root, "socialShareDialogURL", provider.shareDialogUrl());
    setKey(root, "facebookAppLinkURL", "https://velloran.example.test/app");
    setKey(root, "webSiteURL", "https://velloran.example.test");
    setKey(root, "supportEmail", "support@velloran.example.test");
    setKey(root, "scoreServiceHost", "127.0.0.1");
    setKey(root, "scoreServicePort", std::to_string(scores.port()));
    setKey(root, "extraCaFile", authority.caFile().string());

    const fs::path gameFiles = out / "assets";
    fs::remove_all(gameFiles);
    fs::create_directories(gameFiles);
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "settings.xml") fs::create_symlink(entry.path(), gameFiles / entry.path().filename());
    if (!settings.save_file((gameFiles / "settings.xml").c_str())) {
        std::cerr << "velloran_testservices: cannot write " << (gameFiles / "settings.xml") << "\n";
        return 1;
    }

    std::cout << "Test social network: " << provider.authorizeUrl() << "\n"
              << "Test score service:  https://127.0.0.1:" << scores.port() << "\n"
              << "Play with them:      VELLORAN_ASSETS_DIR=" << gameFiles.string() << " make play\n"
              << "Stop with Ctrl-C." << std::endl;
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
