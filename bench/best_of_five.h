#pragma once

#include <QElapsedTimer>

#include <algorithm>

// The best of five runs of `read`, in ms.
template <typename Read> double bestOfFive(Read read)
{
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        read();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = round == 0 ? ms : std::min(best, ms);
    }
    return best;
}
