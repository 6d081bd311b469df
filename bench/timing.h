#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <utility>

// The ms since `timer` started, to the nanosecond clock's resolution.
inline double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The middle value (the upper one of an even count).
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The times of `runs` runs each of `ours` and `plain`, taking turns, so a load that comes and
// goes on the machine weighs on both: {ours, plain} in ms. Each is given its run's number.
template <typename Ours, typename Plain>
std::pair<QList<double>, QList<double>> takeTurns(int runs, Ours ours, Plain plain)
{
    std::pair<QList<double>, QList<double>> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ours(run);
        times.first.append(msSince(timer));
        timer.start();
        plain(run);
        times.second.append(msSince(timer));
    }
    return times;
}

// Prints the medians of `times` ({ours, plain}) with what each side read, then their ratio
// beside the bench's goal.
inline void printBeside(const char *what, const std::pair<QList<double>, QList<double>> &times, const QString &ours,
                        const QString &plain, const char *goal)
{
    const double oursMs = median(times.first);
    const double plainMs = median(times.second);
    std::printf("%-52s %9.2f ms median (%s)\n", what, oursMs, qPrintable(ours));
    std::printf("%-52s %9.2f ms median (%s)\n", "  plain SQL of the same read", plainMs, qPrintable(plain));
    std::printf("%-52s %9.2f (goal: %s)\n", "  ratio", oursMs / plainMs, goal);
}
