#pragma once

// Loads the bundled Tajawal faces (regular to black) and makes Tajawal the application's
// font. Needs the application object.
namespace FontLoader {

// False when a face could not be loaded (the platform then substitutes another family).
bool loadBundledFonts();

} // namespace FontLoader
