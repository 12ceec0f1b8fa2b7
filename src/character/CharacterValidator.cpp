/*
 * Reads one character description from start to end: a size check, an XML parse into an element
 * tree and a root check, then each section's rules in a fixed order, and finally the parts' draw
 * order. Only the size, parse and root-name checks end the reading at once; every later problem is
 * collected and the reading goes on. <embedded> is read before the other sections, so that they
 * can take their files from it. A model is returned only when no problem at all was found;
 * otherwise the problems come back sorted by line.
 */
#include "CharacterValidator.h"
#include "CharacterValidation.h"

#include "CharacterLimits.h"
#include "CharacterXml.h"

#include <algorithm>
#include <map>

CharacterReadResult CharacterValidation::read()
{
    if (m_data.size() > CharacterLimits::fileBytes)
        return {nullptr,
                {{0, QStringLiteral("the file has %1 bytes, more than the %2 a "
                                    "character file may have")
                         .arg(m_data.size())
                         .arg(CharacterLimits::fileBytes)}}};
    XmlElement root;
    CharacterProblem xmlError;
    if (!parseCharacterXml(m_data, root, xmlError))
        return {nullptr, {xmlError}};
    if (root.name != QLatin1String("character"))
        return {nullptr,
                {{root.line, QStringLiteral("the root element must be <character>, "
                                            "not <%1>")
                                 .arg(root.name)}}};
    checkAttributes(root, {"format", "name", "width", "height", "fps"});
    if (root.value(QStringLiteral("format")) != QLatin1String("1"))
        problem(root.line, QStringLiteral("<character>: format must be \"1\""));
    m_model.name = root.value(QStringLiteral("name"));
    if (m_model.name.isEmpty())
        problem(root.line, QStringLiteral("<character>: missing attribute \"name\""));
    m_model.file = m_path;
    // With no fallback, a missing or bad width gives none; value_or(1) only keeps the field
    // filled.
    m_model.width = whole(root, QStringLiteral("width"), 1, 1024, {}).value_or(1);
    m_model.height = whole(root, QStringLiteral("height"), 1, 1024, {}).value_or(1);
    m_model.fps = whole(root, QStringLiteral("fps"), 1, 60, 30).value_or(30);

    std::map<QString, const XmlElement*> sections;
    for (const XmlElement& child : root.children) {
        static const QStringList known = {QStringLiteral("parts"), QStringLiteral("animations"),
                                          QStringLiteral("states"), QStringLiteral("mouth"),
                                          QStringLiteral("embedded")};
        // Of a repeated section the first is kept and each later one is reported.
        if (!known.contains(child.name))
            problem(child.line, QStringLiteral("unexpected <%1> in <character>").arg(child.name));
        else if (sections.count(child.name) != 0)
            problem(child.line, QStringLiteral("<%1> is given twice").arg(child.name));
        else
            sections[child.name] = &child;
    }
    // A missing required section is reported on the root's line, and the sections that are present
    // are still read.
    for (const char* required : {"parts", "animations", "states"})
        if (sections.count(QLatin1String(required)) == 0)
            problem(root.line, QStringLiteral("<character>: no <%1>").arg(QLatin1String(required)));
    if (sections.count(QStringLiteral("embedded"))) {
        m_packed = true;
        readEmbedded(*sections[QStringLiteral("embedded")]);
    }
    if (const auto it = sections.find(QStringLiteral("parts")); it != sections.end()) {
        checkAttributes(*it->second, {});
        // Top-level parts have no parent, shown as -1, and start at depth 1.
        for (const XmlElement& part : it->second->children)
            readPart(part, -1, 1);
        if (m_model.parts.empty())
            problem(it->second->line, QStringLiteral("<parts>: no part"));
    }
    if (const auto it = sections.find(QStringLiteral("animations")); it != sections.end())
        readAnimations(*it->second);
    if (const auto it = sections.find(QStringLiteral("states")); it != sections.end())
        readStates(*it->second);
    if (const auto it = sections.find(QStringLiteral("mouth")); it != sections.end())
        readMouth(*it->second);
    // Runs after animations and states, since it checks what they have read.
    checkReturns();

    std::vector<int> order(m_model.parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Parts with equal z keep their document order: z values 2, 0, 2 give the draw order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_model.parts[size_t(a)].z < m_model.parts[size_t(b)].z;
    });
    m_model.drawOrder = std::move(order);

    std::stable_sort(
        m_problems.begin(), m_problems.end(),
        [](const CharacterProblem& a, const CharacterProblem& b) { return a.line < b.line; });
    if (!m_problems.empty())
        return {nullptr, std::move(m_problems)};
    return {std::make_shared<const CharacterModel>(std::move(m_model)), {}};
}

CharacterReadResult validateCharacter(const QString& path, const QByteArray& data)
{
    return CharacterValidation(path, data).read();
}
