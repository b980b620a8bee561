#pragma once
// Standard UTF-8 to UTF-16 and back: the one conversion every text crossing to or from the
// Java host goes through, and the one UTF-8 decoder of the core (the font rasteriser and the
// desktop host decode with it too). The VM's own "UTF" calls use its modified UTF-8, which writes a
// character outside the Basic Multilingual Plane as two 3-byte surrogate halves and NUL as two
// bytes; texts in the core are standard UTF-8, so the bridge converts through UTF-16 instead.
//
// Malformed input never stops a conversion: each byte that does not start a well-formed UTF-8
// sequence, and each unpaired UTF-16 surrogate, becomes U+FFFD (the replacement character).
#include <cstddef>
#include <string>

namespace eng {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character whose UTF-8 sequence starts at text[*i] (i < text.size()), *i moved past it:
// the shortest form only, no surrogate, at most U+10FFFF. A byte that does not start such a
// sequence gives kReplacementCharacter and is the only one consumed.
char32_t decodeUtf8At(const std::string& text, size_t* i);
// Every character of `text`, decoded so.
std::u32string utf8ToCodePoints(const std::string& text);

// `text` as a JSON string literal, quotes included: '"' and '\\' escaped, the control
// characters as \n, \r, \t or \u00XX, and each malformed byte as U+FFFD, so the answer is
// valid JSON whatever bytes a document brought.
std::string jsonQuoted(const std::string& text);

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* units, size_t count);
inline std::string utf16ToUtf8(const std::u16string& text) {
    return utf16ToUtf8(text.data(), text.size());
}

}  // namespace eng
