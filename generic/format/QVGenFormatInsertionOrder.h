#pragma once
// Final places of elements that were each inserted at an index of a growing list.
//
// Records such as the grid insert every element they read at the index the document gives
// ("y", "id"). Done on the list itself that costs a move of every later element per insert,
// which a long hostile document turns into hours. Replaying the inserts backwards over a
// Fenwick tree of free places gives the same order in O(n log n).
#include <cstddef>
#include <vector>

// `positions[i]` is the index element i was inserted at, 0..i (i means appended); returns
// for each element its index in the final list.
inline std::vector<size_t> QVGenFormatInsertionOrder(const std::vector<size_t>& positions) {
    const size_t n = positions.size();
    std::vector<size_t> tree(n + 1, 0);  // 1-based Fenwick tree of free places
    for (size_t i = 1; i <= n; ++i) {
        tree[i] += 1;
        size_t parent = i + (i & (~i + 1));
        if (parent <= n) tree[parent] += tree[i];
    }
    size_t highBit = 1;
    while (highBit * 2 <= n) highBit *= 2;

    std::vector<size_t> places(n, 0);
    for (size_t i = n; i-- > 0;) {
        // The (positions[i] + 1)-th free place, found by descending the tree.
        size_t wanted = (positions[i] <= i ? positions[i] : i) + 1;
        size_t at = 0;
        for (size_t step = highBit; step; step /= 2) {
            size_t next = at + step;
            if (next <= n && tree[next] < wanted) {
                at = next;
                wanted -= tree[next];
            }
        }
        places[i] = at;  // 0-based place = (1-based index at + 1) - 1
        for (size_t k = at + 1; k <= n; k += k & (~k + 1)) tree[k] -= 1;
    }
    return places;
}
