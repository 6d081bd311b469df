// Preprocessed by the layer checks (CMakeLists.txt beside it) with one layer's include path.
#include LEDROVA_PROBED_HEADER
