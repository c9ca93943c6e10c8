#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// Web addresses: percent-encoding, query texts, and the parts the clients check before they
// trust an address from the settings or from a server.
class Url {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Parts {
        // Lower case: "http" or "https".
        std::string scheme;
        std::string host;
        int port = 0;
        // From the first "/" on, query included; "/" when the address has none.
        std::string path;
    };

    // Every byte but letters, digits and "-._~" becomes % and two capital hexadecimal digits.
    static std::string encodeComponent(std::string_view text);
    // The same, keeping also the characters of `alsoKept` as they are.
    static std::string encodeKeeping(std::string_view text, std::string_view alsoKept);
    // %XX sequences become their bytes and, when `plusIsSpace`, "+" a blank; a malformed
    // sequence is kept as it stands.
    static std::string decodeComponent(std::string_view text, bool plusIsSpace = true);
    // The address with the fields appended to its query, each name and value encoded.
    static std::string withQuery(const std::string& address, const Fields& fields);
    // The name=value pairs of a query text ("a=1&b=2", without "?"), decoded, in order.
    static Fields parseQuery(std::string_view query);
    // The first value of that name in the fields, or none.
    static std::optional<std::string> field(const Fields& fields, std::string_view name);

    // An http or https address with a host and no user part; none for anything else.
    static std::optional<Parts> parse(std::string_view address);
    // 127.0.0.1 (any 127.x.y.z), ::1 or localhost.
    static bool isLoopbackHost(std::string_view host);
    // An https address, or an http one on the loopback: what may carry a person's sign-in.
    static bool isSecureOrLoopback(std::string_view address);
};

} // namespace platform::net
