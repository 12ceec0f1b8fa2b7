/*
 * Turns the bytes of a character file into a CharacterModel and gathers every problem with its
 * line instead of stopping at the first. read() checks the size, parses the XML and the
 * <character> attributes, then reads the sections in dependency order: embedded files, parts,
 * animations, states, mouth. After that it checks return chains, builds the draw order and sorts
 * the problems by line. The attribute helpers apply ranges and fallbacks, and fileData serves
 * pictures and sounds from the embedded files or the source folder, counting their bytes against
 * shared limits. A model comes back only when no problem was found.
 */
#include "CharacterValidator.h"

#include "CharacterLimits.h"
#include "CharacterPacking.h"
#include "CharacterXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

// read() moves the model and the problems out, so each Validator reads exactly one file.
class Validator {
public:
    Validator(QString path, QByteArray data)
        : m_path(std::move(path))
        , m_data(std::move(data))
    {}

    CharacterReadResult read();

private:
    // Only records the problem; every caller goes on reading so that later problems are found too.
    void problem(int line, const QString& message) { m_problems.push_back({line, message}); }
    void checkAttributes(const XmlElement& e, std::initializer_list<const char*> allowed);
    // With the attribute absent, returns the fallback, and reports a problem only when there is no
    // fallback; a bad or out-of-range value gives nullopt.
    std::optional<double> number(const XmlElement& e, const QString& attribute, double low,
                                 double high, std::optional<double> fallback);
    // Same rules as number, with the range given as ints and fractions refused.
    std::optional<int> whole(const XmlElement& e, const QString& attribute, int low, int high,
                             std::optional<int> fallback);
    std::optional<bool> boolean(const XmlElement& e, const QString& attribute, bool fallback);
    std::optional<Ease> ease(const XmlElement& e);

    void readEmbedded(const XmlElement& e);
    std::optional<QByteArray> fileData(const QString& file, int line);
    bool loadLook(Look& look, int line);
    void readPart(const XmlElement& e, int parent, int depth);
    void readAnimations(const XmlElement& e);
    void readAnimation(const XmlElement& e, Animation& animation);
    void readStates(const XmlElement& e);
    void readMouth(const XmlElement& e);
    void checkReturns();
    int partIndex(const QString& id) const;
    static int lookIndex(const Part& part, const QString& name);

    QString m_path;
    QByteArray m_data;
    std::vector<CharacterProblem> m_problems;
    CharacterModel m_model;
    bool m_packed = false;
    std::map<QString, QByteArray> m_embedded; // or, in the source form, the files read so far
    // Bytes of all embedded or source files taken so far, held against
    // CharacterLimits::embeddedTotalBytes.
    qint64 m_unpackedBytes = 0;
    std::map<QString, QSizeF> m_pictureSizes; // of every picture file looked at; empty: not SVG
    // Part id to the index of the first part with that id.
    QHash<QString, int> m_partIndex;
    // Looks counted across all parts, held against CharacterLimits::looks.
    int m_looks = 0;
    // Sum of width times height of every look loaded so far.
    double m_pictureArea = 0;
};

// An empty allowed list means the element may have no attributes at all; the qualified name is
// compared, so a prefixed attribute must be listed with its prefix.
void Validator::checkAttributes(const XmlElement& e, std::initializer_list<const char*> allowed)
{
    for (const QXmlStreamAttribute& attribute : e.attributes) {
        const QString name = attribute.qualifiedName().toString();
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* a) { return name == QLatin1String(a); });
        if (!known)
            problem(e.line, QStringLiteral("<%1>: unknown attribute \"%2\"").arg(e.name, name));
    }
}

