// Records events into a history as fast as it can, printing each event's number once its
// transaction has committed, until it is killed.
#include "database/HistoryStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    HistoryStore store(QString::fromLocal8Bit(argv[1]));
    if (!store.open(QDate(2026, 3, 2))) {
        std::fprintf(stderr, "cannot open: %d %s\n", int(store.problem()),
                     qPrintable(store.problemDetail()));
        return 1;
    }
    std::puts("open");
    std::fflush(stdout);
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    for (qint64 n = QByteArray(argv[2]).toLongLong();; ++n) {
        HistoryEvent event;
        event.kind = HistoryEventKind::Reminder;
        event.at = start.addSecs(n);
        event.detail = QString::number(n);
        event.due = event.at;
        if (!store.record(event)) {
            std::fprintf(stderr, "cannot record: %s\n", qPrintable(store.problemDetail()));
            return 1;
        }
        std::printf("%lld\n", n);
        std::fflush(stdout);
    }
}
