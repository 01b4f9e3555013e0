// The version banner and the build identification.
#pragma once

// The version banner.
const char* version();
// The platform, the time of the build and the compiler.
const char* system_architecture();