std::optional<double> Validator::number(const XmlElement& e, const QString& attribute, double low,
                                        double high, std::optional<double> fallback)
{
    if (!e.has(attribute)) {
        if (!fallback)
            problem(e.line,
                    QStringLiteral("<%1>: missing attribute \"%2\"").arg(e.name, attribute));
        return fallback;
    }
    bool ok = false;
    // Surrounding spaces are allowed: " 2.5 " reads as 2.5.
    const double value = e.value(attribute).trimmed().toDouble(&ok);
    if (!ok) {
        problem(e.line, QStringLiteral("<%1>: %2=\"%3\" is not a number")
                            .arg(e.name, attribute, e.value(attribute)));
        return std::nullopt;
    }
    // NaN compares false with everything: only a finite value in range gets through.
    if (!std::isfinite(value) || !(value >= low && value <= high)) {
        problem(e.line, QStringLiteral("<%1>: %2=\"%3\" is out of range %4..%5")
                            .arg(e.name, attribute, e.value(attribute))
                            .arg(low)
                            .arg(high));
        return std::nullopt;
    }
    return value;
}

std::optional<int> Validator::whole(const XmlElement& e, const QString& attribute, int low,
                                    int high, std::optional<int> fallback)
{
    // Missing and out-of-range values are reported by number; only the fraction check is added
    // here.
    const auto value = number(e, attribute, low, high, fallback);
    if (!value)
        return std::nullopt;
    // Example: z="3.5" passes the range -1000..1000 but fails here.
    if (*value != std::floor(*value)) {
        problem(e.line, QStringLiteral("<%1>: %2=\"%3\" is not a whole number")
                            .arg(e.name, attribute, e.value(attribute)));
        return std::nullopt;
    }
    // The range was checked against int bounds, so the cast cannot overflow.
    return static_cast<int>(*value);
}

std::optional<bool> Validator::boolean(const XmlElement& e, const QString& attribute, bool fallback)
{
    // A missing boolean is never a problem; only the exact lowercase words are accepted, so "True"
    // or "1" is reported.
    if (!e.has(attribute))
        return fallback;
    const QString text = e.value(attribute);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    problem(e.line,
            QStringLiteral("<%1>: %2=\"%3\" must be true or false").arg(e.name, attribute, text));
    return std::nullopt;
}

std::optional<Ease> Validator::ease(const XmlElement& e)
{
    const QString text = e.value(QStringLiteral("ease"));
    // No ease attribute, or an empty one, means linear.
    if (text.isEmpty() || text == QLatin1String("linear"))
        return Ease::Linear;
    if (text == QLatin1String("in"))
        return Ease::In;
    if (text == QLatin1String("out"))
        return Ease::Out;
    if (text == QLatin1String("in-out"))
        return Ease::InOut;
    if (text == QLatin1String("step"))
        return Ease::Step;
    problem(e.line, QStringLiteral("<key>: unknown ease \"%1\"").arg(text));
    return std::nullopt;
}

void Validator::readEmbedded(const XmlElement& e)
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
        // Each file may unpack to at most the smaller of the per-file limit and what is left of
        // the total; max keeps the room at zero, not negative, once the total is used up. Example:
        // with 10 bytes of the total left and a larger per-file limit, the room is 10.
        const qint64 room =
            std::min(embeddedFileBytes, std::max<qint64>(embeddedTotalBytes - m_unpackedBytes, 0));
        UnpackedFile unpacked =
            unpackFile(path, file.value(QStringLiteral("encoding")), file.text.toLatin1(), room);
        // A too-large result whose size is over the per-file limit is reported as such; any other
        // too-large result means the shared total ran out.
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
        // Whatever data came back counts towards the total, even when a problem was reported.
        m_unpackedBytes += unpacked.data.size();
        if (path.isEmpty())
            problem(file.line, QStringLiteral("<file>: missing attribute \"path\""));
        else if (m_embedded.count(path) != 0)
            problem(file.line, QStringLiteral("file \"%1\" is embedded twice").arg(path));
        // Stored even after a problem; a path given twice keeps the later file's bytes.
        m_embedded[path] = std::move(unpacked.data);
    }
}

