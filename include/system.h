// The version banner and the build identification.
#pragma once

// A newly made text (never freed): the version banner.
char* version();
// A newly made text: the platform, the time of the build and the compiler.
char* system_architecture();
