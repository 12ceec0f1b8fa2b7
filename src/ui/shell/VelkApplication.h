#pragma once

#include <QApplication>

class RuntimeError;

// The one place that reports an uncaught run-time error: a message box and a line on
// standard error, then the program ends with a non-zero status.
class VelkApplication : public QApplication {
public:
    VelkApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    void setBaseDir(const QString& baseDir) { m_baseDir = baseDir; }
    // Reports an error raised outside the event loop (during start-up, before exec).
    void reportAndExit(const RuntimeError& error);

private:
    void report(const QString& text);

    QString m_baseDir;
    bool m_ending = false;
};
