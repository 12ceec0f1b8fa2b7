/*
 * Tests PickExercise, which picks one exercise of a body area from a list. It takes the least
 * shown exercises, leaves out the last pick when there is another choice, and lets the random draw
 * choose among the candidates. The fake random source hands out the queued draws and counts
 * reseeds: one per pick when the area has exercises, none when it has none.
 */
#include "Fakes.h"
#include "ViewerFixtures.h"

#include "core/screens/ExercisePicker.h"

#include <QTest>

// Registers QList<int> so it can serve as a data column.
Q_DECLARE_METATYPE(QList<int>)

class tst_ExercisePicker : public QObject {
    Q_OBJECT

private slots:
    // Three Neck exercises with IDs 1, 2, 3 and the given counts, one Upper Back exercise
    // (ID 9, count 0) that must never be picked for Neck.
    void picksLeastShownOtherThanLastPick_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("lastPick");
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("expected");
        // With two candidates, draws of 0.0 and 0.49 take the first and 0.99 takes the second.
        QTest::newRow("0,0,1 first of two") << QList<int>{0, 0, 1} << 0 << 0.0 << 1;
        QTest::newRow("0,0,1 second of two") << QList<int>{0, 0, 1} << 0 << 0.99 << 2;
        QTest::newRow("0,0,1 just below a half") << QList<int>{0, 0, 1} << 0 << 0.49 << 1;
        QTest::newRow("0,0,1 last pick 1 leaves 2") << QList<int>{0, 0, 1} << 1 << 0.0 << 2;
        QTest::newRow("0,0,1 last pick 2 leaves 1") << QList<int>{0, 0, 1} << 2 << 0.99 << 1;
        // Counts 2, 1, 1 with last pick 1: ID 1 is not among the least shown, so IDs 2 and 3
        // remain, and 0.99 takes 3.
        QTest::newRow("last pick outside least shown") << QList<int>{2, 1, 1} << 1 << 0.99 << 3;
        // Counts 0, 1, 1 with last pick 1: the only least shown is the last pick, so the next
        // count, 1, gives IDs 2 and 3, and 0.99 takes 3.
        QTest::newRow("only least shown is last pick: next least")
            << QList<int>{0, 1, 1} << 1 << 0.99 << 3;
        // Counts 0, 2, 1: the next count up is 1, held only by ID 3, so even a draw of 0.0 takes
        // it.
        QTest::newRow("only least shown is last pick: strict next")
            << QList<int>{0, 2, 1} << 1 << 0.0 << 3;
        // Counts above 10000 still work: 10001 is the least, held by IDs 1 and 3, and 0.99 takes
        // 3.
        QTest::newRow("counts above the search start still pick")
            << QList<int>{10001, 10002, 10001} << 0 << 0.99 << 3;
    }
    void picksLeastShownOtherThanLastPick()
    {
        QFETCH(QList<int>, counts);
        QFETCH(int, lastPick);
        QFETCH(double, draw);
        QFETCH(int, expected);
        ExerciseList list;
        // ID 9 comes first in the list but belongs to another area.
        list.append(makeExercise(9, "Upper Back & Arms"));
        for (int i = 0; i < counts.size(); ++i)
            list.append(makeExercise(qint16(i + 1), "Neck", counts[i]));
        FakeRandom random;
        random.values = {draw};
        const auto pick = PickExercise(list, "Neck", qint16(lastPick), random);
        QVERIFY(pick);
        QCOMPARE(pick->ID(), expected);
        // Exactly one reseed for this one pick.
        QCOMPARE(random.reseeds, 1);
    }

    void areaWithOnlyTheLastPickPicksItAgain()
    {
        ExerciseList list;
        list.append(makeExercise(4, "Neck", 3));
        FakeRandom random;
        // The area's only exercise is also the last pick, and it is returned rather than nothing.
        const auto pick = PickExercise(list, "Neck", 4, random);
        QVERIFY(pick);
        QCOMPARE(pick->ID(), 4);
    }

    void emptyOrUnknownAreaPicksNothing_data()
    {
        QTest::addColumn<QString>("category");
        QTest::newRow("no exercise in area") << "Lower Back & Legs";
        QTest::newRow("comparison is case-sensitive") << "neck";
    }
    void emptyOrUnknownAreaPicksNothing()
    {
        QFETCH(QString, category);
        ExerciseList list;
        list.append(makeExercise(1, "Neck"));
        FakeRandom random;
        QVERIFY(!PickExercise(list, category, 0, random));
        // With no candidates there is no pick and no reseed.
        QCOMPARE(random.reseeds, 0);
    }
};

QTEST_GUILESS_MAIN(tst_ExercisePicker)
#include "tst_exercisepicker.moc"
