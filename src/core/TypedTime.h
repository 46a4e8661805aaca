#pragma once
#include <QString>
#include <QTime>
#include <optional>

// A time of day as a person types it in a time box, read whole: "14:18", "9:05",
// "14.18", "1418", "905" (09:05) and "14" (14:00). Nothing when the text is anything
// else or names no time of the day (hours 0 to 23, minutes 0 to 59).
std::optional<QTime> ReadTypedTime(const QString& typed);