std::optional<QByteArray> Validator::fileData(const QString& file, int line)
{
    // In the packed form the disk is never read; every file must come from <embedded>.
    if (m_packed) {
        const auto it = m_embedded.find(file);
        if (it == m_embedded.end()) {
            problem(line, QStringLiteral("file \"%1\" is not embedded").arg(file));
            return std::nullopt;
        }
        return it->second;
    }
    // In the source form the map caches files already read, so a file shared by several looks or
    // sounds is read and counted once.
    if (const auto it = m_embedded.find(file); it != m_embedded.end())
        return it->second;
    // Names are taken relative to the folder of the character file.
    QFile f(QFileInfo(m_path).dir().filePath(file));
    if (file.isEmpty() || QFileInfo(file).isAbsolute() || !f.open(QIODevice::ReadOnly)) {
        problem(line, QStringLiteral("file \"%1\" cannot be read").arg(file));
        return std::nullopt;
    }
    // The source folder is held to the same sizes as the packed file's embedded files.
    using namespace CharacterLimits;
    // The size is checked before reading, so an oversized file is never loaded.
    if (f.size() > embeddedFileBytes) {
        problem(line, QStringLiteral("file \"%1\" has %2 bytes, more than the %3 a file may have")
                          .arg(file)
                          .arg(f.size())
                          .arg(embeddedFileBytes));
        return std::nullopt;
    }
    if (m_unpackedBytes + f.size() > embeddedTotalBytes) {
        problem(line, QStringLiteral("file \"%1\" takes the character's files over the %2 "
                                     "bytes they may have together")
                          .arg(file)
                          .arg(embeddedTotalBytes));
        return std::nullopt;
    }
    // The read is capped at the per-file limit even if the file has grown since the size check.
    QByteArray data = f.read(embeddedFileBytes);
    m_unpackedBytes += data.size();
    m_embedded[file] = data;
    return data;
}

