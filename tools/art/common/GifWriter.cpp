/*
 * Turns a rendered QImage into a palette image and writes it as a GIF with giflib. `quantise`
 * flattens every pixel over the matte (or marks it clear below half alpha) and counts the distinct
 * colours. If they fit in the room left, they become the palette as they are; otherwise
 * `medianCut` reduces them. Each distinct colour is then matched once to its nearest entry through
 * a lookup map. `writeGif` pads the palette to a power of two, writes the screen descriptor, an
 * optional transparency extension and the rows, and throws std::runtime_error naming the path on
 * any giflib failure.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <QFile>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace velk::art {

namespace {

// One distinct opaque colour and the number of pixels that carry it.
struct ColourCount {
    QRgb colour;
    long count;
};

// One box of the median cut: a run of distinct colours and their pixel counts.
struct Box {
    std::vector<ColourCount> colours;

    // Channel 0 is red, 1 green, and any other value blue.
    int channel(QRgb c, int ch) const { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); }
    // The spread of the box's colours on one channel. Boxes reaching here are never empty, because
    // every split leaves at least one colour on each side.
    int range(int ch) const
    {
        int lo = 255;
        int hi = 0;
        for (const auto& cc : colours) {
            lo = std::min(lo, channel(cc.colour, ch));
            hi = std::max(hi, channel(cc.colour, ch));
        }
        return hi - lo;
    }
    // Ties keep the earlier channel, so red wins over green and green over blue.
    int widestChannel() const
    {
        int best = 0;
        for (int ch = 1; ch < 3; ++ch) {
            if (range(ch) > range(best))
                best = ch;
        }
        return best;
    }
    long weight() const
    {
        long sum = 0;
        for (const auto& cc : colours)
            sum += cc.count;
        return sum;
    }
    QRgb representative() const
    {
        // A box ruled by one colour keeps that colour exactly, so the picture's flat areas come
        // through unchanged; a box of blends takes their weighted mean.
        const auto top = std::max_element(
            colours.begin(), colours.end(), [](const ColourCount& a, const ColourCount& b) {
                // Among equal counts the lower QRgb value counts as larger, so the pick does not
                // depend on the order of the vector.
                return a.count != b.count ? a.count < b.count : a.colour > b.colour;
            });
        const long total = weight();
        // For example, counts 6, 3 and 1 (total 10) keep the colour with 6 as it is, while counts
        // 4, 3 and 3 fall through to the mean.
        if (2 * top->count >= total)
            return top->colour;
        long r = 0;
        long g = 0;
        long b = 0;
        for (const auto& cc : colours) {
            r += qRed(cc.colour) * cc.count;
            g += qGreen(cc.colour) * cc.count;
            b += qBlue(cc.colour) * cc.count;
        }
        // Adding total / 2 before dividing rounds each channel to the nearest integer instead of
        // down.
        return qRgb(static_cast<int>((r + total / 2) / total),
                    static_cast<int>((g + total / 2) / total),
                    static_cast<int>((b + total / 2) / total));
    }
};

std::vector<QRgb> medianCut(std::vector<ColourCount> colours, int maxColours)
{
    std::vector<Box> boxes{Box{std::move(colours)}};
    // Stops at `maxColours` boxes, or earlier once no box has two colours left to split.
    while (static_cast<int>(boxes.size()) < maxColours) {
        // Split the box with the most pixels times spread; ties go to the earlier box.
        int chosen = -1;
        long bestScore = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            const Box& b = boxes[i];
            if (b.colours.size() < 2)
                continue;
            // For example, a box of 100 pixels spanning 40 on its widest channel scores 100 * 41 =
            // 4100.
            const long score = b.weight() * (b.range(b.widestChannel()) + 1);
            if (score > bestScore) {
                bestScore = score;
                chosen = i;
            }
        }
        if (chosen < 0)
            break;
        Box& box = boxes[chosen];
        const int ch = box.widestChannel();
        // The full colour value breaks ties on the channel, so the same colours always sort and
        // cut the same way.
        std::sort(box.colours.begin(), box.colours.end(),
                  [&](const ColourCount& a, const ColourCount& b) {
                      const int ca = box.channel(a.colour, ch);
                      const int cb = box.channel(b.colour, ch);
                      return ca != cb ? ca < cb : a.colour < b.colour;
                  });
        // Walks up to half the pixel weight but stops one short of the end, so cut lies between 1
        // and size - 1. For example, counts 5, 1, 1, 3 (half 5) split as {5} and {1, 1, 3}.
        const long half = box.weight() / 2;
        long running = 0;
        std::size_t cut = 1;
        for (std::size_t i = 0; i + 1 < box.colours.size(); ++i) {
            running += box.colours[i].count;
            cut = i + 1;
            if (running >= half)
                break;
        }
        Box upper{std::vector<ColourCount>(box.colours.begin() + cut, box.colours.end())};
        box.colours.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Box& b : boxes)
        palette.push_back(b.representative());
    // Two boxes can share a representative, so after removing duplicates the palette can hold
    // fewer than `maxColours` entries.
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

// A strict comparison means equal distances keep the lowest palette index.
int nearest(const std::vector<QRgb>& palette, QRgb c)
{
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const long dr = qRed(palette[i]) - qRed(c);
        const long dg = qGreen(palette[i]) - qGreen(c);
        const long db = qBlue(palette[i]) - qBlue(c);
        // Weighted towards green as the eye is; keeps text edges from turning tinted.
        const long dist = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    return best;
}

QRgb overMatte(QRgb c, QRgb matte)
{
    // Opaque pixels pass through unchanged with alpha forced to full. Otherwise each channel is
    // mixed with rounding: a = 128, fg 255 and bg 0 give (32640 + 127) / 255 = 128.
    const int a = qAlpha(c);
    if (a == 255)
        return c | 0xff000000u;
    auto mix = [a](int fg, int bg) {
        return (fg * a + bg * (255 - a) + 127) / 255;
    };
    return qRgb(mix(qRed(c), qRed(matte)), mix(qGreen(c), qGreen(matte)),
                mix(qBlue(c), qBlue(matte)));
}

} // namespace

IndexedImage quantise(const QImage& source, QColor matte, bool keepTransparency)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    IndexedImage out;
    out.width = image.width();
    out.height = image.height();

    // Clear pixels leave their `flat` entry at 0 and stay out of the histogram; `clear` alone
    // decides their index.
    std::vector<QRgb> flat(static_cast<std::size_t>(out.width) * out.height);
    std::vector<bool> clear(flat.size(), false);
    std::map<QRgb, long> histogram;
    for (int y = 0; y < out.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < out.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * out.width + x;
            if (keepTransparency && qAlpha(line[x]) < 128) {
                clear[i] = true;
                continue;
            }
            flat[i] = overMatte(line[x], matte.rgb());
            ++histogram[flat[i]];
        }
    }

    const bool anyClear = std::find(clear.begin(), clear.end(), true) != clear.end();
    // One slot is kept back for the transparent entry, which is appended after matching.
    const int room = anyClear ? 255 : 256;
    std::vector<ColourCount> colours;
    colours.reserve(histogram.size());
    for (const auto& [colour, count] : histogram)
        colours.push_back({colour, count});

    if (static_cast<int>(colours.size()) <= room) {
        for (const auto& cc : colours)
            out.palette.push_back(cc.colour);
    } else {
        out.palette = medianCut(std::move(colours), room);
    }
    // The palette is empty only for an image with no pixels or with every pixel clear; the matte
    // keeps at least one colour in the map.
    if (out.palette.empty())
        out.palette.push_back(matte.rgb());

    std::map<QRgb, int> lookup;
    for (const auto& [colour, count] : histogram) {
        (void)count;
        lookup[colour] = nearest(out.palette, colour);
    }
    // The transparent entry is added after the lookup is built, so no opaque colour can be matched
    // to it, and it stays last.
    if (anyClear) {
        out.transparentIndex = static_cast<int>(out.palette.size());
        out.palette.push_back(matte.rgb());
    }
    out.pixels.resize(flat.size());
    for (std::size_t i = 0; i < flat.size(); ++i)
        out.pixels[i] =
            static_cast<unsigned char>(clear[i] ? *out.transparentIndex : lookup[flat[i]]);
    return out;
}

void writeGif(const IndexedImage& image, const QString& path)
{
    auto fail = [&](const char* what) {
        throw std::runtime_error(QStringLiteral("Cannot write the picture %1 (%2)")
                                     .arg(path, QString::fromLatin1(what))
                                     .toStdString());
    };

    // The smallest power of two that holds the palette, with a minimum of 2 entries. For example,
    // 3 colours give bits = 2, a map of 4, and one padding entry set to black.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(image.palette.size()))
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (map == nullptr)
        fail("out of memory");
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < static_cast<int>(image.palette.size()) ? image.palette[i] : 0;
        map->Colors[i] =
            GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                         static_cast<GifByteType>(qBlue(c))};
    }

    int error = 0;
    const QByteArray name = QFile::encodeName(path);
    GifFileType* gif = EGifOpenFileName(name.constData(), false, &error);
    if (gif == nullptr) {
        GifFreeMapObject(map);
        fail(GifErrorString(error));
    }
    // Requests the GIF89 version, which the graphics control extension carrying transparency
    // needs.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, image.width, image.height, bits, 0, map) == GIF_OK;
    if (ok && image.transparentIndex) {
        // Only the transparent index matters here; no delay and no disposal, as the picture has
        // one frame.
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = *image.transparentIndex;
        std::array<GifByteType, 4> extension{};
        EGifGCBToExtension(&gcb, extension.data());
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension.data()) == GIF_OK;
    }
    // Not interlaced, and with no local map, so the rows use the global palette.
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<std::size_t>(image.width));
    for (int y = 0; ok && y < image.height; ++y) {
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width,
                    image.width, row.begin());
        ok = EGifPutLine(gif, row.data(), image.width) == GIF_OK;
    }
    // The error is read before closing, since closing releases `gif`; the first write error is
    // reported in preference to a close error.
    const int lastError = gif->Error;
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok)
        fail(GifErrorString(lastError != 0 ? lastError : error));
}

void writeGif(const QImage& image, const QString& path, QColor matte, bool keepTransparency)
{
    writeGif(quantise(image, matte, keepTransparency), path);
}

} // namespace velk::art
