#pragma once

// What Qt Quick 6.4 tells a screen reader of its controls, put right: a disabled control
// (a greyed-out button, field or box) reads as disabled and takes no focus, and a text field
// that hides what is typed (a password) gives none of it over the accessibility interface.
// Everything else is Qt Quick's own interface, asked through. Installing twice is harmless.
void installAccessibleControls();
