#pragma once

// How a print ended when it did not fail: the user printed (or saved the file), or closed
// the platform's print dialog without printing. A cancelled print is never reported as
// printed; a failed one is an exception.
enum class PrintOutcome { Printed, Cancelled };
