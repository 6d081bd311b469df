#pragma once

class AppScope;

// Runs the setup of every feature (ledrova_feature_setup() in its CMakeLists.txt): each
// registers with the container what core runs for it. Called once right after a container
// is made, before anything uses it (the application's start, the tests' containers).
void setUpFeatures(AppScope &scope);
