/*
 * Tests for the content record classes. Default-constructed Exercise, Posture, Step and Animations
 * must start with zero numbers and empty text. The use counter of Exercise, Posture and Animations
 * must climb to the qint16 maximum and then throw a RuntimeError while keeping its value. An
 * ExerciseList copy must reach the same records as the list it was copied from.
 */
#include "core/base/RuntimeError.h"
#include "core/content/ContentLists.h"

#include <QTest>

#include <functional>

class tst_Records : public QObject {
    Q_OBJECT

private slots:
    void initialValues();
    void addCountStopsAtTheLimit_data();
    void addCountStopsAtTheLimit();
    void listCopiesShareRecords();
};

void tst_Records::initialValues()
{
    const Exercise exercise;
    QCOMPARE(exercise.ID(), qint16(0));
    QCOMPARE(exercise.Count(), qint16(0));
    QVERIFY(exercise.Name().isEmpty() && exercise.Instructions().isEmpty() &&
            exercise.Category().isEmpty() && exercise.Image().isEmpty());

    const Posture posture;
    QCOMPARE(posture.ID(), qint16(0));
    QCOMPARE(posture.Count(), qint16(0));
    QVERIFY(posture.Name().isEmpty() && posture.Message().isEmpty());

    const Step step;
    QVERIFY(step.Name().isEmpty() && step.Description().isEmpty() && step.Image().isEmpty());

    const Animations animations;
    QCOMPARE(animations.ID(), qint16(0));
    QCOMPARE(animations.Count(), qint16(0));
    QVERIFY(animations.StartAni().isEmpty() && animations.EndAni().isEmpty() &&
            animations.IdleAni1().isEmpty() && animations.IdleAni2().isEmpty());
}

namespace {

// Drives one record class through AddCount and reads its Count back.
struct Counted {
    // Each lambda captures the shared_ptr, so the record stays alive as long as either function is
    // held.
    std::function<void()> add;
    std::function<qint16()> count;
};

// Hides the record type so one data-driven test covers Exercise, Posture and Animations; both
// lambdas hold the same pointer, so add and count act on one object.
template <typename Record> Counted counted(std::shared_ptr<Record> record)
{
    return {[record] { record->AddCount(); },
            [record] {
                return record->Count();
            }};
}

} // namespace

void tst_Records::addCountStopsAtTheLimit_data()
{
    // The column holds a factory, so the record is only made when the test function runs the row.
    QTest::addColumn<std::function<Counted()>>("make");
    QTest::newRow("Exercise") << std::function(
        [] { return counted(std::make_shared<Exercise>()); });
    QTest::newRow("Posture") << std::function([] { return counted(std::make_shared<Posture>()); });
    QTest::newRow("Animations") << std::function(
        [] { return counted(std::make_shared<Animations>()); });
}

void tst_Records::addCountStopsAtTheLimit()
{
    QFETCH(std::function<Counted()>, make);
    const Counted record = make();
    // 32766 calls leave the count one below 32767, the largest qint16, so the next add reaches
    // that limit exactly.
    for (int i = 0; i < 32766; ++i)
        record.add();
    QCOMPARE(record.count(), qint16(32766));
    record.add();
    QCOMPARE(record.count(), qint16(32767));
    // One more use must throw rather than wrap to -32768, and the compare after the catch shows
    // the failed add left the count at 32767.
    try {
        record.add();
        QFAIL("the 32768th use must overflow");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), 6);
    }
    QCOMPARE(record.count(), qint16(32767));
}

void tst_Records::listCopiesShareRecords()
{
    ExerciseList mainList;
    mainList.append(std::make_shared<Exercise>());
    // The copy shares the record pointers, so a count added through mainList is read back through
    // presenterCopy; the list is indexed from 1.
    const ExerciseList presenterCopy = mainList;
    mainList[1]->AddCount();
    QCOMPARE(presenterCopy[1]->Count(), qint16(1));
}

QTEST_GUILESS_MAIN(tst_Records)
#include "tst_records.moc"
