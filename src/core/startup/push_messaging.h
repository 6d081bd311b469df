#pragma once

// Push messaging is not available on the desktop build: nothing is set up, no token is
// requested and no handler is registered. Returns whether push messaging is available.
bool initializePushMessaging();
