#pragma once
// Checks shared by the document fuzz targets: a failed check aborts, which libFuzzer reports.
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

namespace fuzz {

inline void check(bool condition) {
    if (!condition) std::abort();
}

// A text node of nothing but white space is dropped by the parser, so a token list written
// from such tokens cannot be read back; every other list must come back.
inline bool survivesWriting(const eng::Array* tokens) {
    for (const auto& object : *tokens) {
        const std::string& token = static_cast<eng::String*>(object.get())->getString();
        for (char c : token)
            if (!std::isspace(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

// Both lists hold string objects with the same texts in the same order.
inline void checkSameTokens(const eng::Array* a, const eng::Array* b) {
    check(a->count() == b->count());
    for (size_t i = 0; i < a->count(); ++i) {
        auto* x = dynamic_cast<eng::String*>(a->objectAtIndex(i));
        auto* y = dynamic_cast<eng::String*>(b->objectAtIndex(i));
        check(x && y && x->getString() == y->getString());
    }
}

}  // namespace fuzz
