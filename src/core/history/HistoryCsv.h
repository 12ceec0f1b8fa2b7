#pragma once

#include "HistoryEvent.h"

// The history as CSV: one row per event, times in ISO 8601 with their offset from UTC.
QString historyCsvHeader();
QString historyCsvRow(const HistoryEvent& event);
// "2026-03-29T09:00:00+02:00"; empty for an invalid time.
QString isoTimeWithOffset(const QDateTime& time);