bool Validator::loadLook(Look& look, int line)
{
    const auto data = fileData(look.file, line);
    if (!data)
        return false;
    // Parsed once however many looks share the file.
    auto known = m_pictureSizes.find(look.file);
    // An empty size is cached too, so a bad picture is parsed once but reported for each look that
    // uses it.
    if (known == m_pictureSizes.end()) {
        QSvgRenderer renderer(*data);
        const QSizeF box = renderer.viewBoxF().size();
        QSizeF size;
        // A size is kept only for a valid picture with a finite, non-empty view box; the default
        // size wins when it is non-empty, otherwise the view box is used.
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
    // The bound is the smaller of a multiple of the frame area and a fixed area.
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
    // Only a look that passes every check gets its bytes and size; a failed one keeps them empty.
    look.svg = *data;
    look.size = size;
    return true;
}

// Reads one part and then, recursively, its child parts, with parent as the index of the enclosing
// part (-1 at the top) and depth starting at 1.
void Validator::readPart(const XmlElement& e, int parent, int depth)
{
    if (e.name != QLatin1String("part")) {
        problem(e.line, QStringLiteral("unexpected <%1> in the parts").arg(e.name));
        return;
    }
    // A part that is too deep is skipped together with everything inside it.
    if (depth > CharacterLimits::partDepth) {
        problem(e.line, QStringLiteral("<part> nested more than %1 parts deep")
                            .arg(CharacterLimits::partDepth));
        return;
    }
    if (m_model.parts.size() >= size_t(CharacterLimits::parts)) {
        problem(e.line, QStringLiteral("more than %1 parts").arg(CharacterLimits::parts));
        return;
    }
    checkAttributes(e, {"id", "svg", "x", "y", "pivot-x", "pivot-y", "rotate", "sx", "sy", "scale",
                        "opacity", "visible", "look", "z"});
    static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    Part part;
    part.id = e.value(QStringLiteral("id"));
    part.parent = parent;
    part.line = e.line;
    // A part with an invalid or duplicate id is still stored, so the indices of later parts match
    // the document; the id map keeps the first.
    if (!idPattern.match(part.id).hasMatch())
        problem(e.line, QStringLiteral("<part>: missing or invalid id \"%1\"").arg(part.id));
    else if (partIndex(part.id) >= 0)
        problem(e.line, QStringLiteral("duplicate part id \"%1\"").arg(part.id));

    // Bound for positions, pivots and rotation, so that absurd values are reported rather than
    // drawn.
    constexpr double far = 100000;
    part.x = number(e, QStringLiteral("x"), -far, far, 0.0).value_or(0);
    part.y = number(e, QStringLiteral("y"), -far, far, 0.0).value_or(0);
    part.pivotX = number(e, QStringLiteral("pivot-x"), -far, far, 0.0).value_or(0);
    part.pivotY = number(e, QStringLiteral("pivot-y"), -far, far, 0.0).value_or(0);
    part.z = whole(e, QStringLiteral("z"), -1000, 1000, 0).value_or(0);
    auto& rest = part.rest;
    rest.fill(0);
    // scale is only the default of sx and sy: scale="2" sy="3" gives sx 2 and sy 3.
    const double scale = number(e, QStringLiteral("scale"), -100, 100, 1.0).value_or(1);
    rest[int(Channel::Rotate)] = number(e, QStringLiteral("rotate"), -far, far, 0.0).value_or(0);
    rest[int(Channel::Sx)] = number(e, QStringLiteral("sx"), -100, 100, scale).value_or(1);
    rest[int(Channel::Sy)] = number(e, QStringLiteral("sy"), -100, 100, scale).value_or(1);
    rest[int(Channel::Opacity)] = number(e, QStringLiteral("opacity"), 0, 1, 1.0).value_or(1);
    rest[int(Channel::Visible)] = boolean(e, QStringLiteral("visible"), true).value_or(true);

    // Kept parallel to part.looks, so each look's problems point at its own line.
    std::vector<int> lookLines;
    if (e.has(QStringLiteral("svg"))) {
        // A svg= attribute makes a single look named "default".
        part.looks.push_back({QStringLiteral("default"), e.value(QStringLiteral("svg")), {}, {}});
        lookLines.push_back(e.line);
    }
    std::vector<const XmlElement*> children;
    // Every child that is not a <look> is read as a child part, but only after this part is
    // stored, so its index is known.
    for (const XmlElement& child : e.children) {
        if (child.name != QLatin1String("look")) {
            children.push_back(&child);
            continue;
        }
        checkAttributes(child, {"name", "svg"});
        // With svg= on the part, every <look> is ignored.
        if (e.has(QStringLiteral("svg"))) {
            problem(child.line,
                    QStringLiteral("part \"%1\" has both svg= and <look>").arg(part.id));
            continue;
        }
        const QString name = child.value(QStringLiteral("name"));
        if (name.isEmpty())
            problem(child.line, QStringLiteral("<look>: missing attribute \"name\""));
        else if (lookIndex(part, name) >= 0)
            problem(child.line,
                    QStringLiteral("part \"%1\": duplicate look \"%2\"").arg(part.id, name));
        if (!child.has(QStringLiteral("svg")))
            problem(child.line, QStringLiteral("<look>: missing attribute \"svg\""));
        // Added even with a problem, so look indices follow the order written.
        part.looks.push_back({name, child.value(QStringLiteral("svg")), {}, {}});
        lookLines.push_back(child.line);
    }
    for (size_t i = 0; i < part.looks.size(); ++i) {
        // Every look is a picture the renderer draws in full.
        if (++m_looks > CharacterLimits::looks) {
            problem(lookLines[i], QStringLiteral("more than %1 looks").arg(CharacterLimits::looks));
            break;
        }
        // Looks without a file are not loaded; a <look> without svg= was already reported.
        if (!part.looks[i].file.isEmpty())
            loadLook(part.looks[i], lookLines[i]);
    }
    if (e.has(QStringLiteral("look"))) {
        // Resolved after the looks are known; an unknown name leaves the rest look at 0, the first
        // look.
        const int look = lookIndex(part, e.value(QStringLiteral("look")));
        if (look < 0)
            problem(e.line, QStringLiteral("part \"%1\": unknown look \"%2\"")
                                .arg(part.id, e.value(QStringLiteral("look"))));
        rest[int(Channel::Look)] = std::max(look, 0);
    }

    const int index = static_cast<int>(m_model.parts.size());
    if (!m_partIndex.contains(part.id))
        m_partIndex.insert(part.id, index);
    m_model.parts.push_back(std::move(part));
    // Children follow their parent in m_model.parts, so a parent's index is always smaller than
    // its children's.
    for (const XmlElement* child : children)
        readPart(*child, index, depth + 1);
}

// Two passes: the first registers every name and creates one Animation per <animation>, the second
// fills their bodies.
void Validator::readAnimations(const XmlElement& e)
{
    checkAttributes(e, {});
    static const QRegularExpression namePattern(QStringLiteral("^\\S+$"));
    for (const XmlElement& child : e.children) {
        if (child.name != QLatin1String("animation")) {
            problem(child.line,
                    QStringLiteral("unexpected <%1> in the animations").arg(child.name));
            continue;
        }
        // Animations past the limit get no entry, and the second pass skips them through the bound
        // on i.
        if (m_model.animations.size() >= size_t(CharacterLimits::animations)) {
            problem(child.line,
                    QStringLiteral("more than %1 animations").arg(CharacterLimits::animations));
            break;
        }
        const QString name = child.value(QStringLiteral("name"));
        if (!namePattern.match(name).hasMatch())
            problem(child.line,
                    QStringLiteral("<animation>: missing or invalid name \"%1\"").arg(name));
        else if (m_model.animationIndex.contains(name))
            problem(child.line, QStringLiteral("duplicate animation \"%1\"").arg(name));
        else
            m_model.animationIndex.insert(name, static_cast<int>(m_model.animations.size()));
        // An entry is made even for an invalid or duplicate name, so the i-th <animation> always
        // pairs with the i-th entry.
        Animation animation;
        animation.name = name;
        animation.line = child.line;
        m_model.animations.push_back(std::move(animation));
    }
    // Names first, so that a return may name an animation further down.
    size_t i = 0;
    for (const XmlElement& child : e.children)
        if (child.name == QLatin1String("animation") && i < m_model.animations.size())
            readAnimation(child, m_model.animations[i++]);
}

void Validator::readAnimation(const XmlElement& e, Animation& animation)
{
    checkAttributes(e, {"name", "duration", "return", "return-ms", "loop"});
    // Longest time an animation may reach: 600000 ms, ten minutes.
    constexpr int longest = 600000;
    // Keys grouped by part and channel; the map orders the resulting tracks by part index, then by
    // channel.
    std::map<std::pair<int, Channel>, std::vector<Key>> channels;
    // Latest key time across all tracks of the animation.
    int lastKey = 0;
    for (const XmlElement& child : e.children) {
        if (child.name == QLatin1String("sound")) {
            checkAttributes(child, {"t", "src"});
            SoundCue cue;
            // t is required; a bad one is reported and becomes 0.
            cue.t = whole(child, QStringLiteral("t"), 0, longest, {}).value_or(0);
            cue.file = child.value(QStringLiteral("src"));
            // The cue is kept only when its file is found; fileData reports a missing one.
            if (fileData(cue.file, child.line))
                animation.sounds.push_back(cue);
            continue;
        }
        if (child.name != QLatin1String("track")) {
            problem(child.line, QStringLiteral("unexpected <%1> in animation \"%2\"")
                                    .arg(child.name, animation.name));
            continue;
        }
        checkAttributes(child, {"part"});
        // Parts are read before animations, so every declared id can be found here.
        const int part = partIndex(child.value(QStringLiteral("part")));
        if (part < 0) {
            problem(child.line, QStringLiteral("animation \"%1\": unknown part \"%2\"")
                                    .arg(animation.name, child.value(QStringLiteral("part"))));
            continue;
        }
        // Per track: keys out of order are reported but still kept, and sorted further down.
        int previous = -1;
        for (const XmlElement& key : child.children) {
            if (key.name != QLatin1String("key")) {
                problem(key.line, QStringLiteral("unexpected <%1> in a track").arg(key.name));
                continue;
            }
            checkAttributes(key, {"t", "dx", "dy", "rotate", "sx", "sy", "scale", "opacity",
                                  "visible", "look", "ease"});
            const auto t = whole(key, QStringLiteral("t"), 0, longest, {});
            const auto curve = ease(key);
            // A key with a bad time or ease is dropped whole; its problems are already reported.
            if (!t || !curve)
                continue;
            const int ms = *t;
            if (ms < previous)
                problem(key.line, QStringLiteral("animation \"%1\": key at t=%2 goes back in time")
                                      .arg(animation.name)
                                      .arg(ms));
            previous = ms;
            lastKey = std::max(lastKey, ms);
            // Appends to the channel of this track's part at the key's time and ease.
            auto set = [&](Channel c, double value) {
                channels[{part, c}].push_back({ms, value, *curve});
            };
            constexpr double far = 100000;
            const std::pair<const char*, Channel> numeric[] = {{"dx", Channel::Dx},
                                                               {"dy", Channel::Dy},
                                                               {"rotate", Channel::Rotate},
                                                               {"sx", Channel::Sx},
                                                               {"sy", Channel::Sy}};
            for (const auto& [attribute, channel] : numeric)
                if (key.has(QLatin1String(attribute)))
                    if (auto v = number(key, QLatin1String(attribute), -far, far, {}))
                        set(channel, *v);
            // scale sets both Sx and Sy; with sx="2" scale="3" in one key, Sx gets 2 and then 3 at
            // the same time.
            if (key.has(QStringLiteral("scale")))
                if (auto v = number(key, QStringLiteral("scale"), -100, 100, {})) {
                    set(Channel::Sx, *v);
                    set(Channel::Sy, *v);
                }
            if (key.has(QStringLiteral("opacity")))
                if (auto v = number(key, QStringLiteral("opacity"), 0, 1, {}))
                    set(Channel::Opacity, *v);
            if (key.has(QStringLiteral("visible")))
                if (auto v = boolean(key, QStringLiteral("visible"), true))
                    set(Channel::Visible, *v ? 1 : 0);
            if (key.has(QStringLiteral("look"))) {
                const QString name = key.value(QStringLiteral("look"));
                // Looks are looked up on the track's own part.
                const int look = lookIndex(m_model.parts[size_t(part)], name);
                if (look < 0)
                    problem(key.line,
                            QStringLiteral("part \"%1\": unknown look \"%2\" in key at t=%3")
                                .arg(m_model.parts[size_t(part)].id, name)
                                .arg(ms));
                else
                    set(Channel::Look, look);
            }
        }
    }
    // stable_sort keeps keys with the same time in the order they were written.
    for (auto& [where, keys] : channels) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.t < b.t; });
        animation.tracks.push_back({where.first, where.second, std::move(keys)});
    }

    // The duration defaults to the last key, so without duration= it can never be too short.
    const auto duration = whole(e, QStringLiteral("duration"), 0, longest, lastKey);
    animation.duration = duration.value_or(lastKey);
    // Reported only for an explicit, valid duration; an invalid one falls back to the last key.
    if (duration && animation.duration < lastKey)
        problem(e.line,
                QStringLiteral("animation \"%1\": duration %2 is shorter than its last key at %3")
                    .arg(animation.name)
                    .arg(animation.duration)
                    .arg(lastKey));
    // return-ms defaults to 150 ms and may be 0 to 10000.
    animation.returnMs = whole(e, QStringLiteral("return-ms"), 0, 10000, 150).value_or(150);
    animation.loop = boolean(e, QStringLiteral("loop"), false).value_or(false);
    // "none" ends without a return, any other non-empty text names the animation to return to, and
    // an empty value keeps the model's default.
    const QString back = e.value(QStringLiteral("return"));
    if (back == QLatin1String("none")) {
        animation.returnKind = Animation::Return::None;
    } else if (!back.isEmpty()) {
        animation.returnKind = Animation::Return::Animation;
        animation.returnAnimation = back;
        // All names were registered in the first pass, so a return may point at a later animation.
        if (!m_model.animationIndex.contains(back))
            problem(e.line, QStringLiteral("animation \"%1\": unknown return animation \"%2\"")
                                .arg(animation.name, back));
    }
}

