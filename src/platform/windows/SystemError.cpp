/*
 * Asks Windows for an error code's message, which Windows allocates and this code frees, trimmed
 * of its trailing line end; a code with no text becomes "system error" and its number.
 */
#include "SystemError.h"

#include <windows.h>

QString systemErrorText(unsigned long error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed()
                                 : QStringLiteral("system error %1").arg(error);
    LocalFree(text);
    return message;
}
