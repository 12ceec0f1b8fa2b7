// What the engine plays for each of its states, and the mouth's looks for speaking.

#include "CharacterValidation.h"

#include "CharacterXml.h"

#include <QStringList>

// Maps each known state name to the animation names it lists. It checks those names against
// animationIndex, so animations must be read first. A RestPose state is required.
void CharacterValidation::readStates(const XmlElement& e)
{
    checkAttributes(e, {});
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
        // A state with an unknown name is not stored at all.
        if (!known.contains(name)) {
            problem(state.line, QStringLiteral("unknown state \"%1\"").arg(name));
            continue;
        }
        // A duplicate is reported, and insert then replaces the earlier list.
        if (m_model.states.contains(name))
            problem(state.line, QStringLiteral("state \"%1\" is given twice").arg(name));
        // Only spaces separate names: "wave  nod" gives wave and nod, while a tab stays part of a
        // name.
        const QStringList animations =
            state.value(QStringLiteral("animation")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (animations.isEmpty())
            problem(state.line, QStringLiteral("state \"%1\" names no animation").arg(name));
        for (const QString& animation : animations)
            if (!m_model.animationIndex.contains(animation))
                problem(
                    state.line,
                    QStringLiteral("state \"%1\": unknown animation \"%2\"").arg(name, animation));
        m_model.states.insert(name, animations);
    }
    if (!m_model.states.contains(QStringLiteral("RestPose")))
        problem(e.line, QStringLiteral("<states>: no RestPose state"));
}

// Needs the parts already read. An unknown part stores nothing, leaving m_model.mouth as it was.
// Unknown look names are reported, and their -1 indices are kept in the shapes.
void CharacterValidation::readMouth(const XmlElement& e)
{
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
    // This replaces any earlier mouth, so a later `<mouth>` element wins.
    m_model.mouth = mouth;
}
