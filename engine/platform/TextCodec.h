#pragma once
// Standard UTF-8 to UTF-16 and back: the one conversion every text crossing to or from the
// Java host goes through. The VM's own "UTF" calls use its modified UTF-8, which writes a
// character outside the Basic Multilingual Plane as two 3-byte surrogate halves and NUL as two
// bytes; texts in the core are standard UTF-8, so the bridge converts through UTF-16 instead.
//
// Malformed input never stops a conversion: each byte that does not start a well-formed UTF-8
// sequence, and each unpaired UTF-16 surrogate, becomes U+FFFD (the replacement character).
#include <cstddef>
#include <string>

namespace eng {

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* units, size_t count);
inline std::string utf16ToUtf8(const std::u16string& text) {
    return utf16ToUtf8(text.data(), text.size());
}

}  // namespace eng
