/*
 * Turns run-time error codes into translated text and into the exception the program throws.
 * errorDescription maps each code to its message, with a generic message for any value the switch
 * does not name. The constructor builds the full report once and keeps it, so what() can hand out
 * a pointer without building text. within makes a new error with an outer place in front of the
 * old one, and raiseError throws.
 */
#include "RuntimeError.h"

#include <QCoreApplication>

namespace {

// The QT_TRANSLATE_NOOP marks only list the literals for extraction; the lookup in context
// "RuntimeError" happens here.
QString translated(const char* text)
{
    return QCoreApplication::translate("RuntimeError", text);
}

} // namespace

QString errorDescription(ErrorCode code)
{
    switch (code) {
    case ErrorCode::InvalidArgument:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "Invalid procedure call or argument"));
    case ErrorCode::Overflow:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "Overflow"));
    case ErrorCode::SubscriptOutOfRange:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "Subscript out of range"));
    case ErrorCode::TypeMismatch:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "Type mismatch"));
    case ErrorCode::FileNotFound:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "File not found"));
    case ErrorCode::PermissionDenied:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "Permission denied"));
    case ErrorCode::PathFileAccess:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "Path/File access error"));
    case ErrorCode::ObjectRequired:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "Object required"));
    case ErrorCode::CharacterError:
        return translated(QT_TRANSLATE_NOOP("RuntimeError", "Character error"));
    }
    // Reached for an integer cast to ErrorCode that names no listed code.
    return translated(
        QT_TRANSLATE_NOOP("RuntimeError", "Application-defined or object-defined error"));
}

RuntimeError::RuntimeError(ErrorCode code, QString where, QString detail)
    : m_code(code)
    , m_where(std::move(where))
    , m_detail(std::move(detail))
    , m_what(report().toStdString())
{}

QString RuntimeError::description() const
{
    return errorDescription(m_code);
}

RuntimeError RuntimeError::within(const QString& context) const
{
    // For place "item 3" and context "data/exercise.xml" this gives "data/exercise.xml, item 3";
    // an empty place gives the context alone.
    const QString place = m_where.isEmpty() ? context : context + QStringLiteral(", ") + m_where;
    return RuntimeError(m_code, place, m_detail);
}

QString RuntimeError::report() const
{
    // For TypeMismatch, place "options.xml" and detail "bad" this gives "Run-time error 13: Type
    // mismatch in options.xml. bad".
    QString text = translated(QT_TRANSLATE_NOOP("RuntimeError", "Run-time error %1: %2"))
                       .arg(number())
                       .arg(description());
    if (!m_where.isEmpty())
        text += translated(QT_TRANSLATE_NOOP("RuntimeError", " in %1")).arg(m_where);
    if (!m_detail.isEmpty())
        text += QStringLiteral(". %1").arg(m_detail);
    return text;
}

const char* RuntimeError::what() const noexcept
{
    // Valid only as long as this exception object lives.
    return m_what.c_str();
}

void raiseError(ErrorCode code, const QString& where, const QString& detail)
{
    throw RuntimeError(code, where, detail);
}
