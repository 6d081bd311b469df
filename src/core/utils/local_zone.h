#pragma once

// With TZ unset, the C library stats the zone file (/etc/localtime) again at every local
// date-time conversion, about 3 µs each, on every row read or written. Naming that same
// file in TZ makes it read once for the run: conversions give what they gave before, and a
// change of the system's zone is seen at the next start. A TZ the user set stays. Call it
// first thing in main(), before any thread exists (it writes the environment).
void readLocalZoneOnce();
