// Runs the test social network and the test score service on 127.0.0.1 until stopped, and
// writes a folder of the game's files whose settings point at them, to play with:
//
//   velloran_testservices --assets build/release/assets --out build/online
//   VELLORAN_ASSETS_DIR=build/online/assets make play

#include "OnlineAssets.h"
#include "TestAuthority.h"
#include "TestScoreService.h"
#include "TestSocialProvider.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* APP_ID = "velloran-test-app";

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

    const fs::path gameFiles = out / "assets";
    try {
        testservices::writeOnlineAssets(assets, gameFiles, APP_ID, provider, scores, authority);
    } catch (const std::exception& e) {
        std::cerr << "velloran_testservices: " << e.what() << "\n";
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
