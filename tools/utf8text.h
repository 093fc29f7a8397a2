/*
 * Carries text from a file's raw bytes to code points and on to UTF-16 bytes, low byte first.
 * decodeUtf8 uses its path argument only to name the file in errors, and bad input ends in
 * std::runtime_error. appendUtf16 checks nothing itself, so its text must already be free of
 * surrogates and values above 0x10FFFF, as decodeUtf8 ensures.
 */
#pragma once

// Text helpers of the build-time tools: strict UTF-8 in, UTF-16LE out.

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tools {

inline std::string readFile(const std::string& path)
{
    // Binary mode prevents line-end translation, so byte offsets in errors match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Decodes UTF-8 strictly; a leading byte-order mark is dropped.
inline std::u32string decodeUtf8(const std::string& s, const std::string& path)
{
    std::u32string out;
    size_t i = 0;
    // compare clamps to the length, so empty or shorter text is fine here.
    if (s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        i = 3;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            throw std::runtime_error(path + ": invalid UTF-8 at byte " + std::to_string(i));
        }
        // The last continuation byte sits at i + extra; this keeps the loop below within the
        // string.
        if (extra > 0 && i + static_cast<size_t>(extra) >= s.size())
            throw std::runtime_error(path + ": truncated UTF-8 at byte " + std::to_string(i));
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                throw std::runtime_error(path + ": invalid UTF-8 at byte " + std::to_string(i));
            // Each byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest value per sequence length, indexed by extra; rejects overlong forms such as C0
        // 80, which yields 0.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw std::runtime_error(path + ": invalid code point at byte " + std::to_string(i));
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Appends the text as UTF-16LE code units (surrogate pairs above the basic plane) to a byte container.
template <class Bytes> void appendUtf16(Bytes& out, const std::u32string& text)
{
    using Byte = typename Bytes::value_type;
    auto unit = [&out](char32_t u) {
        out.push_back(static_cast<Byte>(u & 0xFF));
        out.push_back(static_cast<Byte>((u >> 8) & 0xFF));
    };
    for (char32_t cp : text) {
        if (cp >= 0x10000) {
            // For example 0x1F600 leaves 0xF600, giving the units D83D and DE00.
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
}

} // namespace tools
