// Prints the time to make Merlin's window region from N and 4N rectangles under Windows or
// Wine: one rectangle at a time onto the whole (as it was made) and as windowRegion makes it
// now, with the ratio of the two sizes' times. Not a test: it prints figures.

#include "platform/windows/WindowRegion.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A soft edge's rectangles: rows of a few short runs that do not line up from one row to the
// next.
QRegion softEdge(int count)
{
    constexpr int kRunsPerRow = 4;
    std::vector<QRect> rects;
    for (int row = 0; int(rects.size()) < count; ++row) {
        const int shift = (row * 7) % 5;
        for (int run = 0; run < kRunsPerRow && int(rects.size()) < count; ++run)
            rects.emplace_back(run * 20 + shift, row, 10 + (row % 3), 1);
    }
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

HRGN oneAtATime(const QRegion& shape)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const QRect& r : shape) {
        HRGN piece = CreateRectRgn(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        CombineRgn(region, region, piece, RGN_OR);
        DeleteObject(piece);
    }
    return region;
}

template <typename Make> double bestMs(Make make, const QRegion& shape)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        HRGN region = make(shape);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        DeleteObject(region);
    }
    return best;
}

} // namespace

int main()
{
    constexpr int kN = 4000;
    const QRegion n = softEdge(kN);
    const QRegion fourN = softEdge(4 * kN);
    std::printf("%-28s %12s %12s %8s\n", "window region", "N=4000 ms", "4N=16000 ms", "4N/N");
    const double before[2] = {bestMs(oneAtATime, n), bestMs(oneAtATime, fourN)};
    const double now[2] = {bestMs(windowRegion, n), bestMs(windowRegion, fourN)};
    std::printf("%-28s %12.2f %12.2f %8.1f\n", "one at a time (before)", before[0], before[1],
                before[1] / before[0]);
    std::printf("%-28s %12.2f %12.2f %8.1f\n", "windowRegion (now)", now[0], now[1],
                now[1] / now[0]);
    return 0;
}
