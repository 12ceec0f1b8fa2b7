#include "Animations.h"
#include "Exercise.h"
#include "Posture.h"

#include "core/base/Conversions.h"

// The limit is tested before the new value is stored, so a count never wraps.
void Exercise::AddCount()
{
    m_count = addInt16(m_count, 1);
}

void Posture::AddCount()
{
    m_count = addInt16(m_count, 1);
}

void Animations::AddCount()
{
    m_count = addInt16(m_count, 1);
}
