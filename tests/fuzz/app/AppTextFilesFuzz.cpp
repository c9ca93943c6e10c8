// The app's text files come from beside the app and may be damaged: the settings, server
// and locale readers must turn any input into values or a clear error, never a crash.
#include "lib/Settings.h"
#include "lib/content/LocaleLib.h"
#include "utils/Locale.h"
#include "utils/XmlUtil.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto settings = utils::XmlUtil::parse(text, "settings.xml", lib::Settings::SETTINGS_ROOT, error))
        lib::Settings::configureSettings(settings->document_element());
    if (auto server = utils::XmlUtil::parse(text, "server.xml", lib::Settings::SERVER_ROOT, error))
        lib::Settings::configureServer(server->document_element());
    if (auto locale = utils::XmlUtil::parse(text, "locale_xx.xml", nullptr, error)) {
        lib::content::LocaleLib::setupLocale(locale->document_element());
        for (const char* id : {"OK", "Cancel", "a"})
            (void)utils::Locale::getMsg(id, {"0", "1", "2"});
    }
    (void)lib::content::LocaleLib::decode(text);
    utils::Locale::clear();
    lib::Settings::restoreDefaults();
    return 0;
}
