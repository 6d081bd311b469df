#pragma once

#include <QElapsedTimer>

#include <algorithm>

// The best of five runs of `read`, in ms, each after an untimed `prepare`.
template <typename Prepare, typename Read> double bestOfFive(Prepare prepare, Read read)
{
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        read();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = round == 0 ? ms : std::min(best, ms);
    }
    return best;
}

// The best of five runs of `read`, in ms.
template <typename Read> double bestOfFive(Read read)
{
    return bestOfFive([] {}, read);
}
