/*
 * Stands in for a person at a browser: each address handed to the platform's opener is recorded
 * and visited on a thread of its own. A visit fetches the page, picks a link by the current choice
 * and requests it, which carries the answer back to whoever opened the page. The mutex guards the
 * address and thread lists, while the choice and the count are atomic because visits use them
 * without it.
 */
#include "ScriptedBrowser.h"

#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "platform/social/Browser.h"

namespace testservices {

namespace {

// The target of the link with this id on the page ("<a id="allow" href="...">").
std::string linkTarget(const std::string& page, const std::string& id) {
    // The id must come directly before the href, exactly as written here; a page with the
    // attributes in another order yields an empty target.
    const std::string marker = "id=\"" + id + "\" href=\"";
    const auto at = page.find(marker);
    if (at == std::string::npos) return {};
    const auto start = at + marker.size();
    std::string href = page.substr(start, page.find('"', start) - start);
    std::string out;
    // The page writes "&" as "&amp;" inside attributes.
    for (std::size_t i = 0; i < href.size(); ++i) {
        if (href.compare(i, 5, "&amp;") == 0) {
            out += '&';
            // With the loop's own step this passes the five characters of the entity, so "a&amp;b"
            // becomes "a&b".
            i += 4;
        } else {
            out += href[i];
        }
    }
    return out;
}

} // namespace

ScriptedBrowser::ScriptedBrowser(Choice choice) : _choice(choice) {
    platform::social::Browser::setOpener([this](const std::string& address) {
        std::lock_guard lock(_mutex);
        _opened.push_back(address);
        _visits.emplace_back([this, address] { visit(address); });
        return true;
    });
}

ScriptedBrowser::~ScriptedBrowser() {
    // The opener captures this object, so it is taken out before the threads are collected and
    // joined. The joins must finish before the members go, since visit reads _choice and counts in
    // _ended.
    platform::social::Browser::setOpener({});
    std::vector<std::thread> visits;
    {
        std::lock_guard lock(_mutex);
        visits.swap(_visits);
    }
    for (auto& t : visits) t.join();
}

std::vector<std::string> ScriptedBrowser::opened() const {
    std::lock_guard lock(_mutex);
    return _opened;
}

void ScriptedBrowser::visit(std::string address) {
    platform::net::HttpRequest request;
    request.url = address;
    const platform::net::HttpResponse page = platform::net::HttpClient::perform(request);
    // Read once, after the page has loaded, so a choice set during the load still counts and
    // cannot change between the tests below.
    const Choice choice = _choice;
    if (page.ok() && choice != Choice::IGNORE) {
        const std::string target = linkTarget(page.body, choice == Choice::ALLOW ? "allow" : "cancel");
        const auto parts = platform::net::Url::parse(address);
        if (!target.empty() && parts) {
            platform::net::HttpRequest follow;
            // The target is appended straight after the port, so the link has to be a path that
            // starts with "/".
            follow.url = parts->scheme + "://" + parts->host + ":" + std::to_string(parts->port) + target;
            platform::net::HttpClient::perform(follow);
        }
    }
    // Counted on every path through here, including a page that failed to load or was ignored.
    ++_ended;
}

} // namespace testservices
