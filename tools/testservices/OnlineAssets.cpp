/*
 * Loads the game's settings, overrides the online entries in memory and saves them into a rebuilt
 * output directory whose other entries are symbolic links. The settings are parsed before anything
 * is deleted, so an unreadable file leaves the earlier output in place. The score service's port
 * is written as it stands at the call, so the output fits only that running service.
 */
#include "OnlineAssets.h"

#include "TestAuthority.h"
#include "TestScoreService.h"
#include "TestSocialProvider.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace fs = std::filesystem;

namespace testservices {

namespace {

constexpr const char* SETTINGS_FILE = "settings.xml";

// Changes the first element of that name or appends one, so settings not named here keep their
// values.
void setKey(pugi::xml_node root, const char* key, const std::string& value) {
    pugi::xml_node node = root.child(key);
    if (!node) node = root.append_child(key);
    node.text().set(value.c_str());
}

} // namespace

void writeOnlineAssets(const fs::path& assets, const fs::path& out, const std::string& appId,
                       const TestSocialProvider& provider, TestScoreService& scores, const TestAuthority& authority) {
    pugi::xml_document settings;
    if (!settings.load_file((assets / SETTINGS_FILE).c_str()))
        throw std::runtime_error((assets / SETTINGS_FILE).string() + " is not XML");
    pugi::xml_node root = settings.child("settings");
    scores.setPartnerKey(root.child("partnerKey").text().as_string());
    setKey(root, "facebookEnabled", "true");
    setKey(root, "facebookWebShareEnabled", "true");
    setKey(root, "facebookAppId", appId);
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
    // An absolute path holds whatever directory the reader runs in.
    setKey(root, "extraCaFile", fs::absolute(authority.caFile()).string());

    // Removes the old links without touching their targets. `out` must not be `assets` or a parent
    // of it, which would be deleted here.
    fs::remove_all(out);
    fs::create_directories(out);
    // Only top-level entries are visited; a subdirectory becomes one link. The settings file is
    // left out because saving through a link would overwrite the source.
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != SETTINGS_FILE)
            fs::create_symlink(fs::absolute(entry.path()), out / entry.path().filename());
    if (!settings.save_file((out / SETTINGS_FILE).c_str()))
        throw std::runtime_error("cannot write " + (out / SETTINGS_FILE).string());
}

} // namespace testservices
