#pragma once
// Checks shared by the document fuzz targets: a failed check aborts, which libFuzzer reports.
#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <string>

#include <sanitizer/allocator_interface.h>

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

// The heap a piece of work takes at its peak, followed through the sanitizer's allocation
// hooks (the fuzz targets run in the sanitizer build, on one thread).
class HeapMeter {
public:
    HeapMeter() {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
        (void)installed;
        startBytes() = inUse().load();
        peak().store(inUse().load());
    }
    // Bytes above what was in use when the meter started, at the highest point since.
    size_t peakBytes() const {
        const long long above = peak().load() - startBytes();
        return above > 0 ? static_cast<size_t>(above) : 0;
    }

private:
    static std::atomic<long long>& inUse() {
        static std::atomic<long long> bytes{0};
        return bytes;
    }
    static std::atomic<long long>& peak() {
        static std::atomic<long long> bytes{0};
        return bytes;
    }
    static long long& startBytes() {
        static long long bytes = 0;
        return bytes;
    }
    static void onMalloc(const volatile void* /*pointer*/, size_t size) {
        const long long now = inUse().fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
        if (now > peak().load()) peak().store(now);
    }
    static void onFree(const volatile void* pointer) {
        inUse().fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer))));
    }
};

// What reading a document may take: a small multiple of its size (pugixml's nodes are several
// times larger than the shortest markup that makes them) and a constant for the fixed tables.
inline size_t readMemoryBound(size_t documentBytes) { return 64 * documentBytes + (4u << 20); }

// What a writer may produce from what was read: escapes (a quote in an attribute becomes six
// bytes) and the indent of bounded nesting, never more; never more than the readers accept.
inline size_t writtenBound(size_t readBytes) { return 8 * readBytes + 1024; }

}  // namespace fuzz
