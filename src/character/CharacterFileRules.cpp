// The files a character uses: embedded in the packed form or beside the source form, within
// their sizes, and the part pictures among them.

#include "CharacterValidation.h"

#include "CharacterLimits.h"
#include "CharacterPacking.h"
#include "CharacterXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

void CharacterValidation::readEmbedded(const XmlElement& e)
{
    checkAttributes(e, {});
    for (const XmlElement& file : e.children) {
        if (file.name != QLatin1String("file")) {
            problem(file.line, QStringLiteral("<embedded>: unexpected <%1>").arg(file.name));
            continue;
        }
        checkAttributes(file, {"path", "encoding"});
        const QString path = file.value(QStringLiteral("path"));
        using namespace CharacterLimits;
        // `room` is the smaller of the per-file limit and what is left of the total, and it never
        // goes below 0. For example, with 15 MiB already unpacked, room is 1 MiB; a file declaring
        // 1.5 MiB is too large, and since that is within the 2 MiB per-file limit it is reported
        // against the total.
        const qint64 room =
            std::min(embeddedFileBytes, std::max<qint64>(embeddedTotalBytes - m_unpackedBytes, 0));
        UnpackedFile unpacked =
            unpackFile(path, file.value(QStringLiteral("encoding")), file.text.toLatin1(), room);
        // Comparing the declared size with the per-file limit tells which of the two bounds was
        // crossed.
        if (unpacked.tooLarge && unpacked.size > embeddedFileBytes)
            problem(file.line, QStringLiteral("embedded file \"%1\" unpacks to %2 bytes, more "
                                              "than the %3 a file may have")
                                   .arg(path)
                                   .arg(unpacked.size)
                                   .arg(embeddedFileBytes));
        else if (unpacked.tooLarge)
            problem(file.line, QStringLiteral("embedded file \"%1\" takes the embedded files "
                                              "over the %2 bytes they may have together")
                                   .arg(path)
                                   .arg(embeddedTotalBytes));
        else if (!unpacked.problem.isEmpty())
            problem(file.line, unpacked.problem);
        // A refused or damaged file unpacks to empty data, so it adds nothing here.
        m_unpackedBytes += unpacked.data.size();
        if (path.isEmpty())
            problem(file.line, QStringLiteral("<file>: missing attribute \"path\""));
        else if (m_embedded.count(path) != 0)
            problem(file.line, QStringLiteral("file \"%1\" is embedded twice").arg(path));
        // The entry is stored even after a problem, and a later file with the same path replaces
        // the earlier one.
        m_embedded[path] = std::move(unpacked.data);
    }
}

// Returns a file's bytes. In the packed form they come only from m_embedded. In the source form
// the file is read beside the description and cached in m_embedded, so each file is read and
// counted toward the total once.
std::optional<QByteArray> CharacterValidation::fileData(const QString& file, int line)
{
    if (m_packed) {
        const auto it = m_embedded.find(file);
        if (it == m_embedded.end()) {
            problem(line, QStringLiteral("file \"%1\" is not embedded").arg(file));
            return std::nullopt;
        }
        return it->second;
    }
    // In the source form m_embedded is only a cache of files already read.
    if (const auto it = m_embedded.find(file); it != m_embedded.end())
        return it->second;
    QFile f(QFileInfo(m_path).dir().filePath(file));
    // Empty and absolute names are refused; any other name is taken relative to the description's
    // folder.
    if (file.isEmpty() || QFileInfo(file).isAbsolute() || !f.open(QIODevice::ReadOnly)) {
        problem(line, QStringLiteral("file \"%1\" cannot be read").arg(file));
        return std::nullopt;
    }
    // The source folder is held to the same sizes as the packed file's embedded files.
    using namespace CharacterLimits;
    if (f.size() > embeddedFileBytes) {
        problem(line, QStringLiteral("file \"%1\" has %2 bytes, more than the %3 a file may have")
                          .arg(file)
                          .arg(f.size())
                          .arg(embeddedFileBytes));
        return std::nullopt;
    }
    // The total is checked against the size on disk before anything is read.
    if (m_unpackedBytes + f.size() > embeddedTotalBytes) {
        problem(line, QStringLiteral("file \"%1\" takes the character's files over the %2 "
                                     "bytes they may have together")
                          .arg(file)
                          .arg(embeddedTotalBytes));
        return std::nullopt;
    }
    // At most the per-file limit is read, even if the file has grown since its size was checked.
    QByteArray data = f.read(embeddedFileBytes);
    m_unpackedBytes += data.size();
    m_embedded[file] = data;
    return data;
}

// Fetches the look's file, gets its SVG size once per file, then checks the picture's sides and
// the running area of all looks. On success it stores the bytes and the size on the look. On any
// failure it reports a problem and returns false with look.svg left as it was.
bool CharacterValidation::loadLook(Look& look, int line)
{
    const auto data = fileData(look.file, line);
    if (!data)
        return false;
    // Parsed once however many looks share the file.
    auto known = m_pictureSizes.find(look.file);
    if (known == m_pictureSizes.end()) {
        QSvgRenderer renderer(*data);
        const QSizeF box = renderer.viewBoxF().size();
        QSizeF size;
        // An invalid picture, or one whose viewBox is empty or not finite, keeps an empty size,
        // and that empty size is cached so every look using the file is refused. Otherwise
        // defaultSize is used when it is not empty, else the viewBox size.
        if (renderer.isValid() && std::isfinite(box.width()) && std::isfinite(box.height()) &&
            !box.isEmpty())
            size = renderer.defaultSize().isEmpty() ? box : QSizeF(renderer.defaultSize());
        known = m_pictureSizes.emplace(look.file, size).first;
    }
    const QSizeF size = known->second;
    if (size.isEmpty()) {
        problem(line, QStringLiteral("\"%1\" is not a loadable SVG picture").arg(look.file));
        return false;
    }
    // Pictures are drawn in full before the frame is cut out of them.
    const double side =
        double(CharacterLimits::pictureSideInFrames) * std::max(m_model.width, m_model.height);
    // The negated form also refuses NaN sizes.
    if (!(size.width() <= side && size.height() <= side)) {
        problem(line, QStringLiteral("\"%1\" is %2 x %3 units, larger than %4 x %4 (%5 times "
                                     "the frame)")
                          .arg(look.file)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(side)
                          .arg(CharacterLimits::pictureSideInFrames));
        return false;
    }
    // Every look is drawn whole when the character loads, so together they are bounded too.
    m_pictureArea += size.width() * size.height();
    // For example, a 200 x 150 frame gives 64 x 30000 = 1,920,000, below the cap of 16,777,216. A
    // 1000 x 1000 frame gives 64,000,000, which is capped at 16,777,216.
    const double area =
        std::min(double(CharacterLimits::pictureAreaInFrames) * m_model.width * m_model.height,
                 double(CharacterLimits::pictureArea));
    if (m_pictureArea > area) {
        problem(line, QStringLiteral("\"%1\" takes the part pictures over %2 square units "
                                     "together")
                          .arg(look.file)
                          .arg(area, 0, 'f', 0));
        return false;
    }
    look.svg = *data;
    look.size = size;
    return true;
}
