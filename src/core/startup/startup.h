#pragma once

class AppScope;

// The steps that run before the root window exists, in order: the device id, then the
// push-messaging and notification start-up (both inert on the desktop build).
void runStartupSteps(AppScope &scope);
