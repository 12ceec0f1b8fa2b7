#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The union of `count` pieces, made one at a time by `piece(i)` and joined two at a time by
// `join(a, b)`, which returns their union. Joining each piece onto all that came before costs
// the size of the whole so far every time, which grows with the square of the count when the
// system's union is linear in its operands (Windows' regions). Here pieces of equal weight
// meet, as in a merge sort: each piece takes part in about log2(count) joins. At most
// log2(count) + 1 partial unions are alive at once, for systems that count their handles.
// No piece gives `Region{}`.
template <typename Region, typename Piece, typename Join>
Region balancedUnion(std::size_t count, Piece piece, Join join)
{
    // A partial union and how many pieces it holds.
    std::vector<std::pair<Region, std::size_t>> partial;
    for (std::size_t i = 0; i < count; ++i) {
        Region region = piece(i);
        std::size_t pieces = 1;
        while (!partial.empty() && partial.back().second == pieces) {
            region = join(std::move(partial.back().first), std::move(region));
            pieces *= 2;
            partial.pop_back();
        }
        partial.emplace_back(std::move(region), pieces);
    }
    if (partial.empty())
        return Region{};
    // The rest, smallest first, each at most as large as all before it together.
    Region result = std::move(partial.back().first);
    partial.pop_back();
    while (!partial.empty()) {
        result = join(std::move(partial.back().first), std::move(result));
        partial.pop_back();
    }
    return result;
}
