#pragma once

class QApplication;

// Starts the root window inside a new provider container and runs the event loop.
int runApplication(QApplication &app);