// Follows each animation's chain of returns until it ends at an animation that does not return to
// another, or at an unknown name.
void Validator::checkReturns()
{
    for (const Animation& start : m_model.animations) {
        const Animation* a = &start;
        for (size_t steps = 0; a && a->returnKind == Animation::Return::Animation; ++steps) {
            a = m_model.animation(a->returnAnimation);
            // Example: A returns to B and B to A; from A the second step lands on A, and the same
            // happens from B, so both are reported. A chain that loops without passing its start,
            // such as A to B to C to B, is stopped once the steps exceed the animation count and
            // is reported on A.
            if (a == &start || steps > m_model.animations.size()) {
                problem(start.line, QStringLiteral("animation \"%1\": its returns come back to "
                                                   "it")
                                        .arg(start.name));
                break;
            }
        }
    }
}

void Validator::readStates(const XmlElement& e)
{
    checkAttributes(e, {});
    // Only these state names are accepted; an unknown one is reported and skipped.
    static const QStringList known = {
        QStringLiteral("RestPose"),     QStringLiteral("Showing"),
        QStringLiteral("Hiding"),       QStringLiteral("Speaking"),
        QStringLiteral("Blinking"),     QStringLiteral("IdlingLevel1"),
        QStringLiteral("IdlingLevel2"), QStringLiteral("IdlingLevel3")};
    for (const XmlElement& state : e.children) {
        if (state.name != QLatin1String("state")) {
            problem(state.line, QStringLiteral("unexpected <%1> in the states").arg(state.name));
            continue;
        }
        checkAttributes(state, {"name", "animation"});
        const QString name = state.value(QStringLiteral("name"));
        if (!known.contains(name)) {
            problem(state.line, QStringLiteral("unknown state \"%1\"").arg(name));
            continue;
        }
        // Reported, and the later list is still inserted.
        if (m_model.states.contains(name))
            problem(state.line, QStringLiteral("state \"%1\" is given twice").arg(name));
        // The animation attribute may name several animations, separated by spaces.
        const QStringList animations =
            state.value(QStringLiteral("animation")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (animations.isEmpty())
            problem(state.line, QStringLiteral("state \"%1\" names no animation").arg(name));
        for (const QString& animation : animations)
            if (!m_model.animationIndex.contains(animation))
                problem(
                    state.line,
                    QStringLiteral("state \"%1\": unknown animation \"%2\"").arg(name, animation));
        // Inserted even with unknown or no animations; those problems already keep the model from
        // being returned.
        m_model.states.insert(name, animations);
    }
    // RestPose is the one state every character must have.
    if (!m_model.states.contains(QStringLiteral("RestPose")))
        problem(e.line, QStringLiteral("<states>: no RestPose state"));
}

void Validator::readMouth(const XmlElement& e)
{
    // The mouth names a part, a closed look and a space-separated list of open looks.
    checkAttributes(e, {"part", "closed", "open"});
    const int part = partIndex(e.value(QStringLiteral("part")));
    if (part < 0) {
        problem(
            e.line,
            QStringLiteral("<mouth>: unknown part \"%1\"").arg(e.value(QStringLiteral("part"))));
        return;
    }
    const Part& p = m_model.parts[size_t(part)];
    auto look = [&](const QString& name) {
        const int index = lookIndex(p, name);
        // An unknown look is reported and stored as -1; the problem keeps the model from being
        // returned.
        if (index < 0)
            problem(e.line,
                    QStringLiteral("<mouth>: part \"%1\" has no look \"%2\"").arg(p.id, name));
        return index;
    };
    MouthShapes mouth;
    mouth.part = part;
    mouth.closed = look(e.value(QStringLiteral("closed")));
    const QStringList open =
        e.value(QStringLiteral("open")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (open.isEmpty())
        problem(e.line, QStringLiteral("<mouth>: no open look"));
    for (const QString& name : open)
        mouth.open.push_back(look(name));
    m_model.mouth = mouth;
}

int Validator::partIndex(const QString& id) const
{
    // -1 for an id no part has.
    return m_partIndex.value(id, -1);
}

int Validator::lookIndex(const Part& part, const QString& name)
{
    // The first look with that name wins; duplicates were reported when read.
    for (size_t i = 0; i < part.looks.size(); ++i)
        if (part.looks[i].name == name)
            return static_cast<int>(i);
    return -1;
}

CharacterReadResult Validator::read()
{
    if (m_data.size() > CharacterLimits::fileBytes)
        return {nullptr,
                {{0, QStringLiteral("the file has %1 bytes, more than the %2 a "
                                    "character file may have")
                         .arg(m_data.size())
                         .arg(CharacterLimits::fileBytes)}}};
    XmlElement root;
    CharacterProblem xmlError;
    // A malformed document stops everything; only the parser's problem is returned.
    if (!parseCharacterXml(m_data, root, xmlError))
        return {nullptr, {xmlError}};
    if (root.name != QLatin1String("character"))
        return {nullptr,
                {{root.line, QStringLiteral("the root element must be <character>, "
                                            "not <%1>")
                                 .arg(root.name)}}};
    checkAttributes(root, {"format", "name", "width", "height", "fps"});
    // The format must be exactly "1".
    if (root.value(QStringLiteral("format")) != QLatin1String("1"))
        problem(root.line, QStringLiteral("<character>: format must be \"1\""));
    m_model.name = root.value(QStringLiteral("name"));
    if (m_model.name.isEmpty())
        problem(root.line, QStringLiteral("<character>: missing attribute \"name\""));
    m_model.file = m_path;
    // Width and height are required, from 1 to 1024; after a problem 1 keeps the picture-size
    // arithmetic in loadLook defined.
    m_model.width = whole(root, QStringLiteral("width"), 1, 1024, {}).value_or(1);
    m_model.height = whole(root, QStringLiteral("height"), 1, 1024, {}).value_or(1);
    // fps defaults to 30 and may be 1 to 60.
    m_model.fps = whole(root, QStringLiteral("fps"), 1, 60, 30).value_or(30);

    // One element per section name; a repeated section is reported and the first is kept.
    std::map<QString, const XmlElement*> sections;
    for (const XmlElement& child : root.children) {
        static const QStringList known = {QStringLiteral("parts"), QStringLiteral("animations"),
                                          QStringLiteral("states"), QStringLiteral("mouth"),
                                          QStringLiteral("embedded")};
        if (!known.contains(child.name))
            problem(child.line, QStringLiteral("unexpected <%1> in <character>").arg(child.name));
        else if (sections.count(child.name) != 0)
            problem(child.line, QStringLiteral("<%1> is given twice").arg(child.name));
        else
            sections[child.name] = &child;
    }
    for (const char* required : {"parts", "animations", "states"})
        if (sections.count(QLatin1String(required)) == 0)
            problem(root.line, QStringLiteral("<character>: no <%1>").arg(QLatin1String(required)));
    // Read first so that the pictures and sounds below resolve from it; its presence, even empty,
    // turns off every read from disk.
    if (sections.count(QStringLiteral("embedded"))) {
        m_packed = true;
        readEmbedded(*sections[QStringLiteral("embedded")]);
    }
    // Parts come before animations and the mouth, which look up part ids.
    if (const auto it = sections.find(QStringLiteral("parts")); it != sections.end()) {
        checkAttributes(*it->second, {});
        for (const XmlElement& part : it->second->children)
            readPart(part, -1, 1);
        if (m_model.parts.empty())
            problem(it->second->line, QStringLiteral("<parts>: no part"));
    }
    // Animations come before states, which check names against animationIndex.
    if (const auto it = sections.find(QStringLiteral("animations")); it != sections.end())
        readAnimations(*it->second);
    if (const auto it = sections.find(QStringLiteral("states")); it != sections.end())
        readStates(*it->second);
    if (const auto it = sections.find(QStringLiteral("mouth")); it != sections.end())
        readMouth(*it->second);
    // Run after all animations, so every return can be followed.
    checkReturns();

    std::vector<int> order(m_model.parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Sorted by z with ties kept in document order. Example: z values 0, -1, 0 give the draw order
    // 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_model.parts[size_t(a)].z < m_model.parts[size_t(b)].z;
    });
    m_model.drawOrder = std::move(order);

    // stable_sort keeps problems on the same line in the order they were found.
    std::stable_sort(
        m_problems.begin(), m_problems.end(),
        [](const CharacterProblem& a, const CharacterProblem& b) { return a.line < b.line; });
    // Any problem at all means no model.
    if (!m_problems.empty())
        return {nullptr, std::move(m_problems)};
    return {std::make_shared<const CharacterModel>(std::move(m_model)), {}};
}

} // namespace

CharacterReadResult validateCharacter(const QString& path, const QByteArray& data)
{
    // A fresh Validator for each call, so nothing carries over between files.
    return Validator(path, data).read();
}
