/*
 * Converts colours to and from hex text through four bytes; ToHex always writes eight uppercase
 * digits after '#', a form FromHex accepts.
 */
#include "engine/core/math/Color.h"

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Negative, so it cannot be confused with a digit value of 0 to 15.
    return -1;
}
} // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    // Both lengths are even, which keeps hex[i + 1] in range below.
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Six digits leave the fourth byte at 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // "8F" gives 8 * 16 + 15 = 143.
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c(*this);
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::string out = "#";
    for (std::uint8_t v : bytes) {
        // High nibble first, matching FromHex: 143 gives '8', then 'F'.
        out += kDigits[v >> 4];
        out += kDigits[v & 0xF];
    }
    return out;
}

} // namespace engine
