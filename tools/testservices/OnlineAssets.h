#pragma once

#include <filesystem>
#include <string>

namespace testservices {

class TestAuthority;
class TestScoreService;
class TestSocialProvider;

// The game's files with the social features switched on and pointed at the test services:
// `out` is emptied, then receives every file of `assets` (linked, not copied) and a settings.xml whose social
// network, score service and trusted test authority are these. The score service is told the
// settings' partner key. Raises std::runtime_error when the settings cannot be read or written.
void writeOnlineAssets(const std::filesystem::path& assets, const std::filesystem::path& out,
                       const std::string& appId, const TestSocialProvider& provider, TestScoreService& scores,
                       const TestAuthority& authority);

} // namespace testservices
