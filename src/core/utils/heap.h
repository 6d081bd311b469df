#pragma once

// The allocator's settings and calls of the application, in one place: main and a bench that
// stands for the application make the same heap.
namespace heap {

// The allocator's defaults keep what a large shop's first sync and lists free: one arena per
// thread that ever allocated (the database worker, the network and render threads), and
// thresholds that grow with the largest block freed (a page of a pull), up to 64 MB held at
// a heap's top. Two arenas and fixed thresholds give freed memory back as it goes (about 25
// MB less held after the sync and browsing of 100,000 products), at the price of a system
// call for each block of 256 kB or more. Called before any thread starts.
void keepSmall();

// Gives back to the system the pages freed in every arena (after a full pull).
void giveBackFreed();

// The bytes allocated and not yet freed, in every arena and mapped block; -1 where the
// allocator does not tell.
long long inUse();

} // namespace heap
