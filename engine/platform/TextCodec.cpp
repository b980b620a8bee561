/*
 * Converts text between UTF-8, UTF-16 and code points, and writes JSON string literals. Everything
 * that reads UTF-8 goes through one decoding routine that advances the caller's index, so the
 * loops here have no increment of their own and rely on it moving at least one byte per call. Code
 * points are turned back into bytes by a single encoder, which does no validation: its callers
 * pass it only decoded characters, joined surrogate pairs or the replacement character. No state
 * is kept between calls.
 */
#include "engine/platform/TextCodec.h"

#include <cstdint>
#include <cstdio>

namespace eng {
namespace {

constexpr char32_t kReplacement = kReplacementCharacter;

// The lead byte fixes the length, its payload bits and the smallest value that length may encode;
// each continuation byte then adds six bits. E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; minimum = 0x10000; }
    else { ++i; return kReplacement; }
    // Checked before any continuation byte is read, so a sequence cut off by the end of the text
    // is not read past it.
    if (i + length > text.size()) { ++i; return kReplacement; }
    for (size_t k = 1; k < length; ++k) {
        const uint8_t next = byte(i + k);
        // Skipping only the lead lets the offending byte be decoded afresh: E2 41 gives U+FFFD and
        // then 'A'.
        if ((next & 0xC0) != 0x80) { ++i; return kReplacement; }
        code = (code << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 yields 0, below 0x80, so it comes out as two
    // U+FFFD, one per byte.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return code;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

char32_t decodeUtf8At(const std::string& text, size_t* i) { return decodeUtf8(text, *i); }

std::u32string utf8ToCodePoints(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out += decodeUtf8(text, i);
    return out;
}

std::string jsonQuoted(const std::string& text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size();) {
        const char32_t code = decodeUtf8(text, i);
        switch (code) {
            case U'"': out += "\\\""; break;
            case U'\\': out += "\\\\"; break;
            case U'\n': out += "\\n"; break;
            case U'\r': out += "\\r"; break;
            case U'\t': out += "\\t"; break;
            default:
                if (code < 0x20) {
                    // The escape takes six characters and a terminator, so eight bytes are enough.
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
                    out += escaped;
                } else {
                    appendUtf8(out, code);
                }
        }
    }
    return out + "\"";
}

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t code = decodeUtf8(text, i);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // U+1F600 leaves offset 0xF600: the top ten bits, 0x3D, give D83D and the low ten,
            // 0x200, give DE00.
            const char32_t offset = code - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* units, size_t count) {
    std::string out;
    if (!units) return out;
    // Exact for ASCII only; other units need up to three bytes each, so the string may still grow.
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired.
        if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            const char32_t code =
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            appendUtf8(out, code);
            // The low half was consumed with the pair; without this step it would also be emitted
            // as U+FFFD.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace eng
