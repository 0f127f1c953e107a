#pragma once
// The pictures of the user interface live in a static library: they must be registered by a
// call that the linker keeps. Every window that shows them calls this first.
void EnsureUiResources();
