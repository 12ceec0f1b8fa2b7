#include "platform/windows/WindowRegion.h"

#include "core/base/BalancedUnion.h"

// ExtCreateRegion would take all the rectangles in one call, but Wine, where VELK is tested
// and also runs, adds them to the region one at a time, as the loop of single joins did (four
// times the rectangles took 17 times as long under Wine 8.0). Joins of regions of equal size
// are fast on both.
HRGN windowRegion(const QRegion& shape)
{
    const QRect* rects = shape.begin();
    HRGN region = balancedUnion<HRGN>(
        std::size_t(shape.rectCount()),
        [rects](std::size_t i) {
            const QRect& r = rects[i];
            return CreateRectRgn(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        },
        [](HRGN a, HRGN b) {
            CombineRgn(a, a, b, RGN_OR);
            DeleteObject(b);
            return a;
        });
    return region ? region : CreateRectRgn(0, 0, 0, 0);
}
