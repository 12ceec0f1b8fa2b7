#pragma once

#include "core/content/ContentLists.h"

#include <QString>

// What the windows ask of the main window, one interface per asker, so that each sees only
// its own part of the schedule. frmMain implements all three; tests use RecordingMain
// (tests/support).

// The presenter: the exercise invitation that ends in the exercise viewer, the counts, and
// the sentence shown last.
class PresenterOperations {
public:
    virtual ~PresenterOperations() = default;
    virtual void StartRandom() = 0;
    virtual void AddCount(const QString& strAction, qint16 intID) = 0;
    virtual void SetLastPosReminder(qint16 intTemp) = 0;
    virtual qint16 GetLastPosReminder() const = 0;
    // For the history: a click on the character.
    virtual void CharacterClicked() {}
    // Whether the exercise invitation about to be shown may offer "Later".
    virtual bool laterOffered() const { return false; }
    // "Later" picked on the invitation.
    virtual void LaterClicked() {}
    // The invitation has left without the exercises being opened.
    virtual void InvitationUnanswered() {}
};

// The exercise viewer: the counts, and the exercises picked last.
class ExerciseViewerOperations {
public:
    virtual ~ExerciseViewerOperations() = default;
    virtual void AddCount(const QString& strAction, qint16 intID) = 0;
    virtual void SetLastExercises(const Int16Array& arrTemp) = 0;
    virtual Int16Array GetLastExercises() const = 0;
    // For the history: an exercise shown in the viewer for the first time since it opened
    // (from a reminder, or while browsing).
    virtual void ExerciseShown(qint16 intID, bool blnFromReminder)
    {
        Q_UNUSED(intID);
        Q_UNUSED(blnFromReminder);
    }
};

// The options dialog: the interval, and the schedule started again with it.
class OptionsOperations {
public:
    virtual ~OptionsOperations() = default;
    virtual void ResetExercise() = 0;
    virtual void ResetPosture(bool blnFirst) = 0;
    virtual double GetTimeInterval() const = 0;
    virtual void SetTimeInterval(double inTime) = 0;
};
