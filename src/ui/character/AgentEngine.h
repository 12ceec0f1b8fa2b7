#pragma once

#include "core/reminders/CharacterEngine.h"

#include "AgentCharacter.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

// The character engine of the program: loads character files found beside the program and
// runs each loaded character's queue, window and balloon.
class AgentEngine : public CharacterEngine {
public:
    // Bare character file names are looked up in `baseDir`, then in its `characters` folder.
    explicit AgentEngine(QString baseDir, EngineOptions options = {});
    ~AgentEngine() override;

    // A name that is already loaded keeps its character, whatever the file.
    void Load(const QString& name, const QString& file) override;
    std::shared_ptr<Character> Item(const QString& name) override;
    void Unload(const QString& name) override;
    void setClickHandler(std::function<void(const QString& characterName)> handler) override;
    void setChoiceHandler(std::function<void(const QString& characterName)> handler) override;

    // The loaded character of that name, or null.
    std::shared_ptr<AgentCharacter> character(const QString& name) const;

    // How long after an Unload the engine gives the freed memory back to the system.
    static constexpr int releaseAfterMs = 1000;

private:
    QString m_baseDir;
    EngineOptions m_options;
    std::unique_ptr<EngineTimer> m_releaseTimer;
    std::map<QString, std::shared_ptr<AgentCharacter>> m_characters;
    std::function<void(const QString&)> m_clickHandler;
    std::function<void(const QString&)> m_choiceHandler;
};
