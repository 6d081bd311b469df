#pragma once

// Runs every animation of this thread (transitions, behaviours, flicks) `factor` times faster
// from now on, for the rest of the process: a screen test waits for a page, popup or list to
// come to rest, and that rest comes sooner. Timers keep real time. A second call does nothing.
void speedUpAnimations(int factor);

// Whether an animation of this thread runs now (one that loops, too); false before
// speedUpAnimations().
bool animationsRunning();
