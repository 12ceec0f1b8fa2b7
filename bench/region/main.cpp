// Prints the time to join a window's shape from its rectangles one at a time, as the Windows
// window region was made, and two at a time by equal weight (balancedUnion, as it is made
// now), for N and 4N rectangles, with the ratio of the two sizes' times. Qt's own regions
// stand in for the system's: a join costs the size of its operands. Not a test: it prints
// figures.

#include "core/base/BalancedUnion.h"

#include <QElapsedTimer>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A soft edge's rectangles: rows of a few short runs that do not line up from one row to the
// next, in the order a region lists them (top to bottom, then left to right).
std::vector<QRect> softEdge(int count)
{
    constexpr int kRunsPerRow = 4;
    std::vector<QRect> rects;
    for (int row = 0; int(rects.size()) < count; ++row) {
        const int shift = (row * 7) % 5;
        for (int run = 0; run < kRunsPerRow && int(rects.size()) < count; ++run)
            rects.emplace_back(run * 20 + shift, row, 10 + (row % 3), 1);
    }
    return rects;
}

// The best of a few runs, in milliseconds; each result is checked against the shape.
template <typename Make> double bestMs(Make make, const QRegion& expected)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QRegion region = make();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        if (region != expected) {
            std::fprintf(stderr, "wrong region\n");
            std::exit(1);
        }
    }
    return best;
}

} // namespace

int main()
{
    constexpr int kN = 4000;
    std::printf("%-28s %12s %12s %8s\n", "join", "N=4000 ms", "4N=16000 ms", "4N/N");
    std::vector<double> times[2];
    for (const int count : {kN, 4 * kN}) {
        const std::vector<QRect> rects = softEdge(count);
        QRegion expected;
        expected.setRects(rects.data(), int(rects.size()));
        // One at a time, each rectangle joined onto all that came before.
        times[0].push_back(bestMs(
            [&rects] {
                QRegion region;
                for (const QRect& r : rects)
                    region = region.united(QRegion(r));
                return region;
            },
            expected));
        times[1].push_back(bestMs(
            [&rects] {
                return balancedUnion<QRegion>(
                    rects.size(), [&rects](std::size_t i) { return QRegion(rects[i]); },
                    [](const QRegion& a, const QRegion& b) { return a.united(b); });
            },
            expected));
    }
    const char* names[2] = {"one at a time (before)", "balanced (now)"};
    for (int i = 0; i < 2; ++i)
        std::printf("%-28s %12.2f %12.2f %8.1f\n", names[i], times[i][0], times[i][1],
                    times[i][1] / times[i][0]);
    return 0;
}
