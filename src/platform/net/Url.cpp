/*
 * Encodes, splits and checks web addresses as plain text, without network access or shared state.
 * Encoding goes through encodeKeeping() and decoding through decodeComponent(), so withQuery() and
 * parseQuery() mirror each other. parse() either yields scheme, host, port and path or refuses the
 * address, and isSecureOrLoopback() builds its verdict on that result.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

namespace platform::net {

namespace {

constexpr const char* HEX = "0123456789ABCDEF";

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Returns -1 for a character that is no hexadecimal digit, which decodeComponent() takes as a
// malformed sequence. Small letters are accepted although the encoder writes capitals.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::string Url::encodeComponent(std::string_view text) { return encodeKeeping(text, {}); }

std::string Url::encodeKeeping(std::string_view text, std::string_view alsoKept) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Unsigned, because a negative char would give a negative index into HEX. The byte 0xC3
        // splits into 12 and 3 and becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) || alsoKept.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

std::string Url::decodeComponent(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must exist: in "%41" at index 0 the last one is at 2, below the size 3,
        // while a trailing "%4" is copied unchanged.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // With the loop's own step this passes all three characters. Skipping the line
                // below also keeps a decoded "%2B" a plus sign instead of a blank, and decoded
                // text is not decoded again: "%2541" gives "%41".
                i += 2;
                continue;
            }
        }
        out += (c == '+' && plusIsSpace) ? ' ' : c;
    }
    return out;
}

std::string Url::withQuery(const std::string& address, const Fields& fields) {
    std::string out = address;
    const auto fragment = out.find('#');
    std::string tail;
    if (fragment != std::string::npos) {
        tail = out.substr(fragment);
        out.erase(fragment);
    }
    char separator = out.find('?') == std::string::npos ? '?' : '&';
    // An address already ending in "?" or "&" needs no separator before the first field; 0 means
    // none.
    if (!out.empty() && (out.back() == '?' || out.back() == '&')) separator = 0;
    for (const auto& [name, value] : fields) {
        if (separator) out += separator;
        out += encodeComponent(name) + '=' + encodeComponent(value);
        separator = '&';
    }
    return out + tail;
}

Url::Fields Url::parseQuery(std::string_view query) {
    Fields fields;
    std::size_t start = 0;
    // An end at query.size() moves start one past it, which ends the loop. The text is split
    // before decoding, so "%26" and "%3D" inside a value do not divide it. "a=1&&b" gives a with
    // "1" and b with an empty value; the empty piece is skipped.
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(start, end - start);
        if (!pair.empty()) {
            const auto equals = pair.find('=');
            if (equals == std::string_view::npos)
                fields.emplace_back(decodeComponent(pair), "");
            else
                fields.emplace_back(decodeComponent(pair.substr(0, equals)), decodeComponent(pair.substr(equals + 1)));
        }
        start = end + 1;
    }
    return fields;
}

// Returns a copy, and tells a missing field (none) from one present with an empty value.
std::optional<std::string> Url::field(const Fields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return std::nullopt;
}

std::optional<Url::Parts> Url::parse(std::string_view address) {
    const auto schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    Parts parts;
    parts.scheme = lower(address.substr(0, schemeEnd));
    if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
    const std::string_view rest = address.substr(schemeEnd + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    parts.path = authorityEnd == std::string_view::npos ? "/" : std::string(rest.substr(authorityEnd));
    if (!parts.path.empty() && parts.path[0] != '/') parts.path = "/" + parts.path;
    // A user part ("name@host") can make an address look like another host's.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 host has colons of its own, so brackets mark where it ends: "[::1]:8080" gives host
    // "::1" and port "8080". Only a port may follow the bracket.
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else {
        const auto colon = authority.rfind(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
    }
    if (host.empty()) return std::nullopt;
    for (const char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '-' || c == '.' || c == ':' || c == '_')) return std::nullopt;
    }
    // Lower case matters to isLoopbackHost(), which compares exactly.
    parts.host = lower(host);
    if (port.empty()) {
        parts.port = parts.scheme == "https" ? 443 : 80;
    } else {
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        parts.port = std::stoi(std::string(port));
        if (parts.port < 1 || parts.port > 65535) return std::nullopt;
    }
    return parts;
}

bool Url::isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    // A dotted IPv4 address in 127.0.0.0/8; "127.example.com" is a name like any other.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    int digits = 0;
    for (const char c : host) {
        if (c == '.') {
            if (digits == 0) return false;
            ++dots;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 3) return false;
        } else {
            return false;
        }
    }
    return dots == 3 && digits > 0;
}

bool Url::isSecureOrLoopback(std::string_view address) {
    const auto parts = parse(address);
    if (!parts) return false;
    // parse() lets only http and https through, so the second test decides for http alone.
    return parts->scheme == "https" || isLoopbackHost(parts->host);
}

} // namespace platform::net
