// The puppet's parts: their tree, ids, rest positions and looks.

#include "CharacterValidation.h"

#include "CharacterLimits.h"
#include "CharacterXml.h"

#include <QRegularExpression>

#include <algorithm>

// Reads one part, appends it to m_model.parts, then reads its non-look children with this part as
// their parent. This recursion puts parents before their children. A wrong element name, too deep
// a nesting or too many parts returns before anything is added, so the part's children are not
// read either.
void CharacterValidation::readPart(const XmlElement& e, int parent, int depth)
{
    if (e.name != QLatin1String("part")) {
        problem(e.line, QStringLiteral("unexpected <%1> in the parts").arg(e.name));
        return;
    }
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
    // An id is one or more ASCII letters, digits, underscores or hyphens, so an empty id fails.
    static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    Part part;
    part.id = e.value(QStringLiteral("id"));
    part.parent = parent;
    part.line = e.line;
    // A part with a bad or duplicate id is still added; the reported problem is what refuses the
    // file.
    if (!idPattern.match(part.id).hasMatch())
        problem(e.line, QStringLiteral("<part>: missing or invalid id \"%1\"").arg(part.id));
    else if (partIndex(part.id) >= 0)
        problem(e.line, QStringLiteral("duplicate part id \"%1\"").arg(part.id));

    constexpr double far = 100000;
    part.x = number(e, QStringLiteral("x"), -far, far, 0.0).value_or(0);
    part.y = number(e, QStringLiteral("y"), -far, far, 0.0).value_or(0);
    part.pivotX = number(e, QStringLiteral("pivot-x"), -far, far, 0.0).value_or(0);
    part.pivotY = number(e, QStringLiteral("pivot-y"), -far, far, 0.0).value_or(0);
    part.z = whole(e, QStringLiteral("z"), -1000, 1000, 0).value_or(0);
    auto& rest = part.rest;
    rest.fill(0);
    // scale is the default for sx and sy: scale="2" sx="3" gives sx 3 and sy 2. An invalid sx
    // falls back to 1, not to scale.
    const double scale = number(e, QStringLiteral("scale"), -100, 100, 1.0).value_or(1);
    rest[int(Channel::Rotate)] = number(e, QStringLiteral("rotate"), -far, far, 0.0).value_or(0);
    rest[int(Channel::Sx)] = number(e, QStringLiteral("sx"), -100, 100, scale).value_or(1);
    rest[int(Channel::Sy)] = number(e, QStringLiteral("sy"), -100, 100, scale).value_or(1);
    rest[int(Channel::Opacity)] = number(e, QStringLiteral("opacity"), 0, 1, 1.0).value_or(1);
    // true and false are stored as 1 and 0.
    rest[int(Channel::Visible)] = boolean(e, QStringLiteral("visible"), true).value_or(true);

    std::vector<int> lookLines;
    // svg= makes a single look named "default", and any `<look>` children are then refused.
    if (e.has(QStringLiteral("svg"))) {
        part.looks.push_back({QStringLiteral("default"), e.value(QStringLiteral("svg")), {}, {}});
        lookLines.push_back(e.line);
    }
    std::vector<const XmlElement*> children;
    for (const XmlElement& child : e.children) {
        if (child.name != QLatin1String("look")) {
            children.push_back(&child);
            continue;
        }
        checkAttributes(child, {"name", "svg"});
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
        part.looks.push_back({name, child.value(QStringLiteral("svg")), {}, {}});
        lookLines.push_back(child.line);
    }
    for (size_t i = 0; i < part.looks.size(); ++i) {
        // Every look is a picture the renderer draws in full.
        if (++m_looks > CharacterLimits::looks) {
            problem(lookLines[i], QStringLiteral("more than %1 looks").arg(CharacterLimits::looks));
            break;
        }
        // A look without svg= has already been reported, so no file is loaded for it.
        if (!part.looks[i].file.isEmpty())
            loadLook(part.looks[i], lookLines[i]);
    }
    // Without a look attribute the rest look stays 0, the first look. An unknown name is reported
    // and also falls back to 0.
    if (e.has(QStringLiteral("look"))) {
        const int look = lookIndex(part, e.value(QStringLiteral("look")));
        if (look < 0)
            problem(e.line, QStringLiteral("part \"%1\": unknown look \"%2\"")
                                .arg(part.id, e.value(QStringLiteral("look"))));
        rest[int(Channel::Look)] = std::max(look, 0);
    }

    const int index = static_cast<int>(m_model.parts.size());
    // With duplicate ids, the first part keeps the index.
    if (!m_partIndex.contains(part.id))
        m_partIndex.insert(part.id, index);
    m_model.parts.push_back(std::move(part));
    // Children are read after the push, so `index` already refers to this part.
    for (const XmlElement* child : children)
        readPart(*child, index, depth + 1);
}

int CharacterValidation::partIndex(const QString& id) const
{
    return m_partIndex.value(id, -1);
}

// Linear search that returns the first look with the name, or -1.
int CharacterValidation::lookIndex(const Part& part, const QString& name)
{
    for (size_t i = 0; i < part.looks.size(); ++i)
        if (part.looks[i].name == name)
            return static_cast<int>(i);
    return -1;
}
