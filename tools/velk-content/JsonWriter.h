#pragma once

#include <QByteArray>
#include <QString>

// A JSON text built in the order it is written: the dump's keys stay in the order in which
// VELK reads them, which a reader of the output expects (QJsonObject would sort them).
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray(const char* key = nullptr);
    void endArray();
    void key(const char* name);
    void value(const QString& text);
    void value(qint64 number);
    void null();
    void field(const char* name, const QString& text);
    void field(const char* name, qint64 number);

    const QByteArray& text() const { return m_out; }

private:
    void separate();
    void newline();

    QByteArray m_out;
    int m_depth = 0;
    bool m_first = true;
    bool m_afterKey = false;
};
