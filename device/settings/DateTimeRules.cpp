/*
 * Supplies the patterns that typed date and time fields must match, and the month lengths behind
 * them. The day's pattern and fitDay both rest on monthLength, so what may be typed and what a day
 * is cut to agree.
 */
#include "DateTimeRules.h"

#include <QRegularExpression>

bool DateTimeRules::isLeapYear(int year) {
    if (year > 1581) {
        // 2000 and 2024 are leap years, 1900 is not.
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    }
    return year % 4 == 0;
}

int DateTimeRules::monthLength(int month, int year) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    default:
        return 31;
    }
}

QString DateTimeRules::yearPattern() {
    return QStringLiteral("[0-9][0-9][0-9][0-9]");
}

QString DateTimeRules::monthPattern() {
    // The leading zero may be left out, so both "5" and "05" pass; the day, hour and minute
    // patterns insist on two digits.
    return QStringLiteral("^(0?[1-9]|1[0-2])$");
}

QString DateTimeRules::dayPattern(int month, int year) {
    switch (monthLength(month, year)) {
    case 31:
        return QStringLiteral("(0[1-9])|([1-2][0-9])|(3[0-1])");
    case 30:
        return QStringLiteral("(0[1-9])|([1-2][0-9])|(30)");
    case 29:
        return QStringLiteral("(0[1-9])|(1[0-9])|(2[0-9])");
    default:
        return QStringLiteral("(0[1-9])|(1[0-9])|(2[0-8])");
    }
}

QString DateTimeRules::hourPattern() {
    return QStringLiteral("([0-1][0-9])|(2[0-3])");
}

QString DateTimeRules::minutePattern() {
    return QStringLiteral("[0-5][0-9]");
}

bool DateTimeRules::matches(const QString &pattern, const QString &text) {
    if (text.isEmpty()) {
        return false;
    }
    // Anchoring puts the whole pattern in a group, so it binds every alternative. With bare
    // anchors around the day's pattern, they would bind only the first and last.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(text).hasMatch();
}

QString DateTimeRules::fitDay(const QString &day, int month, int year) {
    const int longest = monthLength(month, year);
    // The 31st moved into April gives "30"; a day that fits keeps its text, leading zero included.
    return day.toInt() > longest ? QString::number(longest) : day;
}
