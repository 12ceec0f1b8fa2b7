/*
 * Builds the run-time error exception from a code, the place it happened and a detail. The report
 * text is made once in the constructor and kept, so what() returns a pointer that lives as long as
 * the error. within() makes a new error with a wider place, and raiseError throws.
 */
#include "RuntimeError.h"

QString errorDescription(ErrorCode code)
{
    switch (code) {
    case ErrorCode::InvalidArgument:
        return QStringLiteral("Invalid procedure call or argument");
    case ErrorCode::Overflow:
        return QStringLiteral("Overflow");
    case ErrorCode::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case ErrorCode::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case ErrorCode::FileNotFound:
        return QStringLiteral("File not found");
    case ErrorCode::PermissionDenied:
        return QStringLiteral("Permission denied");
    case ErrorCode::PathFileAccess:
        return QStringLiteral("Path/File access error");
    case ErrorCode::ObjectRequired:
        return QStringLiteral("Object required");
    case ErrorCode::CharacterError:
        return QStringLiteral("Character error");
    }
    return QStringLiteral("Application-defined or object-defined error");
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
    // Outer contexts go in front: "Load" around "Main" gives "Load, Main".
    const QString place = m_where.isEmpty() ? context : context + QStringLiteral(", ") + m_where;
    return RuntimeError(m_code, place, m_detail);
}

QString RuntimeError::report() const
{
    // A TypeMismatch in "Load" with detail "x" reads "Run-time error N: Type mismatch in Load. x",
    // where N is number().
    QString text = QStringLiteral("Run-time error %1: %2").arg(number()).arg(description());
    if (!m_where.isEmpty())
        text += QStringLiteral(" in %1").arg(m_where);
    if (!m_detail.isEmpty())
        text += QStringLiteral(". %1").arg(m_detail);
    return text;
}

const char* RuntimeError::what() const noexcept
{
    return m_what.c_str();
}

void raiseError(ErrorCode code, const QString& where, const QString& detail)
{
    throw RuntimeError(code, where, detail);
}
