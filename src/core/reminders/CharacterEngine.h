#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// The character engine as the presenter uses it. Every request returns at once; the
// engine queues the requests of one character and carries them out one after another,
// in the order issued, after the caller has returned to the event loop.
class Character {
public:
    virtual ~Character() = default;
    virtual void setLanguageID(int languageId) = 0;
    virtual int LanguageID() const = 0;
    // The size of the character's frame in screen pixels.
    virtual qint16 Width() const = 0;
    virtual qint16 Height() const = 0;
    // Places the frame's top-left corner: at once while hidden, gliding while visible.
    virtual void MoveTo(int x, int y) = 0;
    virtual void Show() = 0;
    virtual void Play(const QString& animation) = 0;
    virtual void Speak(const QString& text) = 0;
    // A choice that the balloons of later Speak requests offer under the words, such as
    // "Later"; empty for none. Not queued.
    virtual void setBalloonChoice(const QString& label) = 0;
    virtual void Hide() = 0;
    // Not queued: ends the running request where it is and drops every request still
    // waiting; requests issued afterwards run as usual.
    virtual void Stop() = 0;
};

// The engine's collection of loaded characters, and the Click event.
class CharacterEngine {
public:
    virtual ~CharacterEngine() = default;
    // Loads a character under a name from a bare file name ("Merlin.acs"). Loading a name
    // that is already loaded keeps the loaded character. Raises a RuntimeError when the
    // file cannot be found or read.
    virtual void Load(const QString& name, const QString& file) = 0;
    // The loaded character of that name; raises a RuntimeError when there is none.
    virtual std::shared_ptr<Character> Item(const QString& name) = 0;
    // Removes the character and its window at once, whatever it is doing.
    virtual void Unload(const QString& name) = 0;
    // Raised when the user clicks a character's shape (a drag is not a click).
    virtual void setClickHandler(std::function<void(const QString& characterName)> handler) = 0;
    // Raised when the user picks the choice that a character's balloon offers.
    virtual void setChoiceHandler(std::function<void(const QString& characterName)> handler) = 0;
};
