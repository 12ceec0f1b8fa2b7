#include "AgentEngine.h"

#include "character/CharacterFile.h"

#include "core/base/Paths.h"
#include "core/base/RuntimeError.h"
#include "ui/shell/Platform.h"

#include <QCoreApplication>

AgentEngine::AgentEngine(QString baseDir, EngineOptions options)
    : m_baseDir(std::move(baseDir))
    , m_options(std::move(options))
{
    if (!m_options.clock)
        m_options.clock = std::make_shared<QtEngineClock>();
    m_releaseTimer = m_options.clock->createTimer();
}

AgentEngine::~AgentEngine()
{
    for (auto& [name, character] : m_characters)
        character->unload();
}

void AgentEngine::Load(const QString& name, const QString& file)
{
    if (m_characters.count(name) != 0)
        return;
    const QString path = findCharacterFile(m_baseDir, file);
    if (path.isEmpty())
        raiseError(
            ErrorCode::FileNotFound, file,
            QCoreApplication::translate("AgentEngine", "looked in %1 and in its characters folder")
                .arg(resolvePath(m_baseDir, QStringLiteral("."))));
    auto character = std::make_shared<AgentCharacter>(name, loadCharacterFile(path), m_options);
    QObject::connect(character.get(), &AgentCharacter::clicked, [this, name] {
        if (m_clickHandler)
            m_clickHandler(name);
    });
    QObject::connect(character.get(), &AgentCharacter::choicePicked, [this, name] {
        if (m_choiceHandler)
            m_choiceHandler(name);
    });
    m_characters.emplace(name, std::move(character));
}

std::shared_ptr<Character> AgentEngine::Item(const QString& name)
{
    const auto it = m_characters.find(name);
    if (it == m_characters.end())
        raiseError(
            ErrorCode::CharacterError, name,
            QCoreApplication::translate("AgentEngine", "no character of this name is loaded"));
    return it->second;
}

void AgentEngine::Unload(const QString& name)
{
    const auto it = m_characters.find(name);
    if (it == m_characters.end())
        return;
    it->second->unload();
    m_characters.erase(it);
    // A character takes several megabytes while it is loaded (its file, its pictures, its
    // frames); freed, they stay with the heap in pieces between the objects that outlive a
    // presentation, and a program that shows its character every few minutes would keep a
    // little more each time. Handing the free pages back keeps it at the size of one showing,
    // once the presenter has let go of the character and its windows have been deleted.
    m_releaseTimer->start(releaseAfterMs, [] { releaseFreedMemory(); });
}

void AgentEngine::setClickHandler(std::function<void(const QString&)> handler)
{
    m_clickHandler = std::move(handler);
}

void AgentEngine::setChoiceHandler(std::function<void(const QString&)> handler)
{
    m_choiceHandler = std::move(handler);
}

std::shared_ptr<AgentCharacter> AgentEngine::character(const QString& name) const
{
    const auto it = m_characters.find(name);
    return it == m_characters.end() ? nullptr : it->second;
}
