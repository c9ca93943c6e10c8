#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utils {

class StringUtil {
public:
    // A text longer than `chars` becomes its first `chars` characters and "..."; any other
    // text comes back unchanged. Lengths count UTF-16 code units, as the leaderboards' names
    // were measured; a character that would be split in half is left out whole.
    static std::string stringCrop(std::string_view stringA, std::size_t chars);

    static std::size_t utf16Length(std::string_view text);

    // A whole web address percent-encoded: every byte of a character that is neither reserved
    // (";/?:@&=+$,") nor unreserved (letters, digits and "-_.!~*'()"), "#" excepted, becomes %
    // and two hexadecimal digits; a blank becomes %20, slashes and colons stay.
    static std::string encodeURI(std::string_view address);
};

} // namespace utils
