#pragma once

// The allocator's settings and calls of the application, in one place: main and a bench that
// stands for the application make the same heap.
namespace heap {

// The allocator's defaults keep what a large shop's first sync and lists free: thresholds
// that grow with the largest block freed (a page of a pull), up to 64 MB held at a heap's top.
// Fixed thresholds give freed memory back as it goes, at the price of a system call for each
// block of 256 kB or more. Arenas stay at most 8: enough that the window's thread seldom
// shares its lock with the database worker and the pool threads that make a sync's pages
// (with 2, a first sync of 100,000 sales ran half again as long and held clicks 170 ms),
// few enough that their free memory stays small. Called before any thread starts.
void keepSmall();

// Gives back to the system the pages freed in every arena (after a full pull).
void giveBackFreed();

// The bytes allocated and not yet freed, in every arena and mapped block; -1 where the
// allocator does not tell.
long long inUse();

} // namespace heap
