#pragma once

#include <QtGlobal>

#include <chrono>

// How long a printer may take before it counts as not answering or stalled.
struct PrinterTimings
{
    // To open the connection.
    std::chrono::milliseconds connect{8000};
    // To answer a status request before the job.
    std::chrono::milliseconds answer{5000};
    // To take the whole job and answer the status request that follows it.
    std::chrono::milliseconds job{30000};
};
