/*
 * Builds the test data the viewer tests share: exercises with a chosen ID, body area and count,
 * and the list of three body areas.
 */
#pragma once

// Exercises and body areas for the viewers' tests, and the main window they call.

#include "RecordingMain.h"

#include <QStringList>

// Every exercise shares title.gif as its title picture, its instructions read "Instructions <id>",
// and AddCount runs once per unit of count.
inline std::shared_ptr<Exercise> makeExercise(qint16 id, const QString& category, int count = 0,
                                              const QString& image = QStringLiteral("picture.gif"))
{
    auto exercise = std::make_shared<Exercise>();
    exercise->setID(id);
    exercise->setName(QStringLiteral("title.gif"));
    exercise->setImage(image);
    exercise->setCategory(category);
    exercise->setInstructions(QStringLiteral("Instructions %1").arg(id));
    for (int i = 0; i < count; ++i)
        exercise->AddCount();
    return exercise;
}

inline CategoryList bodyAreas()
{
    CategoryList areas;
    areas.append(QStringLiteral("Neck"));
    areas.append(QStringLiteral("Upper Back & Arms"));
    areas.append(QStringLiteral("Lower Back & Legs"));
    return areas;
}
